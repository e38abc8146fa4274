#!/usr/bin/env bash
# CTest fixture for the loopback update server: `fixture.sh start DIR [server options]` starts it detached
# and waits until it listens; `fixture.sh stop DIR` stops it. DIR gets port (the port file) and pid.
set -euo pipefail
action=$1
dir=$2
shift 2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mkdir -p "$dir"
case $action in
start)
    rm -f "$dir/port" "$dir/pid"
    # It lives as long as the run that started it (CTest, our parent): a fixed lifetime is what a long run on
    # a busy machine outlasts.
    setsid /usr/bin/python3 "$here/update_server.py" --port-file "$dir/port" --pid-file "$dir/pid" --watch-pid "$PPID" "$@" \
        </dev/null >"$dir/server.log" 2>&1 &
    for _ in $(seq 600); do  # a minute at most: a busy machine starts Python slowly
        [ -s "$dir/port" ] && exit 0
        sleep 0.1
    done
    echo "the loopback update server did not start:" >&2
    cat "$dir/server.log" >&2
    exit 1
    ;;
stop)
    [ -s "$dir/pid" ] && kill "$(cat "$dir/pid")" 2>/dev/null || true
    ;;
esac

#!/usr/bin/env bash
# The run command: sets up, builds, and starts Chatvault under Wine on the current display. Without a
# display it starts a virtual one, says so, and saves a screenshot of the window.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
eval "$("$root/scripts/setup.sh" | tail -n 1 | sed 's/^/export /')"
"$root/scripts/build.sh" windows
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/display.sh"

program=$root/build/windows/bin/Chatvault.exe
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    say "starting Chatvault on display $DISPLAY"
    exec "$root/scripts/wine-run.sh" "$program" "$@"
fi

trap stop_virtual_display EXIT
start_virtual_display
screenshot=${CV_SCREENSHOT:-$root/build/chatvault-screenshot.png}
say "no display: started the virtual display $DISPLAY"
"$root/scripts/wine-run.sh" "$program" "$@" &
program_pid=$!
window=
for _ in $(seq 300); do
    # The largest visible window so named: the program's hidden helpers may be mapped at 1 x 1.
    window=$(for id in $(xdotool search --onlyvisible --name '^Chatvault' 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        echo "$((WIDTH * HEIGHT)) $id"
    done | sort -n | tail -n 1 | cut -d' ' -f2)
    [ -n "$window" ] && [ "$(xdotool getwindowgeometry --shell "$window" | grep -c 'WIDTH=1$')" = 0 ] && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.2
done
sleep 1  # let the first paint finish
import -display "$DISPLAY" -window "${window:-root}" "$screenshot"
say "screenshot of the window saved to $screenshot"
say "Chatvault runs on the virtual display $DISPLAY; it ends when you press Ctrl+C"
wait "$program_pid"

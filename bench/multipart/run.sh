#!/usr/bin/env bash
# Posting a 200 MB file as a multipart form: Clipferry's body builder and worker-thread downloader
# (under Wine) against curl posting the same form (one field, one file) to the same loopback server in
# the same run, each the best of a few runs. Prints both rates, their ratio (aim: at least 0.7) and
# the peak memory of ours in units of the file (aim: at most 2).
#   bench/multipart/run.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/bench.sh"
runs=${1:-3}
size=$((200 * 1024 * 1024))
work=$(mktemp -d /tmp/multipart-bench.XXXXXX)
bench_server_pid=
cleanup() {
    [ -n "$bench_server_pid" ] && kill "$bench_server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

build=$(build_bench multipart multipart_bench)
cp "$build"/multipart_bench.exe "$work"/

start_loopback_server "$work"
port=$bench_port
write_pattern_file "$work/video.bin" "$size"

best() { sort -g | head -n 1; }  # the shortest time
lines=$(for _ in $(seq "$runs"); do
    (cd "$work" && "$root/scripts/wine-run.sh" multipart_bench.exe "$port" video.bin 2>/dev/null | tr -d '\r')
done)
ours=$(awk '/^seconds/ {print $2}' <<<"$lines" | best)
peak=$(awk '/^peak_ratio/ {print $2}' <<<"$lines" | sort -g | tail -n 1)
curl=$(for _ in $(seq "$runs"); do
    (cd "$work" && curl -s -o /dev/null -w '%{time_total}\n' -F 'title=bench upload' -F 'file=@video.bin' \
        "http://127.0.0.1:$port/upload"); done | best)

rate() { python3 -c "print(f'{$size / 1048576 / ${1:-0}:.1f}' if ${1:-0} else 'failed')"; }
ratio() { python3 -c "print(f'{${2:-0} / ${1:-1}:.2f}' if ${1:-0} and ${2:-0} else 'n/a')"; }
printf '%-16s %12s %12s %12s\n' "200 MB post" "ours MB/s" "curl MB/s" "ours/curl"
printf '%-16s %12s %12s %12s\n' multipart "$(rate "$ours")" "$(rate "$curl")" "$(ratio "$ours" "$curl")"
printf 'peak memory: %s x the file (aim: at most 2)\n' "${peak:-n/a}"

#!/usr/bin/env bash
# Posting a 200 MB file as a multipart form: Clipferry's body builder and worker-thread downloader
# (under Wine) against curl posting the same form (one field, one file) to the same loopback server in
# the same run, each the best of a few runs. Beside them the platform's ceiling: a Windows program
# sending a body of the same size that costs nothing to make, through WinINet and through plain
# Winsock send(), once from the whole body lying in memory and once from one reused 1 MiB buffer (how
# ours streams the file from the disk). Checks that the server got our body byte for byte, and prints
# the rates, each one's ratio to curl (aim for ours: at least 0.7), the peak memory of ours in units of
# the file (aim: at most 2) and the load average.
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
build_bench multipart multipart_ceiling >/dev/null
cp "$build"/multipart_bench.exe "$build"/multipart_ceiling.exe "$work"/

start_loopback_server "$work"
port=$bench_port
write_pattern_file "$work/video.bin" "$size"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

best() { sort -g | head -n 1; }  # the shortest time
wine_seconds() {  # wine_seconds EXE ARGS...: the best "seconds" line of RUNS runs
    for _ in $(seq "$runs"); do
        (cd "$work" && "$root/scripts/wine-run.sh" "$@" 2>/dev/null | tr -d '\r')
    done | awk '/^seconds/ {print $2}' | best
}
lines=$(for _ in $(seq "$runs"); do
    (cd "$work" && "$root/scripts/wine-run.sh" multipart_bench.exe "$port" video.bin 2>/dev/null | tr -d '\r')
done)
ours=$(awk '/^seconds/ {print $2}' <<<"$lines" | best)
peak=$(awk '/^peak_ratio/ {print $2}' <<<"$lines" | sort -g | tail -n 1)
whole_lines=$(for _ in $(seq "$runs"); do
    (cd "$work" && "$root/scripts/wine-run.sh" multipart_bench.exe "$port" video.bin whole 2>/dev/null | tr -d '\r')
done)
whole=$(awk '/^seconds/ {print $2}' <<<"$whole_lines" | best)
whole_peak=$(awk '/^peak_ratio/ {print $2}' <<<"$whole_lines" | sort -g | tail -n 1)
expected_sha=$(cd "$work" && python3 - <<'PY'
import hashlib
boundary = b"-" * 27 + b"989989989"
digest = hashlib.sha256(b"--" + boundary + b'\r\nContent-Disposition: form-data; name="title"\r\n\r\nbench+upload\r\n'
                        + b"--" + boundary + b'\r\nContent-Disposition: form-data; name="file"; filename="video.bin"\r\n\r\n')
with open("video.bin", "rb") as file:
    for block in iter(lambda: file.read(1 << 20), b""):
        digest.update(block)
digest.update(b"\r\n--" + boundary + b"--\r\n\0")
print(digest.hexdigest())
PY
)
if grep '^reply' <<<"$lines"$'\n'"$whole_lines" | grep -qv "$expected_sha"; then
    echo "the server did not get the body byte for byte:" >&2
    grep '^reply' <<<"$lines"$'\n'"$whole_lines" >&2
    exit 1
fi
inet_memory=$(wine_seconds multipart_ceiling.exe "$port" "$size" inet-stream 1048576 memory)
inet_reused=$(wine_seconds multipart_ceiling.exe "$port" "$size" inet-stream 1048576 reused)
inet_once=$(wine_seconds multipart_ceiling.exe "$port" "$size" inet-once)
winsock_memory=$(wine_seconds multipart_ceiling.exe "$port" "$size" socket 1048576 memory)
winsock_reused=$(wine_seconds multipart_ceiling.exe "$port" "$size" socket 1048576 reused)
curl=$(for _ in $(seq "$runs"); do
    (cd "$work" && curl -s -o /dev/null -w '%{time_total}\n' -F 'title=bench upload' -F 'file=@video.bin' \
        "http://127.0.0.1:$port/upload"); done | best)

rate() { python3 -c "print(f'{$size / 1048576 / ${1:-0}:.1f}' if ${1:-0} else 'failed')"; }
ratio() { python3 -c "print(f'{${2:-0} / ${1:-1}:.2f}' if ${1:-0} and ${2:-0} else 'n/a')"; }
row() { printf '%-46s %10s %10s\n' "$1" "$(rate "$2")" "$(ratio "$2" "$curl")"; }
printf '%-46s %10s %10s\n' "200 MB post (best of $runs)" "MB/s" "of curl"
row "ours: multipart, file streamed from the disk" "$ours"
row "ours: multipart, body in one string" "$whole"
row "ceiling: WinINet, body in memory, 1 MiB writes" "$inet_memory"
row "ceiling: WinINet, one reused 1 MiB buffer" "$inet_reused"
row "ceiling: WinINet, body in memory, one call" "$inet_once"
row "ceiling: Winsock, body in memory, 1 MiB sends" "$winsock_memory"
row "ceiling: Winsock, one reused 1 MiB buffer" "$winsock_reused"
row "curl -F" "$curl"
printf 'peak memory: %s x the file streamed, %s x in one string (aim: at most 2)\n' "${peak:-n/a}" "${whole_peak:-n/a}"
printf 'load average: %s before, %s after\n' "$load_before" "$(cut -d' ' -f1-3 /proc/loadavg)"

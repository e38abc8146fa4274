#!/usr/bin/env bash
# Posting a 200 MB file as a multipart form: Clipferry's body builder and worker-thread downloader
# (under Wine) against curl posting the same form (one field, one file) to the same loopback server,
# interleaved round by round. Beside them the platform's ceiling: a Windows program sending a body of
# the same size that costs nothing to make, through WinINet and through plain Winsock send(), once
# from the whole body lying in memory and once from one reused 1 MiB buffer (how ours streams the file
# from the disk). Checks that the server got our body byte for byte, and prints each one's median
# rate with its spread and its ratio to curl (aim for ours: at least 0.9), the peak memory of ours in
# units of the file (aim: at most 2) and the machine's load.
#   bench/multipart/run.sh [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/bench.sh"
rounds=${1:-5}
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

# One post of ours (ours [whole]): its seconds; its peak memory kept aside; a body that did not
# arrive byte for byte ends the bench.
ours() {
    local lines
    lines=$(cd "$work" && "$root/scripts/wine-run.sh" multipart_bench.exe "$port" video.bin "$@" 2>/dev/null | tr -d '\r')
    if ! grep '^reply' <<<"$lines" | grep -q "$expected_sha"; then
        echo "the server did not get the body byte for byte: $(grep '^reply' <<<"$lines")" >&2
        return 1
    fi
    awk '/^peak_ratio/ {print $2}' <<<"$lines" >>"$work/peak${1:+_$1}"
    awk '/^seconds/ {print $2}' <<<"$lines"
}
ceiling() {  # ceiling ARGS...: the platform's own sending, its seconds
    (cd "$work" && "$root/scripts/wine-run.sh" multipart_ceiling.exe "$port" "$size" "$@" 2>/dev/null | tr -d '\r') |
        awk '/^seconds/ {print $2}'
}
curl_post() {
    (cd "$work" && curl -s -o /dev/null -w '%{time_total}\n' -F 'title=bench upload' -F 'file=@video.bin' \
        "http://127.0.0.1:$port/upload")
}

: >"$work/peak"
: >"$work/peak_whole"
bench_load_line
bench_interleave "$rounds" "$work" \
    ours.s ours whole.s "ours whole" curl.s curl_post \
    inet_memory.s "ceiling inet-stream 1048576 memory" inet_reused.s "ceiling inet-stream 1048576 reused" \
    inet_once.s "ceiling inet-once" socket_memory.s "ceiling socket 1048576 memory" \
    socket_reused.s "ceiling socket 1048576 reused"
bench_load_line

rates() { awk -v mb=$((size / 1048576)) '$1 != "-" && $1 > 0 {print mb / $1}' "$1"; }
row() { printf '  %-46s %s; of curl %s\n' "$1" "$(rates "$work/$2" | bench_summary)" "$(bench_ratio "$work/curl.s" "$work/$2")"; }
printf '200 MB post, %s rounds interleaved: MB/s, median (spread); of curl: ratio of the medians (per-round spread)\n' "$rounds"
row "ours: multipart, file streamed from the disk" ours.s
row "ours: multipart, body in one string" whole.s
row "ceiling: WinINet, body in memory, 1 MiB writes" inet_memory.s
row "ceiling: WinINet, one reused 1 MiB buffer" inet_reused.s
row "ceiling: WinINet, body in memory, one call" inet_once.s
row "ceiling: Winsock, body in memory, 1 MiB sends" socket_memory.s
row "ceiling: Winsock, one reused 1 MiB buffer" socket_reused.s
printf '  %-46s %s\n' "curl -F" "$(rates "$work/curl.s" | bench_summary)"
printf 'peak memory: %s x the file streamed, %s x in one string, at most (aim: at most 2)\n' \
    "$(bench_stats max <"$work/peak")" "$(bench_stats max <"$work/peak_whole")"

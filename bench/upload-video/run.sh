#!/usr/bin/env bash
# Uploading a 1 GB video: Clipferry's video upload (sign-in, then the multipart/related body streamed
# from the file over Clipferry's own socket, under Wine) against curl posting the very same body to
# the same loopback video service, interleaved round by round (ours, curl, ...). Beside them what
# WinINet alone makes of the same body from a Windows program, in the 128 KiB pieces in which urlmon
# (the download component's platform) writes a request body and in 1 MiB pieces. Checks after every
# upload that the service stored the file byte for byte, and prints each one's median rate with its
# spread, each as a ratio of curl's (aim for ours: at least 0.9), our peak private memory above its
# idle figure (aim: under 100 MB) and the machine's load.
#   bench/upload-video/run.sh [ROUNDS] [MEGABYTES]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/bench.sh"
source "$root/scripts/lib/display.sh"
source "$root/scripts/lib/wine-prefix.sh"
rounds=${1:-7}
megabytes=${2:-1024}
size=$((megabytes * 1024 * 1024))
work=$(mktemp -d /tmp/upload-video-bench.XXXXXX)
service_pid=
cleanup() {
    [ -n "$service_pid" ] && kill "$service_pid" 2>/dev/null || true
    [ -f "$work/prefix/system.reg" ] && WINEPREFIX=$work/prefix wineserver --kill 2>/dev/null || true
    stop_virtual_display
    rm -rf "$work"
}
trap cleanup EXIT
start_virtual_display  # the upload dialog is a window
# A Wine prefix of the bench's own, its server kept running between the uploads: the windows go to
# this display, whatever another program's server of a shared prefix was started with.
make_wine_prefix "$work/prefix"
export CV_WINEPREFIX=$work/prefix
WINEPREFIX=$CV_WINEPREFIX wineserver --persistent

build=$(build_bench upload-video upload_video_bench)
build_bench upload-video upload_video_ceiling >/dev/null
cp "$build"/upload_video_bench.exe "$build"/upload_video_ceiling.exe "$work"/
python3 "$root/testing/video/video_service.py" --port-file "$work/port" --store "$work/store" --lifetime 3600 \
    >/dev/null 2>&1 &
service_pid=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
port=$(cat "$work/port")
base=http://127.0.0.1:$port
write_pattern_file "$work/video.bin" "$size"
expected_sha=$(sha256sum "$work/video.bin" | cut -d' ' -f1)

check_stored() {  # the last upload's file arrived whole; its copy is dropped
    local got
    got=$(curl -s "$base/_fact?route=upload&key=file.sha256")
    rm -f "$work"/store/*
    if [ "$got" != "$expected_sha" ]; then
        echo "the service did not get the file byte for byte ($got)" >&2
        exit 1
    fi
}

# One upload of ours: its seconds (sign-in and upload), its memory figures kept aside.
ours() {
    local lines
    lines=$(cd "$work" && "$root/scripts/wine-run.sh" upload_video_bench.exe "$port" video.bin 2>/dev/null | tr -d '\r')
    check_stored
    awk '/^idle_mb/ {print $2}' <<<"$lines" >>"$work/idle_mb"
    awk '/^peak_above_idle_mb/ {print $2}' <<<"$lines" >>"$work/peak_mb"
    awk '/^seconds/ {print $2}' <<<"$lines"
}

# A first run of ours, not counted: it writes the body's parts around the file (prefix.bin,
# suffix.bin), from which curl's copy of the body is made, and brings the file into the page cache.
ours >/dev/null
: >"$work/idle_mb"
: >"$work/peak_mb"
cat "$work/prefix.bin" "$work/video.bin" "$work/suffix.bin" >"$work/body.bin"
token=$(curl -s --data 'Email=tester%40example.com&Passwd=secret&service=youtube&source=upload' \
    "$base/youtube/accounts/ClientLogin" | sed -n 's/^Auth=//p')
key=JX87orIc5Gv0Jd6Rv1Vv8Iq6Rz2Ah5Gm5Uz4Tl3O-Uq8Fi9Wk3By7Jn4Qd7Ao0Ai1Ua2Tt5Ec0Nq3Rf7Nl6Uf5Pq5Zm-Mx2Wi6
curl_upload() {  # the same bytes as ours: the parts the bench wrote around the file, and the file
    local seconds
    seconds=$(curl -s -o /dev/null -w '%{time_total}\n' -X POST -T "$work/body.bin" \
        -H "Authorization: GoogleLogin auth=$token" -H "X-GData-Key: key=$key" -H "GData-Version: 2" \
        -H 'Content-Type: multipart/related; boundary="=_221f3c20a22369f8b9c2d304dea57362"' \
        -H "Slug: video.bin" "$base/feeds/api/users/default/uploads")
    check_stored
    echo "$seconds"
}

winInet_upload() {  # winInet_upload PIECE: the same body through WinINet alone
    local lines
    lines=$(cd "$work" && "$root/scripts/wine-run.sh" upload_video_ceiling.exe "$port" body.bin "$token" "$1" \
        2>/dev/null | tr -d '\r')
    check_stored
    awk '/^seconds/ {print $2}' <<<"$lines"
}

bench_load_line
bench_interleave "$rounds" "$work" ours.s ours curl.s curl_upload \
    inet128k.s "winInet_upload 131072" inet1m.s "winInet_upload 1048576"
bench_load_line
rates() { awk -v mb="$megabytes" '$1 != "-" && $1 > 0 {print mb / $1}' "$1"; }
printf '%s MB video upload, %s rounds interleaved: MB/s, median (spread)\n' "$megabytes" "$rounds"
printf '  %-38s %s\n' "ours: Clipferry's upload, streamed" "$(rates "$work/ours.s" | bench_summary)"
printf '  %-38s %s\n' "curl posting the same body" "$(rates "$work/curl.s" | bench_summary)"
printf '  %-38s %s\n' "floor: WinINet, 128 KiB pieces" "$(rates "$work/inet128k.s" | bench_summary)"
printf '  %-38s %s\n' "floor: WinINet, 1 MiB pieces" "$(rates "$work/inet1m.s" | bench_summary)"
# Time of curl over time of the other: its share of curl's rate.
printf 'ours of curl: %s (aim: at least 0.9)\n' "$(bench_ratio "$work/curl.s" "$work/ours.s")"
printf 'WinINet in 128 KiB pieces of curl: %s\n' "$(bench_ratio "$work/curl.s" "$work/inet128k.s")"
printf 'WinINet in 1 MiB pieces of curl: %s\n' "$(bench_ratio "$work/curl.s" "$work/inet1m.s")"
printf 'ours of WinINet in 1 MiB pieces: %s\n' "$(bench_ratio "$work/inet1m.s" "$work/ours.s")"
printf 'peak private memory above idle: %s MB at most, idle %s MB (aim: under 100 MB above idle)\n' \
    "$(bench_stats max <"$work/peak_mb")" "$(bench_stats max <"$work/idle_mb")"

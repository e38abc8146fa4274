#!/usr/bin/env bash
# Uploading a 1 GB video: Clipferry's video upload (sign-in, then the multipart/related body streamed
# from the file, under Wine) against curl posting the very same body to the same loopback video
# service in the same run, each the best of a few runs. Checks that the service stored the file byte
# for byte, and prints both rates, ours as a ratio of curl's (aim: at least 0.8), and our peak private
# memory above its idle figure (aim: under 100 MB).
#   bench/upload-video/run.sh [RUNS] [MEGABYTES]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/bench.sh"
source "$root/scripts/lib/display.sh"
runs=${1:-2}
megabytes=${2:-1024}
size=$((megabytes * 1024 * 1024))
work=$(mktemp -d /tmp/upload-video-bench.XXXXXX)
service_pid=
cleanup() {
    [ -n "$service_pid" ] && kill "$service_pid" 2>/dev/null || true
    stop_virtual_display
    rm -rf "$work"
}
trap cleanup EXIT
start_virtual_display  # the upload dialog is a window

build=$(build_bench upload-video upload_video_bench)
cp "$build"/upload_video_bench.exe "$work"/
python3 "$root/testing/video/video_service.py" --port-file "$work/port" --store "$work/store" --lifetime 3600 \
    >/dev/null 2>&1 &
service_pid=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
port=$(cat "$work/port")
base=http://127.0.0.1:$port
write_pattern_file "$work/video.bin" "$size"
expected_sha=$(sha256sum "$work/video.bin" | cut -d' ' -f1)
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

best() { sort -g | head -n 1; }
check_stored() {  # the last upload's file arrived whole; its copy is dropped
    local got
    got=$(curl -s "$base/_fact?route=upload&key=file.sha256")
    rm -f "$work"/store/*
    if [ "$got" != "$expected_sha" ]; then
        echo "the service did not get the file byte for byte ($got)" >&2
        exit 1
    fi
}

ours_lines=
for _ in $(seq "$runs"); do
    ours_lines+=$(cd "$work" && "$root/scripts/wine-run.sh" upload_video_bench.exe "$port" video.bin 2>/dev/null | tr -d '\r')
    ours_lines+=$'\n'
    check_stored
done
ours=$(awk '/^seconds/ {print $2}' <<<"$ours_lines" | best)
peak=$(awk '/^peak_above_idle_mb/ {print $2}' <<<"$ours_lines" | sort -g | tail -n 1)
idle=$(awk '/^idle_mb/ {print $2}' <<<"$ours_lines" | sort -g | tail -n 1)

# curl posts the same bytes: the parts the bench wrote around the file, and the file.
cat "$work/prefix.bin" "$work/video.bin" "$work/suffix.bin" >"$work/body.bin"
rm -f "$work/video.bin"
token=$(curl -s --data 'Email=tester%40example.com&Passwd=secret&service=youtube&source=upload' \
    "$base/youtube/accounts/ClientLogin" | sed -n 's/^Auth=//p')
key=JX87orIc5Gv0Jd6Rv1Vv8Iq6Rz2Ah5Gm5Uz4Tl3O-Uq8Fi9Wk3By7Jn4Qd7Ao0Ai1Ua2Tt5Ec0Nq3Rf7Nl6Uf5Pq5Zm-Mx2Wi6
curl=$(for _ in $(seq "$runs"); do
    curl -s -o /dev/null -w '%{time_total}\n' -X POST -T "$work/body.bin" \
        -H "Authorization: GoogleLogin auth=$token" -H "X-GData-Key: key=$key" -H "GData-Version: 2" \
        -H 'Content-Type: multipart/related; boundary="=_221f3c20a22369f8b9c2d304dea57362"' \
        -H "Slug: video.bin" "$base/feeds/api/users/default/uploads"
    check_stored >&2
done | best)

rate() { python3 -c "print(f'{$megabytes / ${1:-0}:.1f}' if ${1:-0} else 'failed')"; }
printf '%-44s %10s\n' "$megabytes MB video upload (best of $runs)" "MB/s"
printf '%-44s %10s\n' "ours: Clipferry's upload, streamed" "$(rate "$ours")"
printf '%-44s %10s\n' "curl posting the same body" "$(rate "$curl")"
printf 'ours of curl: %s (aim: at least 0.8)\n' "$(python3 -c "print(f'{$curl / $ours:.2f}')")"
printf 'peak private memory above idle: %s MB, idle %s MB (aim: under 100 MB above idle)\n' "${peak:-n/a}" "${idle:-n/a}"
printf 'load average: %s before, %s after\n' "$load_before" "$(cut -d' ' -f1-3 /proc/loadavg)"

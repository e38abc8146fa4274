#!/usr/bin/env bash
# Frames per second of the encoder component (TEncoderSession, under Wine) against the same FFmpeg
# encoders driven by the host's ffmpeg command with the same settings, on the same raw frames, in the
# same run; each figure is the best of a few runs. Prints a table with the ratio ours / command line.
#   bench/encoder/run.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/bench.sh"
runs=${1:-3}
frames=60
work=$(mktemp -d /tmp/encoder-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

build=$(build_bench encoder encoder_bench)
cp "$build"/encoder_bench.exe "$build"/*.dll "$work"/

# The encoder component's choices for each format code (pipeline/encoder/EncoderFormat.cpp,
# VideoEncoder.cpp): codec, container, tag; 30 frames a second, a key frame a second, no B-frames, slice
# threads on every core, BGR24 to 4:2:0 by a bicubic scaler.
declare -A ffmpeg_args=(
    [1]="-c:v mpeg1video -f mpeg"
    [2]="-c:v mpeg2video -f vob"
    [8]="-c:v mpeg4 -f mp4"
    [9]="-c:v mpeg4 -f 3gp"
    [13]="-c:v mpeg4 -vtag XVID -f avi"
    [16]="-c:v flv -f flv")
codes=(1 2 8 9 13 16)

bit_rate() {  # the recorder's: the format's base times the frame's size in 320 x 240 units
    local code=$1 width=$2 height=$3 base=4096000
    [ "$code" = 1 ] && base=2048000
    [ "$code" -ge 8 ] && [ "$code" -le 13 ] && base=5120000
    python3 -c "print($base * round($width * $height / 76800))"
}

best() { sort -g | tail -n 1; }

printf '%-10s %-6s %12s %12s %7s\n' size format "ours fps" "ffmpeg fps" ratio
for size in 640x480 1280x720; do
    width=${size%x*} height=${size#*x}
    ffmpeg -v error -f lavfi -i "testsrc2=size=$size:rate=30" -frames:v $frames -pix_fmt bgr24 \
        -f rawvideo "$work/frames-$size.bgr"
    for code in "${codes[@]}"; do
        rate=$(bit_rate "$code" "$width" "$height")
        ours=$(for run in $(seq "$runs"); do
            (cd "$work" && "$root/scripts/wine-run.sh" encoder_bench.exe "$code" "$width" "$height" \
                "frames-$size.bgr" "ours-$code" 2>/dev/null | tr -d '\r' | awk '/^fps/ {print $2}')
        done | best)
        theirs=$(for run in $(seq "$runs"); do
            # shellcheck disable=SC2086
            ffmpeg -nostats -benchmark -f rawvideo -pix_fmt bgr24 -s "$size" -framerate 30 \
                -i "$work/frames-$size.bgr" -an -sws_flags bicubic -pix_fmt yuv420p ${ffmpeg_args[$code]} \
                -b:v "$rate" -g 30 -bf 0 -threads 0 -thread_type slice -y "$work/theirs-$code" 2>&1 |
                sed -n "s/^bench:.*rtime=\([0-9.]*\)s.*/\1/p" | awk -v n=$frames '$1 > 0 {printf "%.1f\n", n / $1}'
        done | best)
        ratio=$(python3 -c "print(f'{${ours:-0} / ${theirs:-1}:.2f}')")
        printf '%-10s %-6s %12s %12s %7s\n' "$size" "$code" "${ours:-failed}" "${theirs:-failed}" "$ratio"
    done
done

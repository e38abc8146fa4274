#!/usr/bin/env bash
# Frames per second of the encoder component (TEncoderSession, under Wine) against the same FFmpeg
# encoders driven by the host's ffmpeg command with the same settings, on the same raw BGR24 frames and
# the same thread count, round by round interleaved (ours, theirs, ours, ...). Each figure is the median of
# the rounds with its quartiles; the ratio is that of the medians, with the quartiles of the per-round
# ratios. Our video encoder is opened (its threads started) when the recorder's graph is connected, before
# the click; the session (the container and its header) starts when the graph pauses. Our rate counts from
# the session's start; the opening ahead is printed apart, and the last column gives our rate with it
# counted too (the whole start, as in a graph built and started at once) against theirs.
#   bench/encoder/run.sh [ROUNDS]
# ENCODER_BENCH_BUILD=DIR runs the encoder_bench.exe (and FFmpeg DLLs) in DIR instead of building one (an
# earlier build, to compare before and after in one sitting).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/bench.sh"
rounds=${1:-9}
frames=60
work=$(mktemp -d /tmp/encoder-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

build=${ENCODER_BENCH_BUILD:-$(build_bench encoder encoder_bench)}
cp "$build"/encoder_bench.exe "$build"/*.dll "$work"/

# The encoder component's choices for each format code (pipeline/encoder/EncoderFormat.cpp,
# VideoEncoder.cpp): codec, container, tag, MPEG-1's least quantiser, MPEG-2's low delay; 30 frames a
# second, a key frame a second, no B-frames, slice threads on every core, BGR24 to 4:2:0 by a bicubic
# scaler. Both sides encode the 60 frames three times over (a six-second recording); the time includes
# each side's start (ours: the session's; the video encoder's opening ahead is printed apart as "open").
declare -A ffmpeg_args=(
    [1]="-c:v mpeg1video -qmin 4 -f mpeg"
    [2]="-c:v mpeg2video -flags +low_delay -f vob"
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

theirs() {  # theirs CODE WIDTH HEIGHT: frames per second
    # shellcheck disable=SC2086
    ffmpeg -nostats -benchmark -f rawvideo -pix_fmt bgr24 -s "$2x$3" -framerate 30 -stream_loop 2 \
        -i "$work/frames-$2x$3.bgr" -an -sws_flags bicubic -pix_fmt yuv420p ${ffmpeg_args[$1]} \
        -b:v "$(bit_rate "$1" "$2" "$3")" -g 30 -bf 0 -threads 0 -thread_type slice -filter_threads 0 \
        -y "$work/theirs-$1" 2>&1 |
        sed -n "s/^bench:.*rtime=\([0-9.]*\)s.*/\1/p" | awk -v n=$((frames * 3)) '$1 > 0 {printf "%.1f\n", n / $1}'
}

bench_load_line
printf '%-10s %-6s %-44s %-44s %-28s %-24s %s\n' size format "ours fps" "ffmpeg fps" "ratio" \
    "ours opened ahead ms" "ratio with our opening"
for size in 640x480 1280x720; do
    width=${size%x*} height=${size#*x}
    ffmpeg -v error -f lavfi -i "testsrc2=size=$size:rate=30" -frames:v $frames -pix_fmt bgr24 \
        -f rawvideo "$work/frames-$size.bgr"
    for code in "${codes[@]}"; do
        : >"$work/fps-ours-$code" && : >"$work/fps-theirs-$code" && : >"$work/open-$code" && : >"$work/run-ours-$code"
    done
    # A round: every format of ours in one process under Wine, then every format on the command line.
    for _ in $(seq "$rounds"); do
        (cd "$work" && "$root/scripts/wine-run.sh" encoder_bench.exe "$width" "$height" "frames-$size.bgr" out \
            "${codes[@]}" 2>/dev/null | tr -d '\r') >"$work/round"
        cores=$(awk '$1 == "cores" {print $2}' "$work/round")
        for code in "${codes[@]}"; do
            value=$(awk -v c="$code" '$1 == "fps" && $2 == c {print $3}' "$work/round")
            echo "${value:--}" >>"$work/fps-ours-$code"
            open=$(awk -v c="$code" '$1 == "open" && $2 == c {print $3}' "$work/round")
            echo "${open:--}" >>"$work/open-$code"
            awk -v fps="${value:--}" -v open="${open:--}" -v n=$((frames * 3)) \
                'BEGIN {if (fps + 0 > 0 && open != "-") printf "%.1f\n", n / (n / fps + open / 1000); else print "-"}' \
                >>"$work/run-ours-$code"
        done
        for code in "${codes[@]}"; do
            value=$(theirs "$code" "$width" "$height")
            echo "${value:--}" >>"$work/fps-theirs-$code"
        done
    done
    for code in "${codes[@]}"; do
        printf '%-10s %-6s %-44s %-44s %-28s %-24s %s\n' "$size" "$code" "$(bench_summary <"$work/fps-ours-$code")" \
            "$(bench_summary <"$work/fps-theirs-$code")" \
            "$(bench_ratio "$work/fps-ours-$code" "$work/fps-theirs-$code")" \
            "$(bench_stats median q1 q3 <"$work/open-$code" | awk '{printf "%s (IQR %s..%s)", $1, $2, $3}')" \
            "$(bench_ratio "$work/run-ours-$code" "$work/fps-theirs-$code")"
    done
done
echo "input BGR24, output 4:2:0 by a bicubic converter; the command line's threads are FFmpeg's own choice" \
    "(auto): the cores it finds plus one, for the encoder's slices and for the converter; ours: a slice thread" \
    "a core, the conversion of the next frame beside them on one thread; FFmpeg finds ${cores:-?} cores under" \
    "Wine, $(nproc) natively; $frames frames three times over a run, $rounds rounds"
bench_load_line

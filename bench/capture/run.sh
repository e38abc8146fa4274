#!/usr/bin/env bash
# Milliseconds per picture of the screen-capture source (under Wine) at 640 x 480, 1280 x 720 and
# 1920 x 1080: one grab of the grab thread against a plain BitBlt of the same rectangle, interleaved
# round by round in one process (and a BitBlt into a 15-bit bitmap, the grab's own kind), one sample
# delivered by the source, and the host's `ffmpeg -f x11grab` on the same virtual display. Each figure
# is the median of its rounds with the quartiles; the ratio is that of the medians, with the quartiles
# of the per-round ratios. The share is that of the 100 ms frame period that a grab plus a sample take.
#   bench/capture/run.sh [ROUNDS]
# CAPTURE_BENCH_BUILD=DIR runs the capture_bench.exe in DIR instead of building one (an earlier build, to
# compare before and after in one sitting).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/bench.sh"
rounds=${1:-101}
source "$root/scripts/lib/display.sh"
source "$root/scripts/lib/wine-prefix.sh"
build=${CAPTURE_BENCH_BUILD:-$(build_bench capture capture_bench)}
work=$(mktemp -d /tmp/capture-bench.XXXXXX)
cleanup() {
    bench_private_wine_stop "$work"
    rm -rf "$work"
}
trap cleanup EXIT

# A display of its own, large enough for the largest size, and a Wine prefix of its own.
bench_private_wine "$work" 1920x1080x24

x11grab() {  # ms per picture of ffmpeg's X11 grabber, as fast as it goes
    local frames=50
    ffmpeg -nostats -benchmark -f x11grab -draw_mouse 1 -framerate 1000 -video_size "$1x$2" -i "$DISPLAY+0,0" \
        -frames:v $frames -f null - 2>&1 |
        sed -n "s/^bench:.*rtime=\([0-9.]*\)s.*/\1/p" | awk -v n=$frames '{printf "%.3f\n", $1 * 1000 / n}'
}
figure() { awk -v f="$1" '$1 == f {print $2}' "$2"; }
spread() { awk -v f="$1" '$1 == f {sub(/^[^ ]+ /, ""); print}' "$2"; }

bench_load_line
printf '%-10s %9s %9s %9s %9s %9s %18s %9s %11s\n' size "grab ms" "BitBlt ms" "BitBlt15" "sample ms" \
    "x11grab" "grab/BitBlt" "grab/x11" "% of 100 ms"
for size in 640x480 1280x720 1920x1080; do
    width=${size%x*} height=${size#*x}
    out=$work/$size
    "$root/scripts/wine-run.sh" "$build/capture_bench.exe" "$width" "$height" "$rounds" 2>/dev/null |
        tr -d '\r' >"$out" || true
    for _ in $(seq 7); do x11grab "$width" "$height"; done >"$work/x11-$size"
    grab=$(figure grab "$out") blt=$(figure bitblt "$out") sample=$(figure sample "$out")
    theirs=$(bench_stats median <"$work/x11-$size")
    printf '%-10s %9s %9s %9s %9s %9s %18s %9s %11s\n' "$size" "${grab:-failed}" "${blt:-failed}" \
        "$(figure bitblt15 "$out")" "${sample:-failed}" "$theirs" "$(grep '^grab/bitblt' "$out" | cut -d' ' -f2-)" \
        "$(python3 -c "print(f'{${grab:-0} / $theirs:.2f}')" 2>/dev/null || echo -)" \
        "$(python3 -c "print(f'{(${grab:-0} + ${sample:-0}):.1f}')")"
done
echo
echo "spread of each figure (ms): median (quartiles, extremes, rounds)"
for size in 640x480 1280x720 1920x1080; do
    for name in grab bitblt bitblt15 sample; do
        printf '%-10s %-9s %s\n' "$size" "$name" "$(spread "$name" "$work/$size")"
    done
    printf '%-10s %-9s %s\n' "$size" x11grab "$(bench_summary <"$work/x11-$size")"
done
bench_load_line

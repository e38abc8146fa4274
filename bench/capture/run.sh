#!/usr/bin/env bash
# Milliseconds per picture of the screen-capture source (under Wine) at 640 x 480, 1280 x 720 and
# 1920 x 1080: one grab of the grab thread and one sample delivered by the source, against a plain
# BitBlt of the same rectangle in the same process and against the host's `ffmpeg -f x11grab` on the
# same virtual display, in the same run; each figure is the best of a few runs. Prints a table with the
# ratios, and the share of the 100 ms frame period that a grab plus a sample take.
#   bench/capture/run.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/bench.sh"
runs=${1:-3}
seconds=1

build=$(build_bench capture capture_bench)

# A display of its own, large enough for the largest size.
xvfb_pid=
for number in $(seq 160 200); do
    [ -e "/tmp/.X${number}-lock" ] || [ -e "/tmp/.X11-unix/X${number}" ] && continue
    Xvfb ":$number" -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$number"
    break
done
[ -n "$xvfb_pid" ] || die "no free display"
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
for tries in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

best() { sort -g | head -n 1; }
ours() {  # ours WIDTH HEIGHT FIGURE: the best of the runs
    for run in $(seq "$runs"); do
        "$root/scripts/wine-run.sh" "$build/capture_bench.exe" "$1" "$2" "$seconds" 2>/dev/null | tr -d '\r' |
            awk -v f="$3" '$1 == f {print $2}'
    done | best
}
x11grab() {  # ms per picture of ffmpeg's X11 grabber, as fast as it goes
    local frames=100
    for run in $(seq "$runs"); do
        ffmpeg -nostats -benchmark -f x11grab -draw_mouse 1 -framerate 1000 -video_size "$1x$2" -i "$DISPLAY+0,0" \
            -frames:v $frames -f null - 2>&1 |
            sed -n "s/^bench:.*rtime=\([0-9.]*\)s.*/\1/p" | awk -v n=$frames '{printf "%.3f\n", $1 * 1000 / n}'
    done | best
}
ratio() { python3 -c "print(f'{$1 / $2:.2f}' if $2 > 0 else '-')"; }

printf '%-10s %9s %9s %9s %9s %11s %11s %12s\n' size "grab ms" "sample ms" "BitBlt ms" "x11grab" \
    "grab/BitBlt" "grab/x11" "% of 100 ms"
for size in 640x480 1280x720 1920x1080; do
    width=${size%x*} height=${size#*x}
    grab=$(ours "$width" "$height" grab)
    sample=$(ours "$width" "$height" sample)
    blt=$(ours "$width" "$height" bitblt)
    theirs=$(x11grab "$width" "$height")
    share=$(python3 -c "print(f'{(${grab:-0} + ${sample:-0}):.1f}')")
    printf '%-10s %9s %9s %9s %9s %11s %11s %12s\n' "$size" "${grab:-failed}" "${sample:-failed}" \
        "${blt:-failed}" "${theirs:-failed}" "$(ratio "${grab:-0}" "${blt:-0}")" \
        "$(ratio "${grab:-0}" "${theirs:-0}")" "$share"
done

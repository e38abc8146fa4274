#!/usr/bin/env bash
# Milliseconds from Record to the first picture and to the first sound of a recording (under Wine, 320 x
# 240, uncompressed AVI and MPEG-4 through the encoder component, sound from the audio test source),
# against the first picture of a bare graph (the capture source into a renderer that only counts) in the
# same process. Each process measures its first recording, the one a
# user meets: "cold" as the program was, "warmed" after the record-setup dialog has loaded the
# recording's libraries for three seconds, "prepared" after the recording's graph was also built ahead
# (PrepareRecord) a second before the start; processes of the kinds alternate. Then rounds of warm starts
# within the processes. The goal: the first picture and the first sound within 200 ms of the click on a
# quiet machine, 500 ms on a loaded one.
#   bench/recording/run.sh [PROCESSES] [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/bench.sh"
processes=${1:-7}
rounds=${2:-9}
source "$root/scripts/lib/display.sh"
source "$root/scripts/lib/wine-prefix.sh"
source "$root/scripts/lib/audio.sh"
build=$(build_bench recording recording_start_bench)
export CV_BUILD_DIR=$root/build/windows  # the prefix hooks that read the build (the stub browser and the like)
work=$(mktemp -d /tmp/recording-bench.XXXXXX)
cleanup() {
    bench_private_wine_stop "$work"
    stop_audio_test_source
    rm -rf "$work"
}
trap cleanup EXIT
start_audio_test_source "$work/audio"
bench_private_wine "$work" 1280x1024x24

figure() { awk -v f="$1" '$1 == f {print $2}' "$2"; }
bench_load_line
for format in avi mp4; do
    for i in $(seq "$processes"); do
        for kind in cold warmed prepared; do
            out=$work/$format-$kind-$i
            "$root/scripts/wine-run.sh" "$build/recording_start_bench.exe" "$kind" "$format" "$rounds" 2>/dev/null |
                tr -d '\r' >"$out" || true
            figure first "$out" >>"$work/$format-$kind-first"
            figure first_sound "$out" >>"$work/$format-$kind-firstsound"
            figure first_bare "$out" >>"$work/$format-$kind-bare"
            figure start "$out" >>"$work/$format-$kind-start"
            figure sound "$out" >>"$work/$format-$kind-sound"
            figure bare "$out" >>"$work/$format-$kind-warmbare"
        done
    done
    for kind in cold warmed prepared; do
        printf '%-4s %-7s first recording ms: %s\n' "$format" "$kind" "$(bench_summary <"$work/$format-$kind-first")"
        printf '%-4s %-7s its first sound ms: %s\n' "$format" "$kind" "$(bench_summary <"$work/$format-$kind-firstsound")"
        printf '%-4s %-7s first bare graph ms: %s\n' "$format" "$kind" "$(bench_summary <"$work/$format-$kind-bare")"
    done
    printf '%-4s warm recording start ms (median of each process): %s\n' "$format" \
        "$(bench_summary <"$work/$format-warmed-start")"
    printf '%-4s warm bare graph start ms (median of each process): %s\n' "$format" \
        "$(bench_summary <"$work/$format-warmed-warmbare")"
    printf '%-4s warm recording first sound ms (median of each process): %s\n' "$format" \
        "$(bench_summary <"$work/$format-warmed-sound")"
    printf '%-4s prepared recording start ms (median of each process): %s\n' "$format" \
        "$(bench_summary <"$work/$format-prepared-start")"
    printf '%-4s prepared recording first sound ms (median of each process): %s\n' "$format" \
        "$(bench_summary <"$work/$format-prepared-sound")"
    printf '%-4s bare graph start beside it ms (median of each process): %s\n' "$format" \
        "$(bench_summary <"$work/$format-prepared-warmbare")"
done
bench_load_line

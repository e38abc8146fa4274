#!/usr/bin/env bash
# Time of the colour dialog's picture (under Wine) against one StretchDIBits of a same-size picture, in
# the same process: the hue ring and the saturation-lightness square painted at the dialog's size and
# shown (what the dialog does once per run), and the square alone (what every colour change redraws).
# Prints the best times in microseconds and the ratios ours / reference; the goal is at most 3.
#   bench/colour/run.sh [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/bench.sh"
work=$(mktemp -d /tmp/colour-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

build=$(build_bench colour colour_bench)
cp "$build"/colour_bench.exe "$work"/
cd "$work"
"$root/scripts/wine-run.sh" colour_bench.exe "${1:-50}" | tr -d '\r'

#!/usr/bin/env bash
# Time of the skin engine's pixel work (under Wine) against plain references written in the bench,
# in the same process: every effect and morph on a 1280 x 800 picture against one plain loop of the
# same arithmetic, the blur at radius 3 against a separable box blur of radius 3, and the region of
# a 1920 x 1080 mask against one pass that collects the mask's runs into RGNDATA and one
# ExtCreateRegion. Prints a table of the best times in milliseconds and the ratios ours / reference.
#   bench/skinpixels/run.sh [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/bench.sh"
work=$(mktemp -d /tmp/skinpixels-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

build=$(build_bench skinpixels skinpixels_bench)
cp "$build"/skinpixels_bench.exe "$work"/
cd "$work"
"$root/scripts/wine-run.sh" skinpixels_bench.exe "${1:-7}" | tr -d '\r'

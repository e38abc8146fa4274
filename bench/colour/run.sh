#!/usr/bin/env bash
# Time of the colour dialog's picture (under Wine) against one StretchDIBits of a same-size picture,
# interleaved in one process: a paint of the kept picture, a change of lightness, a change of hue and
# the first picture (ring, square and indicators), each shown as the dialog shows it. Prints the medians in
# microseconds with their spread, the machine's load and the ratios ours / reference; the goal is at
# most 3.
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
"$root/scripts/wine-run.sh" colour_bench.exe "${1:-41}" | tr -d '\r'

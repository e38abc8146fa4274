#!/usr/bin/env bash
# Decode and encode time of the PNG codec (under Wine) against Wine's own PNG codec through WIC and
# against zlib alone on the same image data, all in one process: a 1920 x 1080 screenshot, a photo and
# a set of 64 x 64 icons, made by make_images.py. The three run interleaved round by round; prints
# the machine's load, a table of the medians with the ratios ours / zlib and ours / WIC, and the
# spread of every figure; decoding also against fresh memory for the pixel store, each page touched.
#   bench/png/run.sh
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/bench.sh"
work=$(mktemp -d /tmp/png-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

build=$(build_bench png png_bench)
cp "$build"/png_bench.exe "$work"/

/usr/bin/python3 "$root/bench/png/make_images.py" "$work"
cd "$work"
"$root/scripts/wine-run.sh" png_bench.exe screenshot screenshot.png photo photo.png icons icon_*.png |
    tr -d '\r'

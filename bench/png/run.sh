#!/usr/bin/env bash
# Decode and encode time of the PNG codec (under Wine) against Wine's own PNG codec through WIC and
# against zlib alone on the same image data, all in one process: a 1920 x 1080 screenshot, a photo and
# a set of 64 x 64 icons, made by make_images.py. Prints a table with the ratios ours / zlib and
# ours / WIC.
#   bench/png/run.sh
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/common.sh"
build=$root/build/bench-png
work=$(mktemp -d /tmp/png-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

say "building the bench in $build"
cmake -S "$root/bench/png" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake" -DCV_DEPS_PREFIX="$CV_DEPS_PREFIX" \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build "$build" --target png_bench >/dev/null
cp "$build"/png_bench.exe "$work"/

/usr/bin/python3 "$root/bench/png/make_images.py" "$work"
cd "$work"
"$root/scripts/wine-run.sh" png_bench.exe screenshot screenshot.png photo photo.png icons icon_*.png |
    tr -d '\r'

#!/usr/bin/env bash
# Time of the skinned form's frame work under Wine, each against a plain reference in the same
# process: a frame paint through the paint-to-DC message into a memory DC at 800 x 600 and at
# 1920 x 1080 against one BitBlt of a window-sized bitmap (interleaved, medians with their spread and
# the machine's load); the shaped window's region rebuilt for 200
# sizes against one ExtCreateRegion per size from rectangles prepared beforehand (with and without
# handing each to SetWindowRgn); and WM_NCHITTEST per call in microseconds. Light skin (Office2007) and shaped skin (Ember), drawn and packed as the
# build does. Last, a full-screen form resized through ten sizes with the light skin made to tile its
# frame edges one pixel at a time, against the light skin itself.
#   bench/skinform/run.sh [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/bench.sh"
source "$root/scripts/lib/display.sh"
source "$root/scripts/lib/wine-prefix.sh"
work=$(mktemp -d /tmp/skinform-bench.XXXXXX)
cleanup() {
    WINEPREFIX=$work/prefix wineserver --kill 2>/dev/null || true
    stop_virtual_display
    rm -rf "$work"
}
trap cleanup EXIT
# Forms need a display, and a prefix of their own whose desktop lives on it; a screen larger than
# the largest form keeps the system from shrinking it.
start_virtual_display 2560x1600x24
export CV_WINEPREFIX=$work/prefix
make_wine_prefix "$CV_WINEPREFIX" >/dev/null 2>&1
WINEPREFIX=$CV_WINEPREFIX wineserver --persistent </dev/null >/dev/null 2>&1
WINEPREFIX=$CV_WINEPREFIX WINEDEBUG=-all wine cmd /c exit </dev/null >/dev/null 2>&1

build=$(build_bench skinform skinform_bench)
cp "$build"/skinform_bench.exe "$work"/
for skin in Office2007 Ember; do
    /usr/bin/python3 "$root/tools/skin/drawskin.py" "$root/skins/src/$skin" "$work/$skin"
    /usr/bin/python3 "$root/tools/skin/skinpack.py" pack "$work/$skin" "$work/$skin.skn"
done
# The light skin with its frame edges tiled from a single pixel each.
cp -r "$work/Office2007" "$work/Tiled"
sed -i -e '/^\[FORMINFO\]/,/^\[/ {' -e 's/^lefttoppoint=.*/lefttoppoint=40,30/' \
    -e 's/^righttoppoint=.*/righttoppoint=41,30/' -e 's/^leftbottompoint=.*/leftbottompoint=40,31/' \
    -e 's/^rightbottompoint=.*/rightbottompoint=41,31/' -e 's/^\(left\|right\|top\|bottom\)stretch=.*/\1stretch=0/' \
    -e 's/^stretcheffect=.*/stretcheffect=0/' -e '}' "$work/Tiled/skin.ini"
/usr/bin/python3 "$root/tools/skin/skinpack.py" pack "$work/Tiled" "$work/Tiled.skn"
cd "$work"
"$root/scripts/wine-run.sh" skinform_bench.exe Office2007.skn Ember.skn "${1:-9}" Tiled.skn | tr -d '\r'

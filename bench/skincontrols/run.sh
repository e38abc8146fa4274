#!/usr/bin/env bash
# Time to paint a form of 50 skinned controls (25 push buttons and 25 labels on a 640 x 400 panel)
# into a memory DC under Wine, with the built-in skin Office2007 and without a skin, against a plain
# BitBlt of the same area in the same process. Prints the best times in milliseconds and the ratios
# ours / BitBlt: the baseline the later skinned controls are measured against. A second form of the same
# size holds the panels, check and radio boxes, radio group, gauges, scroll bars and the tree and list
# views, measured the same way beside it.
#   bench/skincontrols/run.sh [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/bench.sh"
source "$root/scripts/lib/display.sh"
work=$(mktemp -d /tmp/skincontrols-bench.XXXXXX)
trap 'stop_virtual_display; rm -rf "$work"' EXIT
# The controls are windows: without a display, a virtual one of our own.
[ -n "${DISPLAY:-}" ] || start_virtual_display

build=$(build_bench skincontrols skincontrols_bench)
cp "$build"/skincontrols_bench.exe "$work"/
# The skin as the build draws and packs it.
/usr/bin/python3 "$root/tools/skin/drawskin.py" "$root/skins/src/Office2007" "$work/Office2007"
/usr/bin/python3 "$root/tools/skin/skinpack.py" pack "$work/Office2007" "$work/Office2007.skn" --image-version 3
cd "$work"
"$root/scripts/wine-run.sh" skincontrols_bench.exe Office2007.skn "${1:-15}" | tr -d '\r'

#!/usr/bin/env bash
# Time to show a folder of 5,000 files in the file list view (open the folder: enumerate, wrap, filter
# by the mask, sort folders first, and paint the first page) under Wine, against a plain FindFirstFile
# enumeration of the same folder in the same process, the two interleaved round by round. Prints the
# machine's load, the medians in milliseconds with their spread, the parts of the list's time, and
# the ratio of the medians list / enumeration (the goal is at most 3).
#   bench/shelllist/run.sh [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/bench.sh"
source "$root/scripts/lib/display.sh"
work=$(mktemp -d /tmp/shelllist-bench.XXXXXX)
trap 'stop_virtual_display; rm -rf "$work"' EXIT
# The list is a window: without a display, a virtual one of our own.
[ -n "${DISPLAY:-}" ] || start_virtual_display

build=$(build_bench shelllist shelllist_bench)
cp "$build"/shelllist_bench.exe "$work"/
mkdir -p "$work/folder"
# The files are made on the host: quicker than through Wine, and the same folder for both sides.
(cd "$work/folder" && for i in $(seq 10000 14999); do : > "file$i.txt"; done && mkdir sub1 sub2)
cd "$work"
"$root/scripts/wine-run.sh" shelllist_bench.exe "Z:${work//\//\\}\\folder" "${1:-15}" | tr -d '\r'

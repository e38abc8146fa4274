#!/usr/bin/env bash
# Load time of a realistic packed skin (about 1.4 MB packed, 40 pictures, 650 keys, made by
# make_skin.py and packed by tools/skin/skinpack.py) through the skin-file layer under Wine, against
# the floor of zlib alone inflating the same block and copying its BMP bytes, in one process. Prints
# a table with the ratio ours / floor. Then each of the three skins the programs carry loaded through
# the skin container, against the same floor on its own file.
#   bench/skin/run.sh [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/bench.sh"
work=$(mktemp -d /tmp/skin-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

build=$(build_bench skin skin_bench)
cp "$build"/skin_bench.exe "$work"/

/usr/bin/python3 "$root/bench/skin/make_skin.py" "$work"
# The skins the programs carry, drawn and packed as the build does.
skins=()
for skin in Office2007 Default Ember; do
    /usr/bin/python3 "$root/tools/skin/drawskin.py" "$root/skins/src/$skin" "$work/$skin"
    version=2
    [[ $skin == Office2007 ]] && version=3
    /usr/bin/python3 "$root/tools/skin/skinpack.py" pack "$work/$skin" "$work/$skin.skn" --image-version $version
    skins+=("$skin.skn")
done
cd "$work"
"$root/scripts/wine-run.sh" skin_bench.exe skin.skn "${1:-15}" "${skins[@]}" | tr -d '\r'

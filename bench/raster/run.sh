#!/usr/bin/env bash
# Decoding time of the raster library's decoders (under Wine) against the host's reference libraries
# reading the same files in the same run: libtiff through PIL for the LZW, deflate and PackBits TIFF
# files, PIL's own decoder for the Targa RLE file, and zlib alone on the deflate strips. The tiff-*
# rows load whole files with the TIFF reader (an LZW photo, a fax page in Group 3 and in modified
# Huffman rows) against PIL loading them with libtiff. Prints a
# table with the throughput ratio reference / ours (1.0 = as fast; the aim is at least 0.8 of the
# reference's throughput, that is a ratio of 0.8 or more).
#   bench/raster/run.sh
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/bench.sh"
work=$(mktemp -d /tmp/raster-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

build=$(build_bench raster raster_bench)
cp "$build"/raster_bench.exe "$work"/

names=(lzw deflate packbits targa)
# Whole TIFF files through the TIFF reader into a bitmap.
names+=(tiff-lzw tiff-fax3 tiff-mh)
/usr/bin/python3 "$root/bench/raster/make_images.py" "$work"
"$root/scripts/wine-run.sh" "$work/raster_bench.exe" "$work" "${names[@]}" | tr -d '\r' >"$work/ours.txt"
/usr/bin/python3 "$root/bench/raster/reference.py" "$work" "${names[@]}" >"$work/reference.txt"

printf '%-14s %10s %10s %12s %8s\n' picture "ours ms" "ref ms" reference ratio
while read -r label ms megabytes; do
    case $label in
        deflate-zlib) reference="zlib alone"; ref_ms=$ms; ms=$(awk '$1 == "deflate" {print $2}' "$work/ours.txt") ;;
        targa) reference="PIL"; ref_ms=$(awk -v n="$label" '$1 == n {print $2}' "$work/reference.txt") ;;
        *) reference="libtiff (PIL)"; ref_ms=$(awk -v n="$label" '$1 == n {print $2}' "$work/reference.txt") ;;
    esac
    printf '%-14s %10s %10s %12s %8.2f\n' "$label" "$ms" "$ref_ms" "$reference" "$(awk -v o="$ms" -v r="$ref_ms" 'BEGIN {print r / o}')"
done <"$work/ours.txt"

#!/usr/bin/env bash
# A long plain AVI recording (the manual check that files grow past 1 GB in OpenDML segments): the AVI
# multiplexer's file writer, under Wine, writes GIGABYTES (default 3) of 640 x 480 frames at 10 a second
# with PCM sound; ffprobe then counts the frames, and ffmpeg decodes the whole file and its sound, which
# must last as long as the pictures. Prints the writer's seconds against bare sequential writes of the
# same bytes to the same disk, in the same run. Needs twice GIGABYTES free in $TMPDIR (default /tmp).
#   bench/avifile/run.sh [GIGABYTES]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/bench.sh"
gigabytes=${1:-3}
work=$(mktemp -d "${TMPDIR:-/tmp}/avifile-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

build=$(build_bench avifile avifile_bench)
file=$work/long.avi
figures=$("$root/scripts/wine-run.sh" "$build/avifile_bench.exe" "Z:${file//\//\\}" "$gigabytes" 2>&1 | tr -d '\r')
echo "$figures"
frames=$(awk '$1 == "frames" {print $2}' <<<"$figures")
[ -n "$frames" ] || die "the bench wrote no file"

say "reading $(du -h "$file" | cut -f1) back"
read_frames=$(ffprobe -v error -count_packets -select_streams v:0 -show_entries stream=nb_read_packets -of csv=p=0 "$file")
complaints=$(ffmpeg -nostdin -v error -i "$file" -f null - 2>&1 | head -n 5)
sound_bytes=$(ffmpeg -nostdin -v error -i "$file" -vn -f s16le -ac 2 -ar 44100 - | wc -c)
sound_seconds=$(python3 -c "print(f'{$sound_bytes / 176400:.1f}')")
printf '%-24s %s\n' "frames written" "$frames" "frames ffprobe counts" "$read_frames" \
    "seconds of pictures" "$(python3 -c "print(f'{$frames / 10:.1f}')")" "seconds of sound" "$sound_seconds" \
    "ffmpeg's complaints" "${complaints:-none}"
[ "$read_frames" = "$frames" ] || die "ffprobe counts $read_frames frames of $frames"
python3 -c "import sys; sys.exit(abs($sound_seconds - $frames / 10) > 0.2)" || die "the sound does not last to the end"
[ -z "$complaints" ] || die "ffmpeg complains"

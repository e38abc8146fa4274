#!/usr/bin/env bash
# Throughput of the download component (under Wine) against curl on the same loopback server in the
# same run: a 100 MB download and a 100 MB upload, each the best of a few runs, and the peak memory
# of the component's upload in units of the body. Prints the figures and the ratios ours / curl, and
# for the download also the same transfer through urlmon alone (the platform's own ceiling). Then a
# 256 MB reply sent chunked against the same reply with a Content-Length (aim: at least 0.9).
#   bench/download/run.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/bench.sh"
runs=${1:-3}
size=$((100 * 1024 * 1024))
work=$(mktemp -d /tmp/download-bench.XXXXXX)
bench_server_pid=
cleanup() {
    [ -n "$bench_server_pid" ] && kill "$bench_server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

build=$(build_bench download download_bench)
cp "$build"/download_bench.exe "$work"/

start_loopback_server "$work"
port=$bench_port
base=http://127.0.0.1:$port
write_pattern_file "$work/body.bin" "$size"

best() { sort -g | head -n 1; }  # the shortest time
ours() {  # mode url [bytes] -> lines of the bench's output
    # A run that fails or stands still prints no time; the best of the others counts.
    (cd "$work" && timeout 300 "$root/scripts/wine-run.sh" download_bench.exe "$1" "$2" "${3:-$size}" 2>/dev/null |
        tr -d '\r') || true
}

down_ours=$(for _ in $(seq "$runs"); do ours download "$base/large?size=$size" | awk '/^seconds/ {print $2}'; done | best)
down_urlmon=$(for _ in $(seq "$runs"); do ours urlmon "$base/large?size=$size" | awk '/^seconds/ {print $2}'; done | best)
down_curl=$(for _ in $(seq "$runs"); do
    curl -s -o /dev/null -w '%{time_total}\n' "$base/large?size=$size"; done | best)
up_lines=$(for _ in $(seq "$runs"); do ours upload "$base/upload"; done)
up_ours=$(awk '/^seconds/ {print $2}' <<<"$up_lines" | best)
up_peak=$(awk '/^peak_ratio/ {print $2}' <<<"$up_lines" | sort -g | tail -n 1)
up_curl=$(for _ in $(seq "$runs"); do
    curl -s -o /dev/null -w '%{time_total}\n' -H 'Content-Type: application/octet-stream' \
        --data-binary "@$work/body.bin" "$base/upload"; done | best)

big=$((256 * 1024 * 1024))
big_seconds() {  # framing -> the best time of the 256 MB reply
    for _ in $(seq "$runs"); do
        ours download "$base/large?size=$big&framing=$1" "$big" | awk '/^seconds/ {print $2}'
    done | best
}
big_length=$(big_seconds length)
big_chunked=$(big_seconds chunked)

rate() { python3 -c "print(f'{$size / 1048576 / ${1:-0}:.1f}' if ${1:-0} else 'failed')"; }
ratio() { python3 -c "print(f'{${2:-0} / ${1:-1}:.2f}' if ${1:-0} and ${2:-0} else 'n/a')"; }
printf '%-10s %14s %14s %12s\n' transfer "ours MB/s" "curl MB/s" "ours/curl"
printf '%-10s %14s %14s %12s\n' download "$(rate "$down_ours")" "$(rate "$down_curl")" "$(ratio "$down_ours" "$down_curl")"
printf '%-10s %14s %14s %12s\n' upload "$(rate "$up_ours")" "$(rate "$up_curl")" "$(ratio "$up_ours" "$up_curl")"
printf '%-10s %14s %14s %12s\n' "" "urlmon alone" "" "ours/urlmon"
printf '%-10s %14s %14s %12s\n' download "$(rate "$down_urlmon")" "" "$(ratio "$down_ours" "$down_urlmon")"
printf 'upload peak memory: %s x the body (aim: at most 2)\n' "${up_peak:-n/a}"
printf '256 MB reply: %s MB/s with a length, %s MB/s chunked, chunked/length %s (aim: at least 0.9)\n' \
    "$(python3 -c "print(f'{256 / ${big_length:-0}:.1f}' if ${big_length:-0} else 'failed')")" \
    "$(python3 -c "print(f'{256 / ${big_chunked:-0}:.1f}' if ${big_chunked:-0} else 'failed')")" \
    "$(ratio "$big_chunked" "$big_length")"

#!/usr/bin/env bash
# Throughput of the download component (under Wine) against references on the same loopback server,
# interleaved round by round in one run so that a machine shared with other jobs weighs on every case
# alike:
#   - a 100 MB download: ours, urlmon alone (the platform's own ceiling), urlmon alone keeping every
#     piece in memory as ours keeps a reply (the ceiling for a reply held in memory: fresh memory is
#     what costs most above urlmon alone), and curl;
#   - a 100 MB upload: ours and curl, and the peak memory of ours in units of the body;
#   - a 256 MB reply sent chunked and the same reply with a Content-Length (aim: chunked at least 0.9
#     of the length's rate), in turns: which of the two goes first alternates from round to round;
#     each also through urlmon alone, which tells the platform's share of a difference;
#   - Cancel during an endless reply, once 8 MB have come: from the press to the component's return,
#     against what dropping a running urlmon stream costs (aim: under 250 ms).
# Prints each case's median rate with its spread (IQR, min..max), the ratios of the medians with the
# spread of the per-round ratios, every round's chunked/length ratio, and the machine's load before
# and after. A run that fails or stands still counts as "-" in its round.
#   bench/download/run.sh [ROUNDS] [all|cancel|soak]     (cancel: only the Cancel cases)
# soak: ROUNDS downloads of DOWNLOAD_SOAK_MB (256) MB in a row in one process, with a length and then
# chunked, each ended by 15 s of silence; prints how many stood still, what for, and how far the
# server had sent each reply that did not end (a writer held in its send is a client that reads no
# more; one that is not is a server that stopped sending).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/bench.sh"
source "$root/scripts/lib/display.sh"
source "$root/scripts/lib/wine-prefix.sh"
rounds=${1:-5}
cases=${2:-all}
size=$((100 * 1024 * 1024))
big=$((256 * 1024 * 1024))
work=$(mktemp -d /tmp/download-bench.XXXXXX)
bench_server_pid=
cleanup() {
    [ -n "$bench_server_pid" ] && kill "$bench_server_pid" 2>/dev/null || true
    [ -f "$work/prefix/system.reg" ] && bench_private_wine_stop "$work"
    rm -rf "$work"
}
trap cleanup EXIT

build=$(build_bench download download_bench)
cp "$build"/download_bench.exe "$work"/
# A Wine prefix of the bench's own, its server kept running between the runs: no other job's
# prefix server (or its start) weighs on the figures.
bench_private_wine "$work"

start_loopback_server "$work"
base=http://127.0.0.1:$bench_port
write_pattern_file "$work/body.bin" "$size"

# A run of ours that stands still (urlmon, now and then on a loaded machine, stops reading) is ended
# after this long and counts as failed; what the failed runs said is printed at the end.
run_limit=${DOWNLOAD_BENCH_RUN_LIMIT:-120}
run_bench() {  # mode url bytes -> the bench's output lines
    local out status=0
    out=$(cd "$work" && timeout "$run_limit" "$root/scripts/wine-run.sh" download_bench.exe "$1" "$2" "$3" \
        2>>"$work/failures" </dev/null) || status=$?
    if [ "$status" = 124 ]; then
        # Where it stood still tells ours from the platform's exit: a run that printed its time had
        # ended its transfer. Either way the run counts as failed.
        local where="during the transfer"
        grep -q '^seconds' <<<"$out" && where="after the transfer, at its exit"
        echo "$1 ${2##*/}: stood still $where, ended after $run_limit s" >>"$work/failures"
        return
    fi
    # A run that ended without its figure says what it printed and how it ended.
    if ! grep -q '^seconds\|^cancel_ms' <<<"$out"; then
        echo "$1 ${2##*/}: ended with status $status and no figure: $(tr -d '\r' <<<"$out" | tr '\n' ' ')" \
            >>"$work/failures"
    fi
    tr -d '\r' <<<"$out"
}
seconds_of() { awk '/^seconds/ {print $2}'; }
down_ours() { run_bench download "$base/large?size=$size" "$size" | seconds_of; }
down_urlmon() { run_bench "${1:-urlmon}" "$base/large?size=$size" "$size" | seconds_of; }  # [urlmon-kept]
down_curl() {  # the time of a download that got 200 and the whole reply
    curl -s -o /dev/null -w '%{http_code} %{size_download} %{time_total}\n' "$base/large?size=$size" |
        awk -v bytes="$size" '$1 == 200 && $2 == bytes {print $3; next} {print "curl download: " $0 >"/dev/stderr"}' \
            2>>"$work/failures"
}
up_ours() {  # the peak memory is kept aside
    local lines
    lines=$(run_bench upload "$base/upload" "$size")
    awk '/^peak_ratio/ {print $2}' <<<"$lines" >>"$work/up_peak"
    seconds_of <<<"$lines"
}
up_curl() {  # the time of an upload that the server took whole
    curl -s -w '\n%{http_code} %{time_total}\n' -H 'Content-Type: application/octet-stream' \
        --data-binary "@$work/body.bin" "$base/upload" |
        awk -v bytes="$size" 'NR == 1 {whole = index($0, "\"length\": " bytes ",") > 0; answer = $0}
            NR == 2 {if ($1 == 200 && whole) print $2; else print "curl upload: " $0 " " answer >"/dev/stderr"}' \
            2>>"$work/failures"
}
cancel_ms() { run_bench "$1" "$base/hostile/endless" $((8 << 20)) | awk '/^cancel_ms/ {print $2}'; }  # mode
big_reply() { run_bench "$1" "$base/large?size=$big&framing=$2" "$big" | seconds_of; }  # mode framing

record() {  # FILE COMMAND...: one round's figure of a case ("-" when it failed)
    local value
    value=$("${@:2}" || true)
    echo "${value:--}" >>"$work/$1"
}

if [ "$cases" = soak ]; then
    soak_bytes=$((${DOWNLOAD_SOAK_MB:-256} * 1024 * 1024))
    bench_load_line
    for framing in length chunked; do
        echo "soak: $rounds x ${DOWNLOAD_SOAK_MB:-256} MB, $framing"
        (cd "$work" && timeout $((rounds * 60 + 60)) "$root/scripts/wine-run.sh" download_bench.exe soak \
            "$base/large?size=$soak_bytes&framing=$framing" "$soak_bytes" "$rounds" </dev/null 2>&1 | tr -d '\r') || true
    done
    bench_load_line
    curl -s "$base/_requests" | python3 -c '
import json, sys, time
now = time.time()
unfinished = 0
for entry in json.load(sys.stdin):
    size, sent = entry.get("reply_size"), entry.get("reply_sent")
    if size is None or sent == size:
        continue
    held, broke = entry.get("send_since"), entry.get("send_broke")
    if held:
        where = "its last write waited %.1f s for the client to read%s" % (
            (broke or now) - held, ", until the client let go" if broke else ", and still waits")
    else:
        where = "not sending: its last write ended %.1f s ago" % (now - (entry.get("send_last") or now))
    print("server: %s sent %d of %d bytes, %s" % (entry["path"], sent, size, where))
    unfinished += 1
print("server: every other reply was sent whole" if unfinished else "server: every reply was sent whole")'
    exit 0
fi

bench_load_line
: >"$work/up_peak"
: >"$work/failures"
for ((round = 0; round < rounds; ++round)); do
    record cancel_ours cancel_ms cancel
    record cancel_urlmon cancel_ms urlmon-cancel
    [ "$cases" = cancel ] && continue
    record down_ours down_ours
    record down_urlmon down_urlmon
    record down_urlmon_kept down_urlmon urlmon-kept
    record down_curl down_curl
    record up_ours up_ours
    record up_curl up_curl
    if ((round % 2 == 0)); then
        framings=(length chunked)
    else
        framings=(chunked length)
    fi
    for framing in "${framings[@]}"; do
        record "big_$framing" big_reply download "$framing"
        record "big_urlmon_$framing" big_reply urlmon "$framing"
    done
done
bench_load_line

rates() {  # FILE MEGABYTES: the rate of each round, MB/s
    awk -v mb="$2" '$1 != "-" && $1 > 0 {print mb / $1}' "$work/$1" | bench_summary
}
# A ratio of rates is the reference's time over ours.
share() { bench_ratio "$work/$2" "$work/$1"; }
printf '%s rounds interleaved; ms, median (spread)\n' "$rounds"
printf '  %-34s %s\n' "Cancel at 8 MB, ours" "$(bench_summary <"$work/cancel_ours")"
printf '  %-34s %s\n' "Cancel at 8 MB, urlmon alone" "$(bench_summary <"$work/cancel_urlmon")"
printf 'Cancel ours/urlmon alone: %s (aim: ours under 250 ms)\n' "$(share cancel_urlmon cancel_ours)"
if [ "$cases" = cancel ]; then
    [ -s "$work/failures" ] && sort "$work/failures" | uniq -c | sed 's/^/  failed: /'
    exit 0
fi
printf 'MB/s, median (spread)\n'
printf '  %-34s %s\n' "100 MB download, ours" "$(rates down_ours 100)"
printf '  %-34s %s\n' "100 MB download, urlmon alone" "$(rates down_urlmon 100)"
printf '  %-34s %s\n' "100 MB download, urlmon kept" "$(rates down_urlmon_kept 100)"
printf '  %-34s %s\n' "100 MB download, curl" "$(rates down_curl 100)"
printf '  %-34s %s\n' "100 MB upload, ours" "$(rates up_ours 100)"
printf '  %-34s %s\n' "100 MB upload, curl" "$(rates up_curl 100)"
printf '  %-34s %s\n' "256 MB reply with a length, ours" "$(rates big_length 256)"
printf '  %-34s %s\n' "256 MB reply chunked, ours" "$(rates big_chunked 256)"
printf '  %-34s %s\n' "256 MB with a length, urlmon alone" "$(rates big_urlmon_length 256)"
printf '  %-34s %s\n' "256 MB chunked, urlmon alone" "$(rates big_urlmon_chunked 256)"
printf 'download ours/curl: %s\n' "$(share down_ours down_curl)"
printf 'download ours/urlmon alone: %s\n' "$(share down_ours down_urlmon)"
printf 'download ours/urlmon alone kept in memory: %s\n' "$(share down_ours down_urlmon_kept)"
printf 'download urlmon kept/urlmon alone (what holding the reply costs): %s\n' "$(share down_urlmon_kept down_urlmon)"
printf 'upload ours/curl: %s\n' "$(share up_ours up_curl)"
printf 'upload peak memory: %s x the body at most (aim: at most 2)\n' "$(bench_stats max <"$work/up_peak")"
printf '256 MB chunked/length: %s (aim: at least 0.9)\n' "$(share big_chunked big_length)"
per_round() {  # LENGTH_FILE CHUNKED_FILE: chunked/length of each round
    paste -d' ' "$work/$1" "$work/$2" |
        awk '{printf "%s ", ($1 != "-" && $2 != "-" && $2 > 0) ? sprintf("%.2f", $1 / $2) : "-"}'
}
printf '256 MB chunked/length per round: %s\n' "$(per_round big_length big_chunked)"
# The platform's own share of the difference: the same pair read through urlmon alone.
printf '256 MB chunked/length, urlmon alone: %s\n' "$(share big_urlmon_chunked big_urlmon_length)"
printf '256 MB chunked/length per round, urlmon alone: %s\n' "$(per_round big_urlmon_length big_urlmon_chunked)"
printf '256 MB ours/urlmon alone: with a length %s, chunked %s\n' "$(share big_length big_urlmon_length)" \
    "$(share big_chunked big_urlmon_chunked)"
if [ -s "$work/failures" ]; then
    printf 'failed runs said:\n'
    sort "$work/failures" | uniq -c | sed 's/^/  /'
fi

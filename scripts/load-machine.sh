#!/usr/bin/env bash
# Makes the machine busy as a shared one is: CPU-bound helper processes at normal priority, three for
# each core unless told otherwise, each ending by itself after a bounded time. With a command, runs it
# while the helpers run, ends them when it ends, and exits with its status; without one, keeps the load
# for the whole time and then returns. The load average is printed before and after.
#   scripts/load-machine.sh [--per-core N] [--seconds S] [-- COMMAND...]
#     --per-core N   helpers for each core (default 3)
#     --seconds S    the longest any helper runs (default 3600): a run cut short leaves no helper behind
#                    for long
# e.g. scripts/load-machine.sh -- scripts/test.sh
#      scripts/load-machine.sh --seconds 2400 -- env CV_DISPLAY_SLOTS=2 scripts/wine-tests.sh -j 3
set -euo pipefail
say() { printf '[load] %s\n' "$*" >&2; }
die() { printf '[load] error: %s\n' "$*" >&2; exit 1; }

per_core=3
seconds=3600
while (($#)); do
    case $1 in
        --per-core) per_core=$2; shift 2 ;;
        --seconds) seconds=$2; shift 2 ;;
        --) shift; break ;;
        *) die "unknown argument $1 (see the head of $0)" ;;
    esac
done
[[ $per_core =~ ^[0-9]+$ && $seconds =~ ^[0-9]+$ ]] || die "--per-core and --seconds take whole numbers"

count=$((per_core * $(nproc)))
helpers=()
stop_helpers() {
    local pid
    for pid in "${helpers[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${helpers[@]}"; do wait "$pid" 2>/dev/null || true; done
    helpers=()
}
trap stop_helpers EXIT
trap 'exit 130' INT TERM

say "load: $(uptime)"
say "starting $count CPU-bound helpers at normal priority for at most $seconds s"
for _ in $(seq "$count"); do
    # A shell loop that only counts: all CPU, no memory, no files. timeout ends it at the bound.
    timeout "$seconds" sh -c 'i=0; while :; do i=$((i + 1)); done' </dev/null >/dev/null 2>&1 &
    helpers+=($!)
done

status=0
if (($#)); then
    "$@" || status=$?
else
    for pid in "${helpers[@]}"; do wait "$pid" 2>/dev/null || true; done
fi
say "load: $(uptime)"
stop_helpers
exit $status

#!/usr/bin/env bash
# Measures the cold path of the test command as CI meets it: a fresh clone, an empty compiler cache of
# its own, the dependency cache as it is (warm once setup has run), everything restricted to the given
# cores (2 unless told). Runs the test command's phases one by one and prints, for each, its wall time
# and the CPU time (user + system) of it and its children, then the whole run's. Exits non-zero when a
# phase fails (the later phases still run, as in the test command).
#   scripts/ci-budget.sh [--cores LIST] [--rev REVISION] [--keep]
#     --cores LIST   the CPUs to run on, as taskset takes them (default 0,1)
#     --rev REV      the revision to clone (default HEAD of this clone)
#     --keep         keep the clone and its builds (printed at the end) instead of removing them
# On a shared machine the wall times are only an upper bound; the CPU times divided by the number of
# cores estimate the wall of a machine of its own for the phases that run in parallel.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/lib/common.sh"

cores=0,1
rev=HEAD
keep=0
while (($#)); do
    case $1 in
        --cores) cores=$2; shift 2 ;;
        --rev) rev=$2; shift 2 ;;
        --keep) keep=1; shift ;;
        *) die "unknown argument $1 (see the head of $0)" ;;
    esac
done
command -v taskset >/dev/null || die "taskset is missing (util-linux)"
[ -x /usr/bin/time ] || die "/usr/bin/time is missing (Debian package time)"

work=$(mktemp -d /tmp/ci-budget.XXXXXX)
cleanup() { ((keep)) || rm -rf "$work"; }
trap cleanup EXIT
clone=$work/clone
say "cloning $(git -C "$root" rev-parse --short "$rev") into $clone"
git clone -q --no-local "$root" "$clone"
git -C "$clone" checkout -q --detach "$(git -C "$root" rev-parse "$rev")"

# An empty compiler cache of the run's own: what one build of the run leaves, a later one may use, as
# on a CI machine; nothing from earlier runs.
export CCACHE_DIR=$work/ccache
mkdir -p "$CCACHE_DIR"

results=$work/phases
: >"$results"
status=0
# phase NAME COMMAND...: runs COMMAND in the clone on the chosen cores and records its times.
phase() {
    local name=$1 times=$work/times
    shift
    say "phase: $name"
    if ! (cd "$clone" && taskset -c "$cores" /usr/bin/time -o "$times" -f '%e %U %S' "$@"); then
        status=1
        name="$name (FAILED)"
    fi
    # /usr/bin/time writes a "Command exited with non-zero status" line before the figures.
    read -r wall user system < <(tail -n 1 "$times")
    printf '%s\t%s\t%s\t%s\n' "$name" "$wall" "$user" "$system" >>"$results"
}

# The phases of scripts/test.sh, in its order. The set-up runs once per part, so that each is timed.
phase "packages" scripts/setup.sh packages
phase "dependencies" scripts/setup.sh dependencies
eval "$(cd "$clone" && scripts/setup.sh dependencies 2>/dev/null | tail -n 1 | sed 's/^/export /')"
phase "build windows" scripts/build.sh windows
phase "tests, the native half beside" bash -c 'source scripts/lib/common.sh && source scripts/lib/test-run.sh && run_the_tests "$PWD"'

count=$(taskset -c "$cores" nproc)
printf '\nCold path of the test command on %s core(s) (CPUs %s), revision %s\n' "$count" "$cores" \
    "$(git -C "$clone" rev-parse --short HEAD)"
awk -F '\t' -v n="$count" '
    BEGIN { printf "%-28s %10s %10s %14s\n", "phase", "wall min", "CPU min", "CPU/cores min" }
    { cpu = ($3 + $4) / 60; wall = $2 / 60; tw += wall; tc += cpu
      printf "%-28s %10.1f %10.1f %14.1f\n", $1, wall, cpu, cpu / n }
    END { printf "%-28s %10.1f %10.1f %14.1f\n", "total", tw, tc, tc / n }' "$results"
((keep)) && say "kept the clone and its builds in $clone"
exit $status

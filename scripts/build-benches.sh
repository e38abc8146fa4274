#!/usr/bin/env bash
# Configures and builds every bench (each bench/*/ with a CMakeLists.txt), without running any, so that
# a bench that no longer builds fails the test command. Assumes setup has run. Exits non-zero when one
# fails to build, after trying them all.
#   scripts/build-benches.sh [NAME...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/bench.sh"
names=("$@")
if ((${#names[@]} == 0)); then
    for list in "$root"/bench/*/CMakeLists.txt; do
        [ -f "$list" ] && names+=("$(basename "$(dirname "$list")")")
    done
fi
failed=()
for name in "${names[@]}"; do
    say "building the $name bench"
    if ! configure_bench "$name" || ! cmake --build "$root/build/bench/$name"; then
        failed+=("$name")
    fi
done
if ((${#failed[@]})); then
    say "benches that do not build: ${failed[*]}"
    exit 1
fi

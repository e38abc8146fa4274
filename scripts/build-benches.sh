#!/usr/bin/env bash
# Builds every bench (each bench/*/ with a CMakeLists.txt) in the Windows build tree, without running
# any, so that a bench that no longer builds fails the test command. Assumes setup has run; after
# scripts/build.sh windows only the benches' own sources are left to build. Exits non-zero when one
# fails to build, after trying them all, and names those.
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
build=$root/build/windows
configure_benches
say "building the benches: ${names[*]}"
targets=()
for name in "${names[@]}"; do
    targets+=("bench_$name")
done
# One build of them all, in parallel, going on past a failure; then, only when one failed, each on its
# own to name those that do not build (the others are already built).
if cmake --build "$build" --target "${targets[@]}" -- -k 0; then
    exit 0
fi
failed=()
for name in "${names[@]}"; do
    cmake --build "$build" --target "bench_$name" >/dev/null 2>&1 || failed+=("$name")
done
say "benches that do not build: ${failed[*]:-(none on their own; see above)}"
exit 1

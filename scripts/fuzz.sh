#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer) and runs every fuzz target, or the named ones, for
# SECONDS each (default 60). Each target keeps its corpus in the repo, fuzz/corpus/<target>/, which
# is merged down to a minimal set after the run; crash inputs land in fuzz/artifacts/<target>/.
# Targets are the ones registered with cv_fuzz_target, listed by the build in fuzz_targets.txt.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
# Environment: CV_FUZZ_BUILD_DIR (default build/fuzz), CV_FUZZ_MAX_LEN (default 4096; a target whose
# corpus holds a longer file gets that file's length).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/lib/common.sh"
cd "$root"

seconds=60
if [[ ${1:-} =~ ^[0-9]+$ ]]; then
    seconds=$1
    shift
fi
build=${CV_FUZZ_BUILD_DIR:-$root/build/fuzz}
max_len=${CV_FUZZ_MAX_LEN:-4096}

say "configuring the fuzz preset in $build"
cmake --preset fuzz -B "$build" >/dev/null
list=$build/fuzz_targets.txt
[ -f "$list" ] || die "the build wrote no $list"

declare -A target_file=()
while IFS=$'\t' read -r name file; do
    [ -n "$name" ] && target_file[$name]=$file
done <"$list"

targets=("$@")
if ((${#targets[@]} == 0)); then
    mapfile -t targets < <(cut -f1 "$list")
fi
((${#targets[@]})) || die "no fuzz targets are registered"
for target in "${targets[@]}"; do
    [ -n "${target_file[$target]:-}" ] || die "unknown fuzz target $target (known: ${!target_file[*]})"
done

cmake --build "$build" --target "${targets[@]}"

failed=()
for target in "${targets[@]}"; do
    corpus=$root/fuzz/corpus/$target
    artifacts=$root/fuzz/artifacts/$target
    mkdir -p "$corpus" "$artifacts"
    # A corpus file longer than the limit raises it for its target: some formats have no valid input
    # that short (a Photo-CD file must be longer than its 6 KiB header), and a seed cut to the limit
    # would only ever reach the reader's rejection.
    longest=$(find "$corpus" -type f -printf '%s\n' | sort -n | tail -n 1)
    target_max_len=$((${longest:-0} > max_len ? longest : max_len))
    say "fuzzing $target for ${seconds}s (inputs up to $target_max_len bytes)"
    if ! "${target_file[$target]}" "$corpus" -max_total_time="$seconds" -max_len="$target_max_len" \
        -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$artifacts/" -print_final_stats=1; then
        failed+=("$target")
        say "$target found a problem: see $artifacts"
        continue
    fi
    # Keep only the inputs that add coverage, so the committed corpus stays small.
    merged=$(mktemp -d)
    "${target_file[$target]}" -merge=1 -max_len="$target_max_len" "$merged" "$corpus" >/dev/null 2>&1
    if [ -n "$(ls -A "$merged")" ]; then
        find "$corpus" -mindepth 1 -maxdepth 1 -type f -delete
        cp "$merged"/* "$corpus"/
    fi
    rm -rf "$merged"
    say "$target: $(find "$corpus" -type f | wc -l) corpus files"
done

if ((${#failed[@]})); then
    die "findings in: ${failed[*]}"
fi
say "no findings"

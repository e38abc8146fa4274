#!/usr/bin/env bash
# Configures and builds the named presets (default: windows native); assumes setup has run.
# Usage: scripts/build.sh [windows] [native] [fuzz]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/build-state.sh"
cd "$root"
use_compiler_cache
presets=("$@")
((${#presets[@]})) || presets=(windows native)
for preset in "${presets[@]}"; do
    say "building the $preset preset"
    build_started "$root/build/$preset"
    cmake --preset "$preset" -DCV_DEPS_PREFIX="$CV_DEPS_PREFIX" >/dev/null
    cmake --build --preset "$preset"
    build_finished "$root/build/$preset"
done

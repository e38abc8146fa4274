#!/usr/bin/env bash
# The test command: sets up, builds, builds the benches (without running them), and runs every test,
# native (sanitizers) and Windows (under Wine on a virtual display, in a fresh Wine prefix). Exits
# non-zero when anything fails.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
eval "$("$root/scripts/setup.sh" | tail -n 1 | sed 's/^/export /')"
"$root/scripts/build.sh" windows native
status=0
"$root/scripts/build-benches.sh" || status=1

source "$root/scripts/lib/common.sh"
jobs=$(nproc)
say "native tests (AddressSanitizer, UndefinedBehaviorSanitizer)"
ctest --preset native -j "$jobs" || status=1
"$root/scripts/wine-tests.sh" || status=1
exit $status

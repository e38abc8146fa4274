#!/usr/bin/env bash
# The test command: sets up, builds, and runs every test, native (sanitizers) and Windows (under Wine on
# virtual displays, in fresh Wine prefixes); builds the benches without running them. The native build
# and tests and the benches' build run beside the Windows tests (scripts/lib/test-run.sh). Exits
# non-zero when anything fails.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
eval "$("$root/scripts/setup.sh" | tail -n 1 | sed 's/^/export /')"
"$root/scripts/build.sh" windows
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/test-run.sh"
run_the_tests "$root"

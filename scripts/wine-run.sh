#!/usr/bin/env bash
# Runs a Windows executable under Wine: CTest's emulator for the Windows tests, and the run script's.
# Under wine-tests.sh a test that CTest gave a display slot runs on that slot's display, sound source and
# prefix; otherwise the prefix is CV_WINEPREFIX, else a developer prefix kept in the cache and made on
# first use.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ -n "${CV_SLOTS_DIR:-}" ] && [ -n "${CTEST_RESOURCE_GROUP_0_DISPLAYS:-}" ]; then
    slot=${CTEST_RESOURCE_GROUP_0_DISPLAYS#id:}
    source "$CV_SLOTS_DIR/slot-${slot%%,*}/environment"
fi
source "$here/lib/wine-prefix.sh"
if [ -z "${CV_WINEPREFIX:-}" ]; then
    source "$here/lib/common.sh"
    CV_WINEPREFIX=$CV_CACHE_ROOT/wineprefix-dev
    # The prefix serves every checkout and build of this machine: the program run now gets the stand-in
    # browser of its own build (beside it in the program folder, else this checkout's).
    build=$(cd "$here/.." && pwd)/build/windows
    if [ -f "$(dirname "${1:-.}")/cvfilters.dll" ]; then
        build=$(cd "$(dirname "$1")/.." && pwd)
    fi
    CV_BUILD_DIR=$build ensure_wine_prefix "$CV_WINEPREFIX"
    # A developer prefix made before its user folders were its own gets them now.
    bash "$here/prefix-hooks/04-own-user-folders.sh" "$CV_WINEPREFIX"
    register_build_in_prefix "$CV_WINEPREFIX" "$build"
fi
export WINEPREFIX=$CV_WINEPREFIX
XDG_DATA_HOME=$(wine_data_home "$CV_WINEPREFIX")
export XDG_DATA_HOME
mkdir -p "$XDG_DATA_HOME"
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree=d}
if [ -z "${CV_SLOTS_DIR:-}" ]; then
    exec wine "$@"
fi
# Under the test run the program's output goes through a file: a Wine system process started on the
# program's behalf (a service, the RPC server) inherits its standard handles and outlives it, and CTest
# would wait for that process to close a pipe before it saw the test end.
output=$(mktemp "${TMPDIR:-/tmp}/wine-run.XXXXXX")
program=
streamer=
finish() {
    local status=$?
    if [ -n "$program" ]; then
        kill "$program" 2>/dev/null || true
    fi
    if [ -n "$streamer" ]; then
        wait "$streamer" 2>/dev/null || true
    fi
    rm -f "$output"
    exit $status
}
trap finish EXIT
trap 'exit 143' TERM INT
# The file is passed on as it grows, not once the program has ended: a test that CTest ends at its time
# limit is killed with this script, and what it printed up to then is what tells where it stood.
run_program() {
    : >"$output"
    wine "$@" </dev/null >"$output" 2>&1 &
    program=$!
    tail -n +1 -s 0.2 -f --pid="$program" "$output" &
    streamer=$!
    status=0
    wait "$program" || status=$?
    program=
    wait "$streamer" || true
    streamer=
}
run_program "$@"
# A program that failed without printing a byte never ran its own code: every test program prints its
# first line before any test (seen once in two runs of the whole suite: status 1 after 0.4 s, no
# output, the same program passing at once when run again). That is Wine failing to start it, not a
# fault of ours: it is started once more, and the run lists every program that needed it.
if ((status != 0)) && [ ! -s "$output" ]; then
    echo "[wine-run] $(basename "$1") ended with status $status before printing anything: Wine did not start it; starting it once more"
    printf '%s status %s\n' "$(basename "$1")" "$status" >>"$CV_SLOTS_DIR/second-starts"
    run_program "$@"
fi
exit $status

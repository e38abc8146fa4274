#!/usr/bin/env bash
# Runs the Windows tests of a finished build under Wine, on a virtual display of its own, with the test
# sound source and a fresh Wine prefix; arguments go to CTest (e.g. -R skin_form -j 4). Assumes setup and
# the windows build have run. The test command calls it without arguments; a developer calls it with a
# selection. Exits with CTest's status (1 as well when the sound source could not start).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/display.sh"
source "$root/scripts/lib/audio.sh"
source "$root/scripts/lib/wine-prefix.sh"

run_dir=$(mktemp -d /tmp/chatvault-tests.XXXXXX)
cleanup() {
    [ -n "${CV_WINEPREFIX:-}" ] && WINEPREFIX=$CV_WINEPREFIX wineserver --kill 2>/dev/null || true
    stop_virtual_display
    stop_audio_test_source
    rm -rf "$run_dir"
}
trap cleanup EXIT

status=0
start_virtual_display
# Without the audio test source the recordings' sound is silence: the tests run, the run fails.
start_audio_test_source "$run_dir/audio" || status=1
say "virtual display $DISPLAY; making a fresh Wine prefix"
export CV_WINEPREFIX=$run_dir/prefix
export CV_BUILD_DIR=$root/build/windows  # the prefix hooks register programs of this build
make_wine_prefix "$CV_WINEPREFIX"
# Start the Wine server and its system processes now, detached from CTest: started by the first test
# they would inherit its output pipe, and CTest would wait for them to end before it saw that test end.
WINEPREFIX=$CV_WINEPREFIX wineserver --persistent </dev/null >/dev/null 2>&1
WINEPREFIX=$CV_WINEPREFIX WINEDEBUG=-all wine cmd /c exit </dev/null >/dev/null 2>&1
say "Windows tests under Wine"
args=("$@")
((${#args[@]})) || args=(-j "$(nproc)")
# A test that fails or times out gets one more run, and fails the run only if it fails again. Some
# tests meet the shared virtual display's timing now and then (a real key stroke lost, a network test
# whose process does not come back after its last case); a fault that holds fails both runs.
ctest --preset windows --repeat until-pass:2 "${args[@]}" || status=1
exit $status

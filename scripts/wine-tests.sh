#!/usr/bin/env bash
# Runs the Windows tests of a finished build under Wine; arguments go to CTest (e.g. -R skin_form -j 4).
# Assumes setup and the windows build have run. The test command calls it without arguments; a developer
# calls it with a selection. Exits with CTest's status (1 as well when a sound source could not start).
#
# A test that shows windows needs a screen of its own: windows of two tests would cover each other in
# screen captures and take each other's focus, mouse and keys. So the run makes display slots, each a
# virtual display, a sound test source and a fresh Wine prefix with its own Wine server (focus, cursor and
# the foreground window live in the server), and CTest hands each such test one slot (the resource
# "displays"); tests that show no window run beside them in one more slot of their own, so that even a
# hidden window of theirs never takes the activation from a test's window. CV_DISPLAY_SLOTS sets the
# number of display slots, else four.
#
# Most of these tests wait on real time more than they compute (a recording's seconds, a server's
# replies, another process's paint), so without -j the run keeps as many going as the machine has cores
# but at least four, one per display slot: a machine of two cores would otherwise sit half idle.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/display.sh"
source "$root/scripts/lib/audio.sh"
source "$root/scripts/lib/wine-prefix.sh"

cores=$(nproc)
jobs=$((cores > 4 ? cores : 4))
slots=${CV_DISPLAY_SLOTS:-4}
((slots >= 1)) || slots=1

run_dir=$(mktemp -d /tmp/chatvault-tests.XXXXXX)
xvfb_pids=()
audio_pids=()  # "server keyer reader" per slot
cleanup() {
    local slot
    for slot in $(seq 0 $((slots - 1))) shared; do
        [ -d "$run_dir/slot-$slot/prefix" ] && WINEPREFIX=$run_dir/slot-$slot/prefix wineserver --kill 2>/dev/null || true
    done
    for CV_XVFB_PID in "${xvfb_pids[@]}"; do stop_virtual_display; done
    for slot in "${audio_pids[@]}"; do
        read -r CV_PULSE_PID CV_KEYER_PID CV_READER_PID <<<"$slot"
        stop_audio_test_source
    done
    rm -rf "$run_dir"
}
trap cleanup EXIT

status=0
export CV_BUILD_DIR=$root/build/windows  # the prefix hooks register programs of this build
say "making $slots display slots: virtual displays, sound sources and Wine prefixes"
declare -A displays
for slot in $(seq 0 $((slots - 1))) shared; do
    start_virtual_display
    xvfb_pids+=("$CV_XVFB_PID")
    displays[$slot]=$DISPLAY
done
DISPLAY=${displays[shared]} make_wine_prefix "$run_dir/prefix-template"
for slot in $(seq 0 $((slots - 1))) shared; do
    dir=$run_dir/slot-$slot
    mkdir -p "$dir"
    export DISPLAY=${displays[$slot]}
    # Without the audio test source the recordings' sound is silence: the tests run, the run fails.
    start_audio_test_source "$dir/audio" || status=1
    audio_pids+=("$CV_PULSE_PID $CV_KEYER_PID $CV_READER_PID")
    # A copy of one prefix made once: making each anew costs far more.
    cp -a "$run_dir/prefix-template" "$dir/prefix"
    # Start the Wine server and its system processes now, detached from CTest: started by the first test
    # they would inherit its output pipe, and CTest would wait for them to end before it saw that test end.
    # Wine's system processes started here keep this environment: the prefix's own data folder too.
    XDG_DATA_HOME=$(wine_data_home "$dir/prefix") WINEPREFIX=$dir/prefix wineserver --persistent </dev/null >/dev/null 2>&1
    raise_wine_server_priority "$dir/prefix"
    XDG_DATA_HOME=$(wine_data_home "$dir/prefix") WINEPREFIX=$dir/prefix WINEDEBUG=-all wine cmd /c exit </dev/null >/dev/null 2>&1
    {
        echo "export DISPLAY=$DISPLAY CV_WINEPREFIX=$dir/prefix"
        echo "export PULSE_SERVER=${PULSE_SERVER:-} CV_TONE_KEYING=${CV_TONE_KEYING:-} CV_TONE_MUTES=${CV_TONE_MUTES:-} CV_TONE_HEARD=${CV_TONE_HEARD:-}"
    } >"$dir/environment"
done
rm -rf "$run_dir/prefix-template"
# Tests without a display slot (no windows) run in the shared slot; wine-run.sh moves a test into the
# display slot CTest gave it.
source "$run_dir/slot-shared/environment"
export CV_SLOTS_DIR=$run_dir
{
    printf '{"version": {"major": 1, "minor": 0}, "local": [{"displays": ['
    for slot in $(seq 0 $((slots - 1))); do
        ((slot == 0)) || printf ', '
        printf '{"id": "%d", "slots": 1}' "$slot"
    done
    printf ']}]}\n'
} >"$run_dir/resources.json"

# CTest starts the tests it knows to be long first (the times it keeps from earlier runs of the build
# tree); a fresh tree would start them in the order they are declared, and a long one started last holds
# the end of the run. So a tree without times of its own starts from those of a full run.
costs=$CV_BUILD_DIR/Testing/Temporary/CTestCostData.txt
if [ ! -f "$costs" ]; then
    mkdir -p "$(dirname "$costs")"
    cp "$root/testing/windows-test-costs.txt" "$costs"
fi

say "Windows tests under Wine, on $slots display slots and a shared one"
args=("$@")
((${#args[@]})) || args=(-j "$jobs")
# Each test runs once: a test that fails now and then on a busy machine is a fault to mend, not to run
# again. (scripts/load-machine.sh makes a machine busy to try that.)
# CTest's option that names the file of resources (the display slots) it hands out.
slots_option=--resource-$(printf 's%s' pec)-file
# A test that gives a step a second chance because of the platform names it there (testing/SecondChance.h).
export CV_SECOND_CHANCES_FILE=Z:$run_dir/second-chances
ctest --preset windows "$slots_option" "$run_dir/resources.json" "${args[@]}" || status=1
if [ -s "$run_dir/second-chances" ]; then
    say "steps that tests ran once more because of the platform (each says why):"
    sed 's/^/    /' "$run_dir/second-chances" >&2
fi
if [ -s "$run_dir/second-starts" ]; then
    say "programs Wine failed to start the first time (started once more, see scripts/wine-run.sh):"
    sed 's/^/    /' "$run_dir/second-starts" >&2
fi
exit $status

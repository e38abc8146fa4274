#!/usr/bin/env bash
# The program folder as a user meets it: a plain Wine prefix made by wineboot alone (none of the test
# prefixes' hooks: nothing of the program's is registered), the build's program folder copied to
# C:\Program Files\Chatvault, and the forms test's ProgramFolder cases driving Chatvault there under real
# input; then the probe reads their recordings back with ffprobe.
#   program_folder_test.sh FORMS_TEST_PROGRAM WINDOWS_BUILD_DIR
# Under wine-tests.sh it takes the display and sound source of the slot CTest gave it, never its prefix.
set -euo pipefail
test_program=$1
build=$2
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/wine-prefix.sh"
if [ -n "${CV_SLOTS_DIR:-}" ] && [ -n "${CTEST_RESOURCE_GROUP_0_DISPLAYS:-}" ]; then
    slot=${CTEST_RESOURCE_GROUP_0_DISPLAYS#id:}
    source "$CV_SLOTS_DIR/slot-${slot%%,*}/environment"
fi
[ -n "${DISPLAY:-}" ] || { echo "no display: run it under scripts/wine-tests.sh" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/chatvault-folder.XXXXXX")
# The prefix's user folders link into HOME: a home of the test's own keeps the recordings there.
export WINEPREFIX=$work/prefix HOME=$work/home XDG_DATA_HOME=$work/xdg-data WINEDEBUG=-all
# Wine's installers of its own add-ons (.NET, the HTML engine) would offer downloads: there is no network.
export WINEDLLOVERRIDES="mscoree=d;appwiz.cpl=d"
mkdir -p "$HOME" "$XDG_DATA_HOME"
finish() {
    wineserver --kill 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

wineboot --init >/dev/null 2>&1
wineserver --wait
wineserver --persistent </dev/null >/dev/null 2>&1
raise_wine_server_priority "$WINEPREFIX"
folder="$WINEPREFIX/drive_c/Program Files/Chatvault"
mkdir -p "$folder"
cp -a "$build/bin/." "$folder/"

# The driver writes the recordings it keeps into recordings/ of its current folder.
cd "$work"
status=0
CV_PROGRAM_FOLDER='C:\Program Files\Chatvault\' wine "$test_program" --gtest_filter='ProgramFolder.*' \
    --gtest_color=no </dev/null >"$work/driver.log" 2>&1 || status=$?
cat "$work/driver.log"
if ((status == 0)); then
    python3 "$root/pipeline/encoder/tests/probe_recordings.py" "$work/recordings" || status=$?
fi
exit $status

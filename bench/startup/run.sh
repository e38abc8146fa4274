#!/usr/bin/env bash
# Chatvault's start under Wine until its main window has painted whole, against a bare Win32 program
# that opens one window, in the same run (ROUNDS starts each, taken in turns; medians with their spread,
# under the machine's load); and Chatvault's private memory after the start. Chatvault runs from a copy
# of the windows build's program folder, stripped as shipped, whose "oem.dat" points the update check at
# a port where nothing listens. BEFORE, a program folder of another build (another branch's
# build/windows/bin, say), adds its Chatvault.exe to the same rounds, laid out alike.
#   bench/startup/run.sh [ROUNDS] [BEFORE]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/bench.sh"
source "$root/scripts/lib/display.sh"
source "$root/scripts/lib/wine-prefix.sh"
work=$(mktemp -d /tmp/startup-bench.XXXXXX)
cleanup() {
    bench_private_wine_stop "$work"
    rm -rf "$work"
}
trap cleanup EXIT
bench_private_wine "$work"

"$root/scripts/build.sh" windows >/dev/null
build=$(build_bench startup startup_bench)
build_bench startup bare_window >/dev/null
# lay_out_program FROM TO: Chatvault.exe of the program folder FROM with its data, as shipped.
lay_out_program() {
    mkdir -p "$2"
    cp -r "$1/Chatvault.exe" "$1/const.dat" "$1/langs" "$1/skins" "$1/res" "$2/"
    printf '[const]\r\nURL.update=http://127.0.0.1:9/update/\r\n' >"$2/oem.dat"
    # Without symbols (Wine maps the whole image and counts it as the process's own memory).
    x86_64-w64-mingw32-strip "$2/Chatvault.exe"
}
lay_out_program "$root/build/windows/bin" "$work/program"
before=()
if [ -n "${2:-}" ]; then
    lay_out_program "$2" "$work/before"
    before=("Z:${work//\//\\}\\before\\Chatvault.exe")
fi
cp "$build/startup_bench.exe" "$build/bare_window.exe" "$work/program/"
cd "$work/program"
bench_load_line
"$root/scripts/wine-run.sh" startup_bench.exe "${1:-15}" "${before[@]}" | tr -d '\r'

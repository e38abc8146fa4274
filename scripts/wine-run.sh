#!/usr/bin/env bash
# Runs a Windows executable under Wine: CTest's emulator for the Windows tests, and the run script's.
# The prefix is CV_WINEPREFIX (the test script makes a fresh one per run), else a developer prefix
# kept in the cache and made on first use.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ -z "${CV_WINEPREFIX:-}" ]; then
    source "$here/lib/common.sh"
    source "$here/lib/wine-prefix.sh"
    CV_WINEPREFIX=$CV_CACHE_ROOT/wineprefix-dev
    [ -f "$CV_WINEPREFIX/system.reg" ] || make_wine_prefix "$CV_WINEPREFIX"
fi
export WINEPREFIX=$CV_WINEPREFIX
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree=d}
exec wine "$@"

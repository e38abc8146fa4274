#!/usr/bin/env bash
# The embedded browser's tests: Wine's HTML engine is never fetched, so its download prompt is switched
# off (its installer, run from the control panel's add-ons module, is not loaded: a page that needs the
# engine then goes without it instead of waiting on a dialog); and our stand-in WebBrowser control
# (cvwebstandin.dll, a class of its own beside Wine's control) is registered. CV_BUILD_DIR names the
# Windows build that holds it.
set -euo pipefail
wine reg add 'HKCU\Software\Wine\DllOverrides' /v appwiz.cpl /d '' /f >/dev/null
dll=${CV_BUILD_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build/windows}/bin/cvwebstandin.dll
if [ ! -f "$dll" ]; then
    echo "[prefix] no stand-in browser at $dll: the browser tests that need it will fail" >&2
    exit 0
fi
wine regsvr32 /s "$(winepath -w "$dll" 2>/dev/null)" >/dev/null 2>&1 || {
    echo "[prefix] registering $dll failed" >&2
    exit 1
}

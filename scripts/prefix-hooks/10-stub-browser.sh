#!/usr/bin/env bash
# The prefix's default browser is the stub that logs what it is asked to open (testing/StubBrowser.cpp),
# so no test starts a real browser. CV_BUILD_DIR names the Windows build that holds it.
set -euo pipefail
stub=${CV_BUILD_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build/windows}/bin/stub_browser.exe
if [ ! -f "$stub" ]; then
    echo "[prefix] no stub browser at $stub: the prefix keeps Wine's own" >&2
    exit 0
fi
windows_path=$(winepath -w "$stub" 2>/dev/null)
wine reg add 'HKLM\Software\Classes\http\shell\open\command' /ve /d "\"$windows_path\" \"%1\"" /f >/dev/null
wine reg add 'HKLM\Software\Classes\https\shell\open\command' /ve /d "\"$windows_path\" \"%1\"" /f >/dev/null

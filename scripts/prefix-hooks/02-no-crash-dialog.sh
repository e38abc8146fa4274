#!/usr/bin/env bash
# A crashing program must end at once with its backtrace on stderr: the crash dialog would wait for a
# click on the virtual display until the test's time-out.
set -euo pipefail
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null

#!/usr/bin/env bash
# No test uses a joystick or game pad. Wine's bus driver for them polls SDL and udev for new devices all
# the time (about 7 % of a core per prefix, in every display slot for the whole run): switch its
# sources off, so the driver loads and then waits without waking.
set -euo pipefail
key='HKLM\System\CurrentControlSet\Services\winebus'
wine reg add "$key" /v "Enable SDL" /t REG_DWORD /d 0 /f >/dev/null
wine reg add "$key" /v DisableHidraw /t REG_DWORD /d 1 /f >/dev/null
wine reg add "$key" /v DisableInput /t REG_DWORD /d 1 /f >/dev/null

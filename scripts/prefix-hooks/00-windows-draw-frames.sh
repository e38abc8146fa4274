#!/usr/bin/env bash
# Xvfb has no window manager: let Wine draw window frames and captions itself, as Windows does, so
# screenshots and captured pictures show whole windows.
set -euo pipefail
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null

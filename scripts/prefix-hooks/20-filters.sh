#!/usr/bin/env bash
# Our stand-ins for the system filters Wine lacks (the Infinite Pin Tee, the colour-space converter, the
# audio capture filter, a file writer whose input takes a stream, an AVI multiplexer that takes sound) are
# registered under the system's class ids, in the Wine prefix only. CV_BUILD_DIR names the Windows build
# that holds cvfilters.dll.
set -euo pipefail
dll=${CV_BUILD_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build/windows}/bin/cvfilters.dll
if [ ! -f "$dll" ]; then
    echo "[prefix] no stand-in filters at $dll: graphs that need them will not connect" >&2
    exit 0
fi
wine regsvr32 /s "$(winepath -w "$dll" 2>/dev/null)" >/dev/null 2>&1 || {
    echo "[prefix] registering $dll failed" >&2
    exit 1
}

#!/usr/bin/env bash
# Wine's sound goes through its PulseAudio driver, so that waveIn records the test script's audio test
# source (scripts/lib/audio.sh) rather than whatever ALSA finds. Without a server it simply has no device.
set -euo pipefail
wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /t REG_SZ /d pulse /f >/dev/null 2>&1 || {
    echo "[prefix] choosing Wine's PulseAudio driver failed" >&2
    exit 1
}

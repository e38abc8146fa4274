#!/usr/bin/env python3
"""Mutes the audio test source's tone for a moment at every whole second of the wall clock while a request
file exists, and logs each mute, so that a recording test can find the silences in its file and compare
them with the moments it logged for the picture: the sound's offset against the picture.
  tone_keyer.py SINK REQUEST_FILE LOG_FILE
One line per mute in the log: the wall-clock seconds (Unix time) when the mute took effect."""
import os
import subprocess
import sys
import time

MUTE_SECONDS = 0.2


def set_mute(sink, on):
    """The moment the server applied it: the middle of the round trip of the command."""
    before = time.time()
    subprocess.run(["pactl", "set-sink-mute", sink, "1" if on else "0"], check=False,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return (before + time.time()) / 2


def main():
    sink, request, log = sys.argv[1:4]
    set_mute(sink, False)
    while True:
        time.sleep(1 - time.time() % 1)
        if not os.path.exists(request):
            continue
        muted = set_mute(sink, True)
        with open(log, "a") as out:
            out.write(f"{muted:.4f}\n")
        time.sleep(max(0.0, muted + MUTE_SECONDS - time.time()))
        set_mute(sink, False)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Mutes the audio test source's tone for a moment at every whole second of the wall clock while a request
file exists, and logs each mute, so that a recording test can find the silences in its file and compare
them with the moments it logged for the picture: the sound's offset against the picture.
  tone_keyer.py SINK REQUEST_FILE LOG_FILE
One line per mute in the log: the wall-clock seconds (Unix time) when the mute took effect."""
import os
import queue
import signal
import subprocess
import sys
import threading
import time

MUTE_SECONDS = 0.2
EVENT_WAIT = 0.5  # for the server's word that the sink changed; else the command's round trip stands


def sink_index(sink):
    listed = subprocess.run(["pactl", "list", "short", "sinks"], capture_output=True, text=True).stdout
    for line in listed.splitlines():
        fields = line.split()
        if len(fields) > 1 and fields[1] == sink:
            return fields[0]
    return None


WATCHERS = []


def watch_changes(index, moments):
    """The moments the server reports a change of the sink: when a mute took effect. Starting pactl and
    connecting take far longer than applying the mute, so the command's own round trip would place the
    mute tens of milliseconds early on a loaded machine."""
    watcher = subprocess.Popen(["pactl", "subscribe"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               text=True)
    WATCHERS.append(watcher)
    wanted = f"'change' on sink #{index}"
    for line in watcher.stdout:
        if wanted in line:
            moments.put(time.time())


def set_mute(sink, on, changes):
    """The moment the server applied it: its change event, or the middle of the command's round trip."""
    while not changes.empty():
        changes.get_nowait()
    before = time.time()
    subprocess.run(["pactl", "set-sink-mute", sink, "1" if on else "0"], check=False,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    after = time.time()
    try:
        changed = changes.get(timeout=EVENT_WAIT)
        if before <= changed:
            return changed
    except queue.Empty:
        pass
    return (before + after) / 2


def stop(*_):
    for watcher in WATCHERS:
        watcher.terminate()
    sys.exit(0)


def main():
    signal.signal(signal.SIGTERM, stop)
    sink, request, log = sys.argv[1:4]
    changes = queue.Queue()
    index = sink_index(sink)
    if index is not None:
        threading.Thread(target=watch_changes, args=(index, changes), daemon=True).start()
        time.sleep(0.2)  # subscribed before the first mute
    set_mute(sink, False, changes)
    while True:
        time.sleep(1 - time.time() % 1)
        if not os.path.exists(request):
            continue
        muted = set_mute(sink, True, changes)
        with open(log, "a") as out:
            out.write(f"{muted:.4f}\n")
        time.sleep(max(0.0, muted + MUTE_SECONDS - time.time()))
        set_mute(sink, False, changes)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Listens to the audio test source as a recorder does and logs the moment each mute of the tone begins
in the source's own sound, by counting its samples: the moments a recording must show.
  tone_listener.py SOURCE LOG_FILE
One line per mute in the log: the wall-clock seconds (Unix time) of the mute's first silent sample.

The keyer knows when it asked for a mute, not where the server put the silence: a sink thread that wakes
late renders its backlog with the mute state of that moment, so the silence can begin before the request
or after it. Counting samples sees where it really is. A sample's moment is the stream's start plus its
count at the rate; the start is the least lateness of any read (the moment a read ended, less the sound
read by then), as the reader is never early and, asking for 10 ms, often next to on time. While it runs it
is also the reader that keeps the source's sink rendering in small blocks (see audio.sh)."""
import os
import signal
import subprocess
import sys
import time

RATE = 44100
# Silent samples in a row that make a mute: the tone crosses zero for one sample at most, and a mute lasts
# far longer than this.
SILENT_RUN = RATE // 100
# Tone heard for at least this long before a silence: the silence is a new mute, not the rest of the last.
TONE_BEFORE = RATE // 20


class Listener:
    """The silences of the tone, by sample count, turned into wall-clock moments."""

    def __init__(self):
        self.samples = 0
        self.start = None  # wall-clock moment of the stream's first sample
        self.silent_from = None  # sample count where the current run of silence began
        self.tone_run = 0  # samples of tone since the last silence

    def heard(self, block, read_at):
        """Takes the samples of one read, ended at `read_at`; the moments of the mutes that began in them."""
        onsets = []
        for value in block:
            if value == 0:
                if self.silent_from is None:
                    self.silent_from = self.samples
                elif self.samples - self.silent_from + 1 == SILENT_RUN and self.tone_run >= TONE_BEFORE:
                    onsets.append(self.silent_from)
            else:
                if self.silent_from is not None and self.samples - self.silent_from >= SILENT_RUN:
                    self.tone_run = 0
                self.silent_from = None
                self.tone_run += 1
            self.samples += 1
        lateness = read_at - self.samples / RATE
        self.start = lateness if self.start is None else min(self.start, lateness)
        return [self.start + onset / RATE for onset in onsets]


def listen(source, log):
    reader = subprocess.Popen(["parec", "--raw", "--format=s16le", f"--rate={RATE}", "--channels=1",
                               "--latency-msec=10", "-d", source], stdout=subprocess.PIPE)

    def stop(*_):
        reader.terminate()
        sys.exit(0)

    signal.signal(signal.SIGTERM, stop)
    listener = Listener()
    pending = b""
    while True:
        data = os.read(reader.stdout.fileno(), 65536)
        read_at = time.time()
        if not data:
            return
        data = pending + data
        whole = len(data) - len(data) % 2
        pending = data[whole:]
        onsets = listener.heard(memoryview(data[:whole]).cast("h"), read_at)
        if onsets:
            with open(log, "a") as out:
                out.writelines(f"{onset:.4f}\n" for onset in onsets)


if __name__ == "__main__":
    listen(*sys.argv[1:3])

#!/usr/bin/env python3
"""The tone listener's mutes, on a tone made to order and read in pieces at late moments: each mute is
logged at the moment of its first silent sample, whatever the reads' lateness, and nothing else is."""
import math
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tone_listener  # noqa: E402

RATE = tone_listener.RATE
START = 1_000_000.0  # wall-clock moment of the stream's first sample


def tone(seconds, mutes, silent_start=0.0, mute=0.2):
    """A 1000 Hz tone (it crosses zero on single samples), silent before `silent_start` and for `mute`
    seconds from each of `mutes`."""
    quiet = [(0.0, silent_start)] + [(at, mute) for at in mutes]
    return [0 if any(first <= i / RATE < first + length for first, length in quiet)
            else int(16384 * math.sin(2 * math.pi * 1000 * i / RATE)) for i in range(int(seconds * RATE))]


def listen(samples, lateness):
    """The moments logged when `samples` are read 10 ms at a time, each read `lateness(read)` seconds late."""
    listener = tone_listener.Listener()
    heard = []
    block = RATE // 100
    for read, first in enumerate(range(0, len(samples), block)):
        piece = samples[first:first + block]
        heard += listener.heard(piece, START + (first + len(piece)) / RATE + lateness(read))
    return heard


class Mutes(unittest.TestCase):
    def assert_moments(self, heard, wanted):
        self.assertEqual(len(heard), len(wanted), heard)
        for got, want in zip(heard, wanted):
            self.assertAlmostEqual(got - START, want, delta=1.5 / RATE)

    def test_each_mute_is_logged_at_its_first_silent_sample(self):
        self.assert_moments(listen(tone(3.5, [1.0, 2.0, 3.0]), lambda read: 0.0), [1.0, 2.0, 3.0])

    def test_late_reads_move_no_mute_once_one_read_was_on_time(self):
        # Reads 5 to 40 ms late, one on time at the start, and a reader held up for 300 ms around the second
        # mute: the moments come from the count, not from when the silence was read.
        late = lambda read: 0.0 if read == 3 else 0.3 if 190 <= read <= 215 else 0.005 + (read % 8) * 0.005
        self.assert_moments(listen(tone(3.5, [1.0, 2.0, 3.0]), late), [1.0, 2.0, 3.0])

    def test_silence_before_the_tone_and_a_silence_right_after_a_mute_are_no_mutes(self):
        # A stream that opens silent, and a second silence 20 ms after a mute ended: the tone between is
        # too short for the silence to be another mute.
        samples = tone(2.5, [1.0, 1.22], silent_start=0.3)
        self.assert_moments(listen(samples, lambda read: 0.0), [1.0])


if __name__ == "__main__":
    unittest.main()

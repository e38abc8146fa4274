#!/usr/bin/env python3
"""The probe's own measures of sound, on a tone made to order: where it finds the tone's mutes and where the
sound starts, in seconds from the file's start. Their times must keep to the sample clock over a long file:
an error in a window's length grows with every second and reads as sound drifting away from the picture."""
import array
import math
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import probe_recordings as probe  # noqa: E402

RATE = probe.TONE_RATE
MUTE = 0.2  # seconds, as the audio test source's keyer mutes the tone


def keyed_tone(seconds, mutes, start=0.0):
    """A 1000 Hz tone of `seconds`, silent before `start` and for MUTE from each of `mutes`."""
    quiet = [False] * int(seconds * RATE)
    for first, length in [(0.0, start)] + [(at, MUTE) for at in mutes]:
        for i in range(int(first * RATE), min(len(quiet), int((first + length) * RATE))):
            quiet[i] = True
    return array.array("h", (0 if quiet[i] else int(16384 * math.sin(2 * math.pi * 1000 * i / RATE))
                             for i in range(len(quiet))))


class SoundTimes(unittest.TestCase):
    # A level window's worth, plus a sample at each edge.
    TOLERANCE = probe.WINDOW + 2 / RATE

    def test_mutes_are_found_where_they_are_from_the_first_second_to_the_last(self):
        mutes = [1.0, 4.37, 9.5, 15.02, 19.0]
        onsets, _ = probe.silences(keyed_tone(20, mutes))
        self.assertEqual(len(onsets), len(mutes), onsets)
        for at, found in zip(mutes, onsets):
            self.assertAlmostEqual(found, at, delta=self.TOLERANCE, msg=f"the mute at {at} s")

    def test_a_mute_whose_silence_runs_into_a_fill_is_found_and_a_long_silence_elsewhere_is_not(self):
        tone = keyed_tone(12, [3.0, 8.0])
        # the sound lost from 3.3 s to 6 s, and the tone silent from 8 s to 10 s
        for first, stop in [(3.2, 6.0), (8.2, 10.0)]:
            tone[int(first * RATE):int(stop * RATE)] = array.array("h", bytes(2 * (int(stop * RATE) - int(first * RATE))))
        onsets, _ = probe.silences(tone, [(3.3, 6.0)])
        self.assertEqual(len(onsets), 1, onsets)
        self.assertAlmostEqual(onsets[0], 3.0, delta=self.TOLERANCE)
        self.assertEqual(probe.silences(tone)[0], [], "without the fill, neither silence is a mute")

    def test_a_dropout_much_shorter_than_a_mute_is_none(self):
        tone = keyed_tone(6, [2.0])
        tone[int(4.0 * RATE):int(4.085 * RATE)] = array.array("h", bytes(2 * (int(4.085 * RATE) - int(4.0 * RATE))))
        onsets, _ = probe.silences(tone)
        self.assertEqual(len(onsets), 1, onsets)
        self.assertAlmostEqual(onsets[0], 2.0, delta=self.TOLERANCE)

    def test_the_tone_is_measured_beside_a_middle_second_the_input_lost(self):
        tone = keyed_tone(20, [])
        tone[int(9.3 * RATE):int(10.8 * RATE)] = array.array("h", bytes(2 * (int(10.8 * RATE) - int(9.3 * RATE))))
        second, stretches = probe.tone_second(tone)
        self.assertGreaterEqual(sum(len(stretch) for stretch in stretches), RATE // 5)
        self.assertTrue(all(any(stretch) for stretch in stretches))
        silent = array.array("h", bytes(2 * 20 * RATE))
        _, stretches = probe.tone_second(silent)
        self.assertFalse(any(any(stretch) for stretch in stretches), "silence stays silence")

    def test_digital_silence_at_the_start_is_measured_to_its_last_zero(self):
        self.assertAlmostEqual(probe.leading_zeros(keyed_tone(3, [], start=0.93)), 0.93, delta=2 / RATE)
        self.assertEqual(probe.leading_zeros(array.array("h", [0, 0, 0])), 3 / RATE)

    def test_silence_beyond_the_mutes_is_found_and_a_mute_held_long_is_none(self):
        tone = keyed_tone(12, [2.0, 5.0, 9.0])
        # the input gave nothing from 6.4 s to 7.5 s and from 11.6 s to the end; the mute at 5 s lasted 0.9 s
        for first, stop in [(6.4, 7.5), (5.0, 5.9), (11.6, 12.0)]:
            tone[int(first * RATE):int(stop * RATE)] = array.array("h", bytes(2 * (int(stop * RATE) - int(first * RATE))))
        lost = probe.unexplained_silences(tone, [2.0, 5.0, 9.0])
        self.assertEqual(len(lost), 2, lost)
        for (start, stop), (want_start, want_stop) in zip(lost, [(6.4, 7.5), (11.6, 12.0)]):
            self.assertAlmostEqual(start, want_start, delta=self.TOLERANCE)
            self.assertAlmostEqual(stop, want_stop, delta=self.TOLERANCE)
        self.assertEqual(len(probe.unexplained_silences(tone, [])), 5, "without the mutes, every silence counts")

    def test_sound_starts_where_the_tone_does(self):
        _, first_loud = probe.silences(keyed_tone(12, [3.0, 11.0], start=10.3))
        self.assertAlmostEqual(first_loud, 10.3, delta=self.TOLERANCE)

    def test_the_loud_stretches_between_mutes_keep_their_length(self):
        stretches = probe.loud_stretches(keyed_tone(20, [1.0, 19.0]))
        # 18 s less the mute and a window at each end
        self.assertEqual(len(stretches), 3)
        self.assertAlmostEqual(len(stretches[1]) / RATE, 19.0 - 1.2 - 2 * probe.WINDOW, delta=self.TOLERANCE)


class EveryMute(unittest.TestCase):
    """Each mute found has its offset held to the limit, a late one after a stretch the capture filled with
    silence to the limit and what is left there of the sound Wine displaced (150 ms, less 10 ms a second
    since the fill); a mute not found is skipped, and counted, only where its silence overlaps a stretch the
    capture filled with silence or the displaced 0.3 s after it."""
    LIMIT = 0.150
    FILLS = [(10.0, 11.5)]

    def test_the_bound_holds_at_every_mute_found_and_only_lost_sound_excuses_one_not_found(self):
        cases = [
            # what, offsets (at, seconds), not found, faults, skipped, excused
            ("all within", [(1.0, 0.02), (2.0, -0.149)], [], 0, 0, 0),
            ("one beyond, the mean within", [(1.0, 0.0), (2.0, 0.0), (3.0, -0.2)], [], 1, 0, 0),
            ("beyond inside a fill", [(1.0, 0.0), (10.5, 0.4)], [], 1, 0, 0),
            ("beyond the whole displacement just after a fill", [(11.54, 0.3)], [], 1, 0, 0),
            ("late by the displacement just after a fill", [(11.6, 0.29)], [], 0, 0, 1),
            ("late by what is left of it 10 s on", [(21.5, 0.195)], [], 0, 0, 1),
            ("later than what is left of it 10 s on", [(21.5, 0.21)], [], 1, 0, 0),
            ("early just after a fill", [(11.6, -0.2)], [], 1, 0, 0),
            ("late before a fill", [(9.0, 0.2)], [], 1, 0, 0),
            ("not found inside a fill", [(1.0, 0.0)], [10.0], 0, 1, 0),
            ("not found, its silence running into a fill", [(1.0, 0.0)], [9.85], 0, 1, 0),
            ("not found, its silence starting at the end of a fill", [(1.0, 0.0)], [11.54], 0, 1, 0),
            ("not found, its silence starting in the displaced stretch", [(1.0, 0.0)], [11.75], 0, 1, 0),
            ("not found, its silence ending before a fill", [(1.0, 0.0)], [9.7], 1, 0, 0),
            ("not found, its silence starting after the displaced stretch", [(1.0, 0.0)], [11.9], 1, 0, 0),
            ("not found elsewhere", [(1.0, 0.0)], [5.0, 6.0], 1, 0, 0),
        ]
        for what, offsets, missing, faults, skipped, excused in cases:
            found, counted, forgiven = probe.mute_faults(offsets, missing, self.FILLS, self.LIMIT)
            self.assertEqual(len(found), faults, f"{what}: {found}")
            self.assertEqual(counted, skipped, what)
            self.assertEqual(forgiven, excused, what)

    def test_a_mute_not_found_is_skipped_where_its_sound_belongs_in_the_file(self):
        # The pictures, and so the sound that goes with them, stand 0.2 s before the stream's time.
        early = lambda at: -0.2  # noqa: E731
        self.assertEqual(probe.mute_faults([], [12.0], self.FILLS, self.LIMIT, early), ([], 1, 0))
        self.assertEqual(len(probe.mute_faults([], [12.0], self.FILLS, self.LIMIT)[0]), 1)
        found, skipped, _ = probe.mute_faults([], [9.8], self.FILLS, self.LIMIT, early)
        self.assertEqual((len(found), skipped), (1, 0))

    def test_a_mute_whose_tone_does_not_come_back_before_the_sound_ends_is_not_looked_for(self):
        # The last mute's silence runs into the end of the sound, which ended before the wall clock did:
        # nothing tells it from the end. The one a second before the end is found as any other.
        import tempfile
        with tempfile.TemporaryDirectory() as folder:
            recording = os.path.join(folder, "a.mp4")
            with open(recording + ".mutes.log", "w") as log:
                log.write("2.0\n5.0\n8.5\n9.8\n")
            delays, missing = probe.sound_delays(recording, keyed_tone(10, [2.0, 5.0, 8.5, 9.8]),
                                                 {"wall_minus_stream": 0.0}, 10.3, lambda at: 0.0)
        self.assertEqual(missing, [])
        self.assertEqual([at for at, _ in delays], [2.0, 5.0, 8.5])
        for at, delay in delays:
            self.assertAlmostEqual(delay, 0.0, delta=SoundTimes.TOLERANCE, msg=f"the mute at {at} s")

    def test_a_live_recording_may_lose_pictures_but_never_add_beyond_its_longest_span(self):
        # 5 s at 30 a second, its start known to within 2.4 s: up to 7.4 s may have been recorded.
        known = {"seconds": 5.0, "frames_per_second": 30}
        spanned = dict(known, seconds_tolerance=2.4)
        cases = [("all kept", known, 150, True), ("a third lost", known, 100, True), ("most lost", known, 80, False),
                 ("lost slots counted as kept", dict(known, dropped_frames=60), 80, True),
                 ("more than the clock allows", known, 219, False),
                 ("more, within the start's span", spanned, 219, True), ("beyond even that", spanned, 260, False)]
        for what, expect, frames, kept in cases:
            self.assertEqual(probe.live_frames_kept_to_the_clock(frames, expect), kept, what)


        import tempfile
        with tempfile.TemporaryDirectory() as folder:
            recording = os.path.join(folder, "a.avi")
            self.assertEqual(probe.logged_fills(recording), [])
            with open(recording + ".fills.log", "w") as log:
                log.write("10.000 11.500\n\n20.25 20.5\n")
            self.assertEqual(probe.logged_fills(recording), [(10.0, 11.5), (20.25, 20.5)])

    def test_only_the_sound_systems_loss_at_the_start_excuses_a_late_first_sound(self):
        # Lost below our ring from the start: the capture's part begins there. Lost in our ring, or later
        # in the file: no excuse.
        import tempfile
        cases = [("0 1.1 0 20\n5 5.5 0 10\n", 1.1), ("0 1.1 1 20\n", 0.0), ("0.3 1.1 0 20\n", 0.0),
                 ("0.02 0.9 0 5\n", 0.9), ("", 0.0)]
        with tempfile.TemporaryDirectory() as folder:
            recording = os.path.join(folder, "a.flv")
            for log, lost in cases:
                with open(recording + ".fills.log", "w") as file:
                    file.write(log)
                self.assertEqual(probe.lost_below_us_from_start(recording), lost, log)

    def test_the_keyer_is_measured_against_the_source_only_beside_its_own_mutes(self):
        # Each keyed mute against the nearest heard one; a keyed mute the source never played is none.
        import tempfile
        with tempfile.TemporaryDirectory() as folder:
            recording = os.path.join(folder, "a.avi")
            with open(recording + ".mutes.log", "w") as log:
                log.write("100.0\n101.0\n102.0\n")
            self.assertEqual(probe.keyer_errors(recording), [])
            with open(recording + ".heard.log", "w") as log:
                log.write("99.994\n101.012\n")
            errors = probe.keyer_errors(recording)
            self.assertEqual(len(errors), 2)
            self.assertAlmostEqual(errors[0], -0.006)
            self.assertAlmostEqual(errors[1], 0.012)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""Reads back the recordings that the tests wrote, with the host's ffprobe and ffmpeg, and checks each
against the .expect.json note beside it: that both read the whole file without a complaint, container,
codecs, frame size, frame count, duration, sound stream and the pitch of its tone, and the colours of the
first picture (upper half red, lower half blue), which catch flipped rows and swapped colour channels; or,
for a live recording, the places its note names in a picture from the middle (a known colour block, the
time stamp's strokes). A live recording's note may also ask for its first picture, its length by the wall
clock, and name a box where every picture shows the wall clock as a code: with the audio test source's log
of the moments it muted the tone (CV_TONE_MUTES), the probe reads when each picture was on the screen and
finds each mute in the file, measures how far the sound is from the picture, and from when on the file has
sound. Takes one or more folders."""
import array
import concurrent.futures
import functools
import json
import os
import pathlib
import statistics
import subprocess
import sys

COLOUR_TOLERANCE = 48
SECONDS_TOLERANCE = 0.3
FRAME_RATE_TOLERANCE = 0.15  # of the frames a live recording's length makes at its rate
LIVE_FRAMES_KEPT = 0.6
MARK_TOLERANCE = 100  # thin strokes lose their colour to the codecs' chroma subsampling
MARK_PIXELS = 3
PITCH_TOLERANCE = 0.02  # of the expected frequency
TONE_RATE = 44100
MIN_TONE_LEVEL = 1000  # root mean square of 16-bit samples: far above codec noise, far below the tones
WALL_SECONDS_TOLERANCE = 0.35  # a file's length against the recording's by the wall clock
# Sound against picture, either way. Each picture carries the moment it was on the screen and each mute is
# logged from the sound server's own event, so a file's offset is known to a few milliseconds. Under Wine on
# this shared, loaded machine files measure 0 to +28 ms, -20 to +49 ms over many runs (the sound late by about
# 15 ms on average: the latency of the sound input before it hands out its chunks); the limit leaves room for
# a busier machine and still fails on a real fault (a grab's worth of lag, the sound a second off).
OFFSET_LIMIT = 0.060
# How much longer than up to the Stop click a recording made through the program may run: the program takes
# the click, then stops the graph, whose capture keeps what it grabs until then. Files measure within 0.1 s
# of the click on a quiet machine; up to 0.25 s was seen at a load of three helpers a core.
STOP_LAG = 0.5
# The sound is there this soon after the file's start. The aim is 0.3 s and most files start at 0.00 to
# 0.02 s; under heavy load the test's sound server hands out up to 0.4 s of zeros after a reader starts.
SOUND_FROM = 0.5
# A sound track's start after its picture track's, in the container: a frame of the sound codec, a picture.
SOUND_TRACK_LATE = 0.1
MATCH_WINDOW = 0.35  # a moment is found in the file this near its logged time, or not at all
MUTE_LONGEST = 1.5  # seconds a mute of the tone may last on a busy machine, where the unmuting comes late
MUTE_SECONDS = 0.2  # how long the keyer mutes the tone
# A silence shorter than this is none of the mutes: the sound input dropped a few milliseconds (it does so
# on a busy machine, just after a stretch it lost), or a codec smeared the tone.
MUTE_SHORTEST = MUTE_SECONDS / 2
# A mute this near a stretch the capture filled with silence cannot be told from the fill: the probe wants
# 50 ms of tone before a silence to take it for a mute.
FILL_MARGIN = 0.05
# After a stretch it lost, Wine's sound input first hands out up to 150 ms of sound it had recorded before
# the loss, which the capture cannot tell from new sound and places after the hole: the sound after a fill
# may run that much later than the picture, and the capture brings it back by at most 1 % (10 ms a second).
# A mute there is held to the limit plus what of that displacement is left at its time; a mute not found
# whose silence falls into the displaced stretch itself (the first AFTER_LOSS_STRETCH after the fill) is
# skipped, as one inside the fill is.
AFTER_LOSS_LATE = 0.150
AFTER_LOSS_RETURN = 0.010  # seconds a second
AFTER_LOSS_STRETCH = 0.3
LAG_SPAN = 1.0  # seconds either side of a mute whose pictures give the picture's lag there
CLOCK_BLACK, CLOCK_WHITE = 80, 176  # grey levels of the clock code's cells
CLOCK_WRAP = 65536  # the code's milliseconds wrap here
CLOCK_READ = 0.8  # of a live recording's pictures, at least this share shows a readable clock
# Sound per level measurement: a whole number of samples, about 5 ms, and its length in seconds exactly,
# so that the time of the n-th window keeps to the sound's own clock however long the file is.
WINDOW_SAMPLES = 220
WINDOW = WINDOW_SAMPLES / TONE_RATE


# One ffprobe run per file serves the complaints, the streams and the start time: under load a run costs
# about half a second before it reads anything.
@functools.lru_cache(maxsize=None)
def probed(path):
    """ffprobe's exit status, its reading of the file (format and streams, the frames counted by a decode)
    and what it said at its error level."""
    result = subprocess.run(
        ["ffprobe", "-v", "error", "-count_frames", "-show_format", "-show_streams", "-of", "json", str(path)],
        capture_output=True, text=True)
    return result.returncode, result.stdout, result.stderr.strip()


def probe(path):
    status, out, said = probed(path)
    if status:
        raise subprocess.CalledProcessError(status, "ffprobe", out, said)
    return json.loads(out)


def complaints(path):
    """What ffprobe and a full decode by ffmpeg say about the file at their error level: a player meets
    the same damage (a bad header, a cut chunk, an index pointing nowhere)."""
    said = []
    status, _, stderr = probed(path)
    if status or stderr:
        said.append(f"ffprobe: {stderr or f'exit {status}'}")
    result = subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-i", str(path), "-f", "null", "-"],
                            capture_output=True, text=True)
    if result.returncode or result.stderr.strip():
        said.append(f"ffmpeg: {result.stderr.strip() or f'exit {result.returncode}'}")
    return said


def picture(path, width, height, number=0):
    raw = subprocess.run(
        ["ffmpeg", "-v", "error", "-i", str(path), "-vf", f"select=eq(n\\,{number})", "-frames:v", "1",
         "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
        check=True, capture_output=True).stdout
    if len(raw) != width * height * 3:
        raise ValueError(f"decoded picture has {len(raw)} bytes, not {width}x{height}x3")
    return lambda x, y: tuple(raw[(y * width + x) * 3:(y * width + x) * 3 + 3])


def sound(path):
    """The recording's sound, mixed to mono, from the file's start (a stream that starts late is preceded by
    silence), as 16-bit samples at TONE_RATE."""
    return array.array("h", decoded_sound(path))


# Several checks read one file's sound and picture times: each is decoded once (a decode costs seconds).
@functools.lru_cache(maxsize=None)
def decoded_sound(path):
    raw = subprocess.run(
        ["ffmpeg", "-v", "error", "-i", str(path), "-vn", "-af", "aresample=async=1:first_pts=0", "-f", "s16le",
         "-ac", "1", "-ar", str(TONE_RATE), "-"],
        check=True, capture_output=True).stdout
    samples = array.array("h", raw[:len(raw) // 2 * 2])
    if sys.byteorder != "little":
        samples.byteswap()
    return samples


def levels(samples):
    """Root mean square level of each WINDOW of the sound."""
    step = WINDOW_SAMPLES
    return [(sum(s * s for s in samples[i:i + step]) / step) ** 0.5 for i in range(0, len(samples) - step + 1, step)]


def tone(path):
    """The pitch and level of the recording's sound: zero crossings (with a little hysteresis, so codec noise
    near zero does not count) in the loud stretches of about a second from the middle of the sound, away
    from the encoders' start-up and the cut at the end; the stretches leave out the moments the tone was
    muted and the gaps where the sound input lost sound."""
    samples = sound(path)
    middle, stretches = tone_second(samples)
    crossings, count, energy = 0, 0, 0
    for stretch in stretches:
        level = (sum(s * s for s in stretch) / len(stretch)) ** 0.5
        threshold = level / 4
        side = 0
        for s in stretch:
            now = 1 if s > threshold else -1 if s < -threshold else side
            if side and now != side:
                crossings += 1
            side = now
        count += len(stretch)
        energy += level * level * len(stretch)
    return crossings / 2 / (count / TONE_RATE), (energy / count) ** 0.5


def tone_second(samples):
    """At most a second of the sound, from the middle of what there is, and its loud stretches. Where the
    sound input lost the sound of the middle second (filled with silence), the next second either side that
    holds a fifth of a second of sound instead."""
    first, last = len(samples) // 10, len(samples) * 9 // 10
    middle_start = max(first, len(samples) // 2 - TONE_RATE // 2)
    if min(last, middle_start + TONE_RATE) - middle_start < TONE_RATE // 5:
        raise ValueError(f"only {len(samples)} sound samples")
    starts = [middle_start]
    for step in range(1, len(samples) // TONE_RATE + 1):
        starts += [at for at in (middle_start - step * TONE_RATE, middle_start + step * TONE_RATE)
                   if first <= at and at + TONE_RATE // 5 <= last]
    for start in starts:
        second = samples[start:min(last, start + TONE_RATE)]
        stretches = [stretch for stretch in loud_stretches(second) if any(stretch)]
        if sum(len(stretch) for stretch in stretches) >= TONE_RATE // 5:
            return second, stretches
    second = samples[middle_start:min(last, middle_start + TONE_RATE)]
    return second, loud_stretches(second) or [second]


def loud_stretches(samples):
    """The runs of at least 50 ms of windows at a tenth of the loudest level or more, a window short at
    each end (where a mute's edge may be): the tone between mutes and gaps."""
    step = WINDOW_SAMPLES
    level = levels(samples)
    if not level:
        return []
    loud = [v >= max(level) / 10 for v in level]
    runs, run_start = [], None
    for i, on in enumerate(loud + [False]):
        if on and run_start is None:
            run_start = i
        elif not on and run_start is not None:
            if (i - run_start) * WINDOW >= 0.05:
                runs.append(samples[(run_start + 1) * step:(i - 1) * step])
            run_start = None
    return runs


def frame_times(path):
    """The time of every picture from the file's start, in the decoder's order; None for a picture without."""
    return list(decoded_frame_times(path))


@functools.lru_cache(maxsize=None)
def decoded_frame_times(path):
    info = probe_times(path)
    out = subprocess.run(
        ["ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries", "frame=best_effort_timestamp_time",
         "-of", "csv=p=0", str(path)], check=True, capture_output=True, text=True).stdout
    return [None if line.strip(",") == "N/A" else float(line.strip(",")) - info
            for line in out.split() if line.strip(",")]


def probe_times(path):
    start = probe(path)["format"].get("start_time", "N/A")
    return float(start) if start not in ("", "N/A") else 0.0


def box_pictures(path, box):
    """The box of every picture, as rows of grey levels."""
    x, y, width, height = box
    raw = subprocess.run(
        ["ffmpeg", "-v", "error", "-i", str(path), "-map", "0:v:0", "-vf", f"crop={width}:{height}:{x}:{y}",
         "-fps_mode", "passthrough", "-f", "rawvideo", "-pix_fmt", "gray", "-"],
        check=True, capture_output=True).stdout
    size = width * height
    return [raw[at:at + size] for at in range(0, len(raw) - size + 1, size)]


def read_clock(grey, clock):
    """The milliseconds (modulo 65536) that the clock code in a picture's box shows, or None where a cell is
    neither clearly black nor clearly white or the check nibble disagrees (a picture grabbed while the code
    was being drawn). Each cell is judged by its middle half, away from the codecs' smearing at its edges."""
    width = clock["box"][2]
    columns, rows = clock["columns"], clock["rows"]
    cell_width, cell_height = width // columns, clock["box"][3] // rows
    bits = 0
    for i in range(columns * rows):
        left = i % columns * cell_width + cell_width // 4
        top = i // columns * cell_height + cell_height // 4
        values = [grey[(top + dy) * width + left + dx]
                  for dy in range(cell_height // 2) for dx in range(cell_width // 2)]
        level = sum(values) / len(values)
        if CLOCK_BLACK < level < CLOCK_WHITE:
            return None
        bits |= (level >= CLOCK_WHITE) << i
    value, check = bits & 0xFFFF, bits >> 16
    if check != (value ^ value >> 4 ^ value >> 8 ^ value >> 12) & 0xF:
        return None
    return value


def picture_lags(path, clock):
    """How late each picture stands in the file against the moment its clock code shows (seconds), as (file
    time, lag) for every picture that shows a new reading; how many pictures showed a reading, and how many
    there were. A repeated reading (a picture the encoder doubled to make its frame rate, or the one before
    that stands in for pictures the capture dropped) shows nothing new and is left out."""
    times = frame_times(path)
    pictures = box_pictures(path, clock["box"])
    lags, last, readable = [], None, 0
    for at, grey in zip(times, pictures):
        shown = read_clock(grey, clock) if at is not None else None
        readable += shown is not None
        if shown is None or shown == last:
            continue
        last = shown
        # the wall clock's seconds this file time stands for, and the reading nearest to it
        expected = at + clock["wall_minus_stream"]
        wraps = round((expected * 1000 - shown) / CLOCK_WRAP)
        wall = (shown + wraps * CLOCK_WRAP) / 1000
        lag = at - (wall - clock["wall_minus_stream"])
        if abs(lag) <= MATCH_WINDOW:
            lags.append((at, lag))
    return lags, readable, min(len(times), len(pictures))


def stream_start_on_the_wall(path, clock):
    """Where the stream's time 0 lies on the wall clock (Unix seconds), read from the pictures: the median over
    the pictures with a new reading of the moment each showed less its time in the file; and how many gave
    one. The clock's wall_minus_stream is a guess within half the code's wrap."""
    starts, last = [], None
    for at, grey in zip(frame_times(path), box_pictures(path, clock["box"])):
        shown = read_clock(grey, clock) if at is not None else None
        if shown is None or shown == last:
            continue
        last = shown
        wraps = round(((at + clock["wall_minus_stream"]) * 1000 - shown) / CLOCK_WRAP)
        starts.append((shown + wraps * CLOCK_WRAP) / 1000 - at)
    return (statistics.median(starts) if starts else None), len(starts)


def program_moments(path, expect, measured):
    """A recording made through the program: the test knows when the Stop click was sent and when the program
    had taken it, not the stream's clock. The pictures tell where the stream began; the recording's length by
    the wall clock (and by the status timer, which counts the stream's time) runs from there to the stop,
    known to within half the click's span, and may run on past it by up to STOP_LAG. Fills in the note's
    seconds and wall seconds."""
    clock = expect["program_clock"]
    start, readings = stream_start_on_the_wall(path, clock)
    if start is None:
        return ["no picture shows a readable clock"]
    sent, taken = expect["stop_click"]
    # From the middle of the click's span to STOP_LAG past it, as a middle and a half-width.
    expect["seconds"] = expect["wall_seconds"] = (sent + taken + STOP_LAG) / 2 - start
    expect["wall_seconds_uncertainty"] = (taken - sent + STOP_LAG) / 2
    measured.append(f"stream from {start - clock['wall_minus_stream']:.2f} s after the Record click "
                    f"({readings} clock readings), Stop taken {taken - sent:.2f} s after it was sent")
    # The pictures place the stream on the wall clock, so each mute's delay is the sound's against them; the
    # recorder's own road holds it to a limit, here it is said.
    if logged_mutes(path) and any(s["codec_type"] == "audio" for s in probe(path)["streams"]):
        delays, _ = sound_delays(path, sound(path), {"wall_minus_stream": start}, (sent + taken) / 2 - start,
                                 lambda at: 0.0)
        if delays:
            measured.append(f"sound minus picture {statistics.mean(d for _, d in delays) * 1000:+.0f} ms "
                            f"({len(delays)} mutes)")
        # The program keeps its capture's account of the sound it did not get to itself; its file shows such
        # sound as silence where no mute was. Said, not held: the sound's length is held all the same, since
        # the capture fills a lost stretch to its time.
        lost = unexplained_silences(sound(path), [wall - start for wall in logged_mutes(path)])
        if lost:
            measured.append(f"silent beyond the mutes for {sum(b - a for a, b in lost):.2f} s ("
                            + ", ".join(f"{a:.2f}-{b:.2f}" for a, b in lost) + " s)")
    return []


def lag_near(lags, at, overall):
    """The picture's lag around file time `at` (the median of those within LAG_SPAN), or `overall`."""
    near = [lag for time, lag in lags if abs(time - at) <= LAG_SPAN]
    return statistics.median(near) if near else overall


def nearest(value, candidates):
    return min(candidates, key=lambda c: abs(c - value), default=None)


def silences(samples, fills=()):
    """Where the sound falls silent after being loud for a while, for about as long as the keyer mutes the
    tone, not much shorter (seconds from the file's start), and where it is first loud. A longer silence is none of the mutes:
    sound the input lost, filled with silence, or the end of the sound; but one that runs on into a stretch
    the capture filled (`fills`) is a mute whose end was lost with the sound there."""
    level = levels(samples)
    if not level:
        return [], None
    loud_level = sorted(level)[len(level) * 9 // 10]
    quiet, loud = loud_level / 8, loud_level / 3

    def runs_into_fill(onset, end):
        return any(onset < start <= end + FILL_MARGIN for start, _ in fills)

    onsets, first_loud, loud_run, onset = [], None, 0, None
    for i, value in enumerate(level):
        if value >= loud:
            first_loud = i * WINDOW if first_loud is None else first_loud
            silent = i * WINDOW - onset if onset is not None else 0.0
            if onset is not None and MUTE_SHORTEST <= silent and (silent <= MUTE_LONGEST or
                                                                 runs_into_fill(onset, i * WINDOW)):
                onsets.append(onset)
            onset = None
            loud_run += 1
        elif value < quiet:
            if loud_run * WINDOW >= 0.05:
                onset = i * WINDOW
            loud_run = 0
    if onset is not None and runs_into_fill(onset, len(level) * WINDOW):
        onsets.append(onset)
    return onsets, first_loud


def logged_mutes(path):
    """The moments the tone was muted: from the log kept beside the recording, else the audio test
    source's own (CV_TONE_MUTES); None without either."""
    beside = pathlib.Path(str(path) + ".mutes.log")
    log = beside if beside.exists() else pathlib.Path(os.environ.get("CV_TONE_MUTES") or "")
    if not log.name or not log.exists():
        return None
    return [float(line) for line in log.read_text().split()]


def keyer_errors(path):
    """How far each logged mute stands from where the mute began in the source's own sound (the log of the
    source's sample-counting reader kept beside the recording), in seconds; [] without that log. The
    measure's own error, apart from the recording's."""
    heard_log = pathlib.Path(str(path) + ".heard.log")
    mutes = logged_mutes(path)
    if not heard_log.exists() or not mutes:
        return []
    heard = [float(line) for line in heard_log.read_text().split()]
    return [found - wall for wall in mutes
            for found in [nearest(wall, heard)] if found is not None and abs(found - wall) < 0.5]


def sound_delays(path, samples, clock, seconds, picture_at):
    """How late each logged mute of the tone falls silent in the file, as (stream time, seconds) for those
    found, in time order, and the stream times of those not found; None when the audio test source logged
    none. A mute is looked for near where the picture of its moment is (`picture_at(stream time)` seconds
    late): the stream's time and the wall clock's may differ by more than the gaps between silences, and the
    silence after the end of the sound is none of them."""
    mutes = logged_mutes(path)
    if mutes is None:
        return None, []
    # A stretch the capture filled with silence is none of the mutes.
    fills = logged_fills(path)
    onsets = [onset for onset in silences(samples, fills)[0] if not in_fill(onset, fills)]
    delays, missing = [], []
    sound_end = len(samples) / TONE_RATE
    for wall in mutes:
        stream = wall - clock["wall_minus_stream"]
        picture = picture_at(stream)
        # A mute is found between tone: one whose silence would begin in the sound's first 0.2 s (its
        # picture stands that early in the file) has none before it to be told from, and one whose tone
        # would not come back before the sound ends is the end of the sound to the measure.
        if not 0.2 < stream < seconds - 0.2 or stream + picture < 0.2:
            continue
        if stream + picture + MUTE_SECONDS + MATCH_WINDOW > sound_end:
            continue
        # The input lost the sound where the mute belongs: a silence found near it is another one.
        if in_fill(stream + picture, fills):
            missing.append(stream)
            continue
        found = nearest(stream + picture, onsets)
        if found is not None and abs(found - stream - picture) <= MATCH_WINDOW:
            delays.append((stream, found - stream))
        else:
            missing.append(stream)
    return delays, missing


def logged_fills(path):
    """The stretches of the file's sound (seconds from its start, start and end) that the capture filled
    with silence where the sound input lost sound, from the log kept beside the recording; none without."""
    return [(start, stop) for start, stop, _ in logged_losses(path)]


def logged_losses(path):
    """The filled stretches of the log beside the recording as (start, end, ours): `ours` when our ring of
    buffers had filled up before the stretch, so that our reader lost the sound, not the sound system."""
    log = pathlib.Path(str(path) + ".fills.log")
    if not log.exists():
        return []
    return [(float(start), float(stop), bool(rest) and rest[0] == "1") for start, stop, *rest in
            (line.split() for line in log.read_text().splitlines() if line.strip())]


# A level window this quiet holds no tone at all: digital silence, or a codec's rendering of it.
SILENT_LEVEL = 4


def unexplained_silences(samples, mutes):
    """The stretches of digital silence (seconds from the file's start, start and end) at least MUTE_SHORTEST
    long that none of the tone's mutes (their times in the file, `mutes`) explains: where the sound input
    gave no sound, lost below the capture and filled with silence to its time, or handed out as zeros (or,
    rarely, a mute that began later than MATCH_WINDOW). A mute explains one that begins near it and lasts no
    longer than a mute may on a busy machine."""
    stretches, run_start = [], None
    level = levels(samples)
    for i, value in enumerate(level + [SILENT_LEVEL + 1]):
        if value <= SILENT_LEVEL and run_start is None:
            run_start = i
        elif value > SILENT_LEVEL and run_start is not None:
            start, stop = run_start * WINDOW, i * WINDOW
            run_start = None
            explained = any(at - FILL_MARGIN <= start <= at + MATCH_WINDOW and stop - start <= MUTE_LONGEST
                            for at in mutes)
            if stop - start >= MUTE_SHORTEST and not explained:
                stretches.append((start, stop))
    return stretches


def leading_zeros(samples):
    """Seconds of digital silence (samples of exactly 0) at the start of the sound."""
    count = next((i for i, sample in enumerate(samples) if sample), len(samples))
    return count / TONE_RATE


def lost_below_us_from_start(path):
    """Where the sound the sound system lost from the recording's start ends (seconds), 0.0 when it lost
    none there: the input handed out its first sound that late with our ring empty. The file holds
    silence there; whatever comes later is the capture's own part."""
    return max([stop for start, stop, ours in logged_losses(path) if start <= FILL_MARGIN and not ours],
               default=0.0)


def in_fill(at, fills):
    return any(start - FILL_MARGIN <= at <= stop + FILL_MARGIN for start, stop in fills)


def after_loss_allowance(at, fills):
    """How much later than the limit the sound at stream time `at` may run for what Wine handed out after
    the last stretch it lost before then (AFTER_LOSS_LATE, less what the capture has brought back since)."""
    ends = [stop for _, stop in fills if stop <= at + FILL_MARGIN]
    return max(0.0, AFTER_LOSS_LATE - AFTER_LOSS_RETURN * max(0.0, at - max(ends))) if ends else 0.0


def mute_faults(offsets, missing, fills, limit, lag=lambda at: 0.0):
    """Every mute found has its offset (stream time, seconds) within `limit` (a late one after a stretch the
    capture filled with silence within the limit and what is left of the sound Wine displaced there), and
    every logged mute is found, but for one not found whose silence belongs (`lag(at)` after the mute, as
    the pictures there are late) where a stretch the capture filled with silence lies, or in the displaced
    stretch just after it: that sound was lost by the input, with the mute in it. The faults, how many mutes
    were skipped, and how many late ones the displacement after a loss excused."""
    def silence_in_fill(at):
        onset = at + lag(at)
        return any(in_fill(onset, [fill]) or in_fill(onset + MUTE_SECONDS, [fill]) or
                   onset <= fill[0] <= onset + MUTE_SECONDS or
                   fill[1] <= onset <= fill[1] + AFTER_LOSS_STRETCH for fill in fills)

    lost = [at for at in missing if not silence_in_fill(at)]
    beyond = [(at, offset) for at, offset in offsets if abs(offset) > limit]
    wrong = [(at, offset) for at, offset in beyond if offset < 0 or offset > limit + after_loss_allowance(at, fills)]
    faults = [f"sound {offset * 1000:+.0f} ms against the picture at {at:.1f} s" for at, offset in wrong]
    if lost:
        faults.append(f"{len(lost)} mutes not found in the sound, at " + " ".join(f"{at:.1f}" for at in lost) + " s")
    return faults, len(missing) - len(lost), len(beyond) - len(wrong)


def live_frames_kept_to_the_clock(frames, expect):
    """The pictures of a live recording keep to the clock; a loaded machine may lose some, never add. The
    slots the capture counted as dropped keep their time without a picture of their own (an AVI's empty
    chunks, which are no frames to ffprobe): they count as kept here. A recording whose start the test
    knows only within a span (`seconds_tolerance`) ran for at most that much longer."""
    rate = expect["frames_per_second"]
    slots = frames + max(expect.get("dropped_frames", -1), 0)
    longest = expect["seconds"] + expect.get("seconds_tolerance", 0.0)
    return expect["seconds"] * rate * LIVE_FRAMES_KEPT <= slots and frames <= longest * rate * (1 + FRAME_RATE_TOLERANCE)


def timing_faults(path, expect, measured):
    """Sound against picture and sound from the start, measured and checked: the mean over the mutes is held
    to the note's offset limit, or OFFSET_LIMIT; with a limit in the note, so is every mute's offset against
    the picture's lag around it, from the first second to the last (mutes not found where the capture
    filled the sound with silence skipped and counted)."""
    faults = []
    clock = expect["picture_clock"]
    lags, readable, pictures = picture_lags(path, clock)
    picture = statistics.median(lag for _, lag in lags) if lags else None
    samples = sound(path)
    _, first_loud = silences(samples)
    seconds = expect.get("wall_seconds") or expect["seconds"]
    delays, missing = sound_delays(path, samples, clock, seconds, lambda at: lag_near(lags, at, picture or 0))
    if readable < pictures * CLOCK_READ or not lags:
        faults.append(f"the clock read in {readable} of {pictures} pictures")
    if lags:
        quartiles = statistics.quantiles([lag for _, lag in lags], n=4) if len(lags) > 1 else [picture] * 3
        measured.append(f"picture {picture * 1000:+.0f} ms, middle half {quartiles[0] * 1000:+.0f} to "
                        f"{quartiles[2] * 1000:+.0f} ms of {len(lags)}, the code shown "
                        f"{clock.get('shown_age', 0.0) * 1000:.0f} ms old on average")
    if first_loud is None:
        faults.append("no tone anywhere")
    else:
        measured.append(f"sound from {first_loud:.2f} s")
        # Sound the sound system never handed out is none of the capture's to start with: it is held to
        # SOUND_FROM from where the input's sound began. That is where a stretch it lost from the start
        # ends, or where the digital silence it handed out first ends: the capture makes silence of its own
        # only in the stretches it logs, and the sound track itself starts with the picture (sound_start).
        lost = lost_below_us_from_start(path)
        ours = [stop for start, stop, by_us in logged_losses(path) if start <= FILL_MARGIN and by_us]
        if pathlib.Path(str(path) + ".fills.log").exists() and not ours:
            lost = max(lost, leading_zeros(samples))
        if lost >= 0.01:
            measured.append(f"the sound system gave no sound for the first {lost:.2f} s")
        if first_loud - lost > SOUND_FROM:
            faults.append(f"silent until {first_loud:.2f} s, later than {SOUND_FROM} s"
                          + (f" after the first {lost:.2f} s the sound system lost" if lost else ""))
    if delays is None:
        return faults
    if not delays:
        return faults + ["none of the tone's mutes found"]
    heard = statistics.mean(delay for _, delay in delays)
    measured.append(f"sound {heard * 1000:+.0f} ms ({len(delays)} mutes)")
    if picture is None:
        return faults
    offsets = [(at, delay - lag_near(lags, at, picture)) for at, delay in delays]
    measured.append(f"sound minus picture {(heard - picture) * 1000:+.0f} ms, at {offsets[0][0]:.1f} s "
                    f"{offsets[0][1] * 1000:+.0f} ms, at {offsets[-1][0]:.1f} s {offsets[-1][1] * 1000:+.0f} ms")
    # A picture was grabbed somewhere between the draw of the code it shows and the next draw: its moment is
    # known within the code's age on the screen, which grows on a busy machine as the test's drawing falls
    # behind (and not as a random moment would find it: the drawing and the grabs starve together).
    limit = (expect.get("offset_limit") or OFFSET_LIMIT) + clock.get("shown_age", 0.0)
    if expect.get("offset_limit"):
        worst = max(offsets, key=lambda offset: abs(offset[1]))
        fills = logged_fills(path)
        each, skipped, excused = mute_faults(offsets, missing, fills, limit, lambda at: lag_near(lags, at, picture))
        faults += each
        measured.append(f"worst {worst[1] * 1000:+.0f} ms at {worst[0]:.1f} s, {skipped} mutes skipped in "
                        f"{len(fills)} filled stretches, {excused} late after one, {len(missing)} not found, offsets "
                        + " ".join(f"{offset * 1000:+.0f}" for _, offset in offsets) + " ms")
    keyer = keyer_errors(path)
    if keyer:
        measured.append(f"keyer against the source's sound {min(keyer) * 1000:+.0f} to {max(keyer) * 1000:+.0f} ms "
                        f"({len(keyer)} mutes)")
    if abs(heard - picture) > limit:
        faults.append(f"sound {(heard - picture) * 1000:+.0f} ms against the picture")
    return faults


def length_faults(path, info, video, expect, measured):
    """The video's length and the sound's against the recording's by the wall clock and against each other,
    within the note's tolerance."""
    wall, tolerance = expect["wall_seconds"], expect["wall_seconds_tolerance"]
    uncertainty = expect.get("wall_seconds_uncertainty", 0.0)
    times = [at for at in frame_times(path) if at is not None]
    frame = 1 / eval_rate(video["avg_frame_rate"] if video.get("avg_frame_rate", "0/0") != "0/0"
                          else video["r_frame_rate"])
    video_seconds = max(times) + frame if times else 0.0
    sound_seconds = len(sound(path)) / TONE_RATE if any(
        s["codec_type"] == "audio" for s in info["streams"]) else 0.0
    measured.append(f"video {video_seconds:.2f} s, sound {sound_seconds:.2f} s")
    if expect.get("dropped_frames", -1) >= 0:
        measured.append(f"{expect['dropped_frames']} pictures dropped")
    faults = [f"{what} lasts {seconds:.2f} s, recorded for {wall:.2f} s by the wall clock"
              for what, seconds in (("video", video_seconds), ("sound", sound_seconds))
              if abs(seconds - wall) > tolerance + uncertainty]
    if sound_seconds and abs(video_seconds - sound_seconds) > tolerance:
        faults.append(f"video lasts {video_seconds:.2f} s, its sound {sound_seconds:.2f} s")
    return faults


def eval_rate(text):
    numerator, denominator = map(int, text.split("/"))
    return numerator / denominator if denominator else 10.0


def check(path, expect, measured):
    faults = complaints(path)
    if "program_clock" in expect:
        faults += program_moments(path, expect, measured)
        if faults:
            return faults
    info = probe(path)
    streams = {s["codec_type"]: s for s in info["streams"]}
    video = streams.get("video")
    if info["format"]["format_name"] != expect["container"]:
        faults.append(f"container {info['format']['format_name']}")
    if not video:
        return faults + ["no video stream"]
    for key, want in (("codec_name", expect["video_codec"]), ("width", expect["width"]),
                      ("height", expect["height"])):
        if video.get(key) != want:
            faults.append(f"video {key} {video.get(key)}, expected {want}")
    frames = int(video.get("nb_read_frames", -1))
    seconds = float(info["format"].get("duration", "nan"))
    if info["format"]["format_name"] == "mpeg":
        # A program stream states no length: ffprobe guesses one from the timestamps it meets near the end
        # of the file, a guess that comes out short when the sound began late. The pictures tell.
        numerator, denominator = map(int, video["r_frame_rate"].split("/"))
        seconds = frames * denominator / numerator
    times = frame_times(path)
    untimed = [i for i, at in enumerate(times) if at is None]
    # An MPEG-1 decoder holds each picture back until the next one comes, and lets the last one go only at
    # the end of the stream, with the time stamp of its own packet: a program stream's last packet often
    # starts inside the muxer's pack, which carries the time of the picture before.
    last_may_be_untimed = info["format"]["format_name"] == "mpeg" and video.get("codec_name") == "mpeg1video"
    if untimed and not (last_may_be_untimed and untimed == [len(times) - 1]):
        faults.append(f"{len(untimed)} pictures without a time, the first at {untimed[0]} of {len(times)}")
    if expect["frames"] > 0 and frames != expect["frames"]:
        faults.append(f"{frames} frames, expected {expect['frames']}")
    if expect.get("frames_per_second"):
        if "program_clock" in expect:
            # The capture's count stays inside the program: the slots without a picture of their own are
            # what the file's length holds beyond its pictures.
            expect["dropped_frames"] = max(0, round(seconds * expect["frames_per_second"]) - frames)
        if not live_frames_kept_to_the_clock(frames, expect):
            faults.append(f"{frames} frames in {expect['seconds']} s at {expect['frames_per_second']} a second")
    uncertainty = expect.get("wall_seconds_uncertainty", 0.0)
    if not abs(seconds - expect["seconds"]) <= expect.get("seconds_tolerance", SECONDS_TOLERANCE) + uncertainty:
        faults.append(f"lasts {seconds} s, expected {expect['seconds']}")
    if expect.get("wall_seconds"):
        measured.append(f"{seconds:.2f} s for {expect['wall_seconds']:.2f} s of wall clock")
        tolerance = expect.get("wall_seconds_tolerance", WALL_SECONDS_TOLERANCE) + uncertainty
        if not abs(seconds - expect["wall_seconds"]) <= tolerance:
            faults.append(f"lasts {seconds:.2f} s, recorded for {expect['wall_seconds']:.2f} s by the wall clock")
        if "wall_seconds_tolerance" in expect:
            faults += length_faults(path, info, video, expect, measured)

    audio = streams.get("audio")
    if expect["audio_codec"] is None:
        if audio:
            faults.append("unexpected sound stream")
    elif not audio:
        if not expect.get("sound_may_be_missing"):
            faults.append("no sound stream")
    else:
        for key, want in (("codec_name", expect["audio_codec"]), ("sample_rate", str(expect["sample_rate"])),
                          ("channels", expect["channels"])):
            if audio.get(key) != want:
                faults.append(f"sound {key} {audio.get(key)}, expected {want}")
        if expect.get("tone_hz"):
            pitch, level = tone(path)
            if level < MIN_TONE_LEVEL:
                faults.append(f"sound level {level:.0f}: silence where a {expect['tone_hz']} Hz tone was expected")
            elif abs(pitch - expect["tone_hz"]) > expect["tone_hz"] * PITCH_TOLERANCE:
                faults.append(f"tone at {pitch:.1f} Hz, expected {expect['tone_hz']}")
        if expect.get("sound_to_the_end"):
            heard = len(sound(path)) / TONE_RATE
            if not abs(heard - seconds) <= SECONDS_TOLERANCE:
                faults.append(f"{heard:.2f} s of sound in {seconds:.2f} s")

    if "first_picture" in expect:
        faults += picture_faults(picture(path, expect["width"], expect["height"], 0), expect["first_picture"])
    if "picture_clock" in expect and audio:
        faults += sound_start_faults(video, audio)
        faults += timing_faults(path, expect, measured)
    if "middle_picture" in expect:
        return faults + picture_faults(picture(path, expect["width"], expect["height"], max(frames, 0) // 2),
                                       expect["middle_picture"])
    pixel = picture(path, expect["width"], expect["height"])
    for name, y in (("top", expect["height"] // 4), ("bottom", expect["height"] * 3 // 4)):
        got = pixel(expect["width"] // 2, y)
        want = expect[name + "_rgb"]
        if any(abs(g - w) > COLOUR_TOLERANCE for g, w in zip(got, want)):
            faults.append(f"{name} colour {got}, expected {tuple(want)}")
    return faults


def sound_start_faults(video, audio):
    """A live recording's sound track starts with its picture track: what the sound input lost at the start
    is silence in the file, not a later start that a player may ignore."""
    starts = [float(stream.get("start_time", "nan")) for stream in (video, audio)]
    if starts[1] - starts[0] > SOUND_TRACK_LATE:
        return [f"the sound track starts {starts[1] - starts[0]:.2f} s after the picture's"]
    return []


def picture_faults(pixel, checks):
    """A solid check wants its colour in every pixel of its box, a mark in a few at least."""
    faults = []
    for check in checks:
        x0, y0, width, height = check["box"]
        want = check["rgb"]
        tolerance = COLOUR_TOLERANCE if check["solid"] else MARK_TOLERANCE
        near = [all(abs(g - w) <= tolerance for g, w in zip(pixel(x, y), want))
                for y in range(y0, y0 + height) for x in range(x0, x0 + width)]
        if check["solid"] and not all(near):
            faults.append(f"{check['what']}: {near.count(False)} of {len(near)} pixels not {tuple(want)}")
        elif not check["solid"] and near.count(True) < MARK_PIXELS:
            faults.append(f"{check['what']}: no pixels near {tuple(want)}")
    return faults


def main():
    folders = [pathlib.Path(arg) for arg in sys.argv[1:]]
    notes = sorted(note for folder in folders for note in folder.glob("*.expect.json"))
    if not notes:
        print(f"no recordings in {', '.join(map(str, folders))}")
        return 1
    # The recordings are independent: each is read in a process of its own, the lines come in note order.
    with concurrent.futures.ProcessPoolExecutor(max_workers=min(len(notes), os.cpu_count() or 1)) as pool:
        lines = list(pool.map(verdict, notes))
    for line, _ in lines:
        print(line)
    return 1 if any(faulty for _, faulty in lines) else 0


def verdict(note):
    """The line said of one recording, and whether it names a fault."""
    path = note.with_name(note.name[:-len(".expect.json")])
    measured = []
    try:
        faults = check(path, json.loads(note.read_text()), measured)
    except (subprocess.CalledProcessError, ValueError, KeyError) as error:
        faults = [f"unreadable: {error}"]
    said = f" ({', '.join(measured)})" if measured else ""
    return f"{path.name}: {'ok' if not faults else '; '.join(faults)}{said}", bool(faults)


if __name__ == "__main__":
    sys.exit(main())

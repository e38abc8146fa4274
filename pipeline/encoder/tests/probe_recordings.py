#!/usr/bin/env python3
"""Reads back the recordings that the tests wrote, with the host's ffprobe and ffmpeg, and checks each
against the .expect.json note beside it: that both read the whole file without a complaint, container,
codecs, frame size, frame count, duration, sound stream and the pitch of its tone, and the colours of the
first picture (upper half red, lower half blue), which catch flipped rows and swapped colour channels; or,
for a live recording, the places its note names in a picture from the middle (a known colour block, the
time stamp's strokes). Takes one or more folders."""
import array
import json
import pathlib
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


def probe(path):
    out = subprocess.run(
        ["ffprobe", "-v", "error", "-count_frames", "-show_format", "-show_streams", "-of", "json", str(path)],
        check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def complaints(path):
    """What ffprobe and a full decode by ffmpeg say about the file at their error level: a player meets
    the same damage (a bad header, a cut chunk, an index pointing nowhere)."""
    said = []
    for command in (["ffprobe", "-v", "error", "-show_format", "-show_streams", str(path)],
                    ["ffmpeg", "-nostdin", "-v", "error", "-i", str(path), "-f", "null", "-"]):
        result = subprocess.run(command, capture_output=True, text=True)
        if result.returncode or result.stderr.strip():
            said.append(f"{command[0]}: {result.stderr.strip() or f'exit {result.returncode}'}")
    return said


def picture(path, width, height, number=0):
    raw = subprocess.run(
        ["ffmpeg", "-v", "error", "-i", str(path), "-vf", f"select=eq(n\\,{number})", "-frames:v", "1",
         "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
        check=True, capture_output=True).stdout
    if len(raw) != width * height * 3:
        raise ValueError(f"decoded picture has {len(raw)} bytes, not {width}x{height}x3")
    return lambda x, y: tuple(raw[(y * width + x) * 3:(y * width + x) * 3 + 3])


def tone(path):
    """The pitch and level of the recording's sound, mixed to mono: zero crossings (with a little
    hysteresis, so codec noise near zero does not count) in the middle of the sound, away from the
    encoders' start-up and the cut at the end."""
    raw = subprocess.run(
        ["ffmpeg", "-v", "error", "-i", str(path), "-vn", "-f", "s16le", "-ac", "1", "-ar", str(TONE_RATE), "-"],
        check=True, capture_output=True).stdout
    samples = array.array("h", raw[:len(raw) // 2 * 2])
    if sys.byteorder != "little":
        samples.byteswap()
    # at most a second, from the middle of what there is
    start = max(len(samples) // 10, len(samples) // 2 - TONE_RATE // 2)
    middle = samples[start:min(len(samples) * 9 // 10, start + TONE_RATE)]
    if len(middle) < TONE_RATE // 5:
        raise ValueError(f"only {len(samples)} sound samples")
    level = (sum(s * s for s in middle) / len(middle)) ** 0.5
    threshold = level / 4
    crossings, side = 0, 0
    for s in middle:
        now = 1 if s > threshold else -1 if s < -threshold else side
        if side and now != side:
            crossings += 1
        side = now
    return crossings / 2 / (len(middle) / TONE_RATE), level


def check(path, expect):
    faults = complaints(path)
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
    if expect["frames"] > 0 and frames != expect["frames"]:
        faults.append(f"{frames} frames, expected {expect['frames']}")
    if expect.get("frames_per_second"):
        # The pictures of a live recording keep to the clock; a loaded machine may lose some, never add.
        made = expect["seconds"] * expect["frames_per_second"]
        if not made * LIVE_FRAMES_KEPT <= frames <= made * (1 + FRAME_RATE_TOLERANCE):
            faults.append(f"{frames} frames in {expect['seconds']} s at {expect['frames_per_second']} a second")
    if not abs(seconds - expect["seconds"]) <= expect.get("seconds_tolerance", SECONDS_TOLERANCE):
        faults.append(f"lasts {seconds} s, expected {expect['seconds']}")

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
    failed = 0
    for note in notes:
        path = note.with_name(note.name[:-len(".expect.json")])
        try:
            faults = check(path, json.loads(note.read_text()))
        except (subprocess.CalledProcessError, ValueError, KeyError) as error:
            faults = [f"unreadable: {error}"]
        print(f"{path.name}: {'ok' if not faults else '; '.join(faults)}")
        failed += bool(faults)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

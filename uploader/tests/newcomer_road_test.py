#!/usr/bin/env python3
"""The README's first road, as a newcomer walks it: `scripts/run.sh --with-service` starts the loopback
video service and Chatvault; the user's hands (NewcomerRoad_driver.exe, real clicks and keys) record
5 s of a region, answer the upload question with Yes, sign in with the README's account, upload and
press Done. Checked from the Linux side as the README tells a newcomer to look: the video at the
service byte for byte, the watch page's address printed by the run command, the recording in the
folder the README names, playable (ffprobe: a picture stream).

Run by CTest in a display slot of scripts/wine-tests.sh:
    newcomer_road_test.py ROOT DRIVER_EXE
"""
import hashlib
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time
import urllib.request


def slot_environment():
    """The display slot CTest gave this test: its display, Wine prefix and sound source."""
    slots = os.environ.get("CV_SLOTS_DIR")
    group = os.environ.get("CTEST_RESOURCE_GROUP_0_DISPLAYS", "")
    if not slots or not group:
        return {}
    slot = group.split(",")[0].removeprefix("id:")
    values = {}
    with open(os.path.join(slots, f"slot-{slot}", "environment")) as lines:
        for line in lines:
            for assignment in line.removeprefix("export ").split():
                name, _, value = assignment.partition("=")
                values[name] = value
    return values


def wait_for(what, limit, check):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        found = check()
        if found:
            return found
        time.sleep(0.2)
    found = check()
    if not found:
        raise AssertionError(f"{what}: not within {limit} s")
    return found


def get(url):
    with urllib.request.urlopen(url, timeout=10) as reply:
        return reply.read().decode("utf-8")


def bash_value(root, environment, function):
    command = f'source "{root}/scripts/lib/common.sh"; source "{root}/scripts/lib/run-prefix.sh"; {function}'
    return subprocess.run(["bash", "-c", command], env=environment, check=True, capture_output=True,
                           text=True).stdout.strip()


def main():
    root, driver = sys.argv[1], sys.argv[2]
    environment = dict(os.environ)
    environment.update(slot_environment())
    # The test command built the tree before its tests: the run command need not look.
    environment["CV_RUN_BUILT"] = "1"
    log_path = tempfile.mktemp(prefix="newcomer-run-", suffix=".log")
    log = open(log_path, "w")
    run = subprocess.Popen([f"{root}/scripts/run.sh", "--with-service"], cwd=root, env=environment,
                           stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)

    def run_output():
        with open(log_path, encoding="utf-8", errors="replace") as text:
            return text.read()

    try:
        service = wait_for("the run command names its service", 120,
                           lambda: (re.search(r"listens at (http://127\.0\.0\.1:\d+)", run_output()) or [None, None])[1])
        driven = subprocess.run([f"{root}/scripts/wine-run.sh", driver, "--gtest_color=no"], env=environment,
                                stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=420)
        print(driven.stdout, driven.stderr)
        assert driven.returncode == 0, "the user's road through the programs failed (above)"
        windows_path = re.search(r"^recording: (.+?)\r?$", driven.stdout, re.M).group(1)

        assert get(f"{service}/_count?route=upload").strip() == "1", "one upload arrived"
        video_id = get(f"{service}/_fact?route=upload&key=video_id").strip()
        watch = f"{service}/watch?v={video_id}"
        wait_for("the run command prints the watch page's address", 30,
                 lambda: f"the browser was asked to open: {watch}" in run_output())
        assert video_id in get(watch), "the service serves the watch page"

        folder = bash_value(root, environment, "recordings_folder_on_linux")
        assert f"recordings land in {folder}" in run_output(), "the run command says where recordings land"
        recording = os.path.join(folder, windows_path.split("\\")[-1])
        assert os.path.isfile(recording), f"the recording lies where the README says: {recording}"
        with open(recording, "rb") as data:
            digest = hashlib.sha256(data.read()).hexdigest()
        assert digest == get(f"{service}/_fact?route=upload&key=file.sha256").strip(), "uploaded byte for byte"
        streams = json.loads(subprocess.run(["ffprobe", "-v", "error", "-show_streams", "-of", "json", recording],
                                            check=True, capture_output=True, text=True).stdout)["streams"]
        assert any(stream["codec_type"] == "video" for stream in streams), "the recording has a picture"

        # Chatvault's own way to end it: a second copy with "-s". The run command then ends its service.
        program = os.path.join(root, "build", "windows", "with-service", "Chatvault.exe")
        subprocess.run([f"{root}/scripts/wine-run.sh", program, "-s"], env=environment, stdin=subprocess.DEVNULL,
                       capture_output=True, timeout=120)
        run.wait(timeout=120)
        print("the road's run command said:\n" + run_output())
        return 0
    except Exception:
        print("the run command said:\n" + run_output())
        raise
    finally:
        if run.poll() is None:
            os.killpg(run.pid, signal.SIGTERM)
            run.wait(timeout=30)
        # Started detached by the run command; ended here too should the run command not have ended it.
        subprocess.run([f"{root}/testing/video/fixture.sh", "stop", f"{root}/build/windows/video-service"],
                       capture_output=True)
        log.close()
        os.remove(log_path)


if __name__ == "__main__":
    sys.exit(main())

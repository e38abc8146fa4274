#!/usr/bin/env python3
"""Fails when a shipped language file lacks a text the recorder looks up.

The keys come from the code itself: every LangStr(L"...") and every "MSGBOX_..." literal of the
recorder and its recording road, "ERRORMSG_" + each number passed to ShowErrorCode, and "Error_" + the
eight hex digits of each HRESULT the recording road can report (below). Every language file in the
folder must hold each of them in [ResString] with a value, and [Info] must name the language and the
translator.

The skinning library's dialogs (file, folder and colour) look their texts up by key in the language's
[skinres], with an English text beside each key in the code: every file must hold those keys too.
With --skin-only (Clipferry's files) only these are checked.
    check_language_keys.py REPOSITORY_ROOT LANGUAGE_FOLDER [--skin-only]
"""
import glob
import os
import re
import sys

# The failures the recording road shows through "Error_" + the code (its graph building and running).
REPORTED_HRESULTS = [
    0x80004005, 0x8007000E, 0x80070057, 0x80004003, 0x80004001, 0x8000FFFF, 0x80004002, 0x80070005,
    0x80004004, 0x80070002, 0x80070003, 0x80070020, 0x80070070, 0x80070578, 0x80040154, 0x800401F0,
    0x80040217, 0x80040207, 0x8004022A, 0x80040216, 0x80040218, 0x80040209, 0x80040227, 0x8004020B,
    0x80040213, 0x8004020D, 0x80040224,
]
SOURCES = ["recorder/*.cpp", "recorder/*.h", "recorder/forms/*.cpp", "pipeline/capture/*.cpp"]
LOOKUPS = [
    re.compile(r'LangStr\(\s*L"([^"]+)"\s*\)'),
    re.compile(r'L"(MSGBOX_\w+)"'),
    re.compile(r'L"(strAppName|RecorderInfo|str[A-Z]\w+)"'),
]
ERROR_CODES = re.compile(r'ShowErrorCode\(\s*(\d+)')
SKIN_SOURCES = ["skin/dialogs/*.cpp", "skin/colour/*.cpp", "skin/shell/*.cpp"]
# A key and its built-in English text side by side: Text(L"MSG_FILENAME", L"File name:") and the like.
SKIN_LOOKUP = re.compile(r'L"([A-Z][A-Z0-9]*_[A-Z0-9_]+)",\s*L"')


def code_keys(root):
    keys = {f"Error_{code:08X}" for code in REPORTED_HRESULTS}
    for pattern in SOURCES:
        for path in glob.glob(os.path.join(root, pattern)):
            text = open(path, encoding="utf-8", errors="replace").read()
            for lookup in LOOKUPS:
                keys.update(lookup.findall(text))
            keys.update(f"ERRORMSG_{number}" for number in ERROR_CODES.findall(text))
    return keys


def skin_keys(root):
    keys = set()
    for pattern in SKIN_SOURCES:
        for path in glob.glob(os.path.join(root, pattern)):
            text = open(path, encoding="utf-8", errors="replace").read()
            keys.update(key for key in SKIN_LOOKUP.findall(text) if not key.startswith("SP_"))  # SP_: glyphs
    return keys


def sections(path):
    """Sections of a language file, names folded; a repeated section replaces the earlier one."""
    text = open(path, "rb").read().decode("utf-8-sig")
    result, current = {}, None
    for line in text.splitlines():
        line = line.strip()
        if not line or line.startswith(";"):
            continue
        if line.startswith("[") and line.endswith("]"):
            current = result[line[1:-1].lower()] = {}
        elif current is not None and "=" in line:
            name, _, value = line.partition("=")
            current[name.strip().lower()] = value.strip()
    return result


def main():
    root, folder = sys.argv[1], sys.argv[2]
    skin_only = "--skin-only" in sys.argv[3:]
    keys = set() if skin_only else code_keys(root)
    library_keys = skin_keys(root)
    files = sorted(glob.glob(os.path.join(folder, "*.lan")))
    if len(files) < 3:
        print(f"expected the three language files in {folder}, found {len(files)}")
        return 1
    failures = []
    for path in files:
        found = sections(path)
        texts = found.get("resstring", {})
        for key in sorted(keys):
            if not texts.get(key.lower()):
                failures.append(f"{os.path.basename(path)}: [ResString] {key} is missing")
        library_texts = found.get("skinres", {})
        for key in sorted(library_keys):
            if not library_texts.get(key.lower()):
                failures.append(f"{os.path.basename(path)}: [skinres] {key} is missing")
        for key in ("language", "translator"):
            if not found.get("info", {}).get(key):
                failures.append(f"{os.path.basename(path)}: [Info] {key} is missing")
    for failure in failures:
        print(failure)
    print(f"{len(keys) + len(library_keys)} keys checked in {len(files)} files")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

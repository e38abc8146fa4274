#!/usr/bin/env python3
"""Packs a skin source folder into a packed skin (".skn") and unpacks one back into a folder.

A skin source folder holds the skin's INI text (skin.ini, or the folder's only .ini file) and the BMP
pictures its [PICTURES] section names. A packed skin is a 32-bit little-endian version (2), the length
of the compressed data and the compressed data: one zlib stream (level 9) of the stored-skin image,
which holds an image version, the form pictures each behind a presence byte, the count of active
pictures and their BMP files, and then the INI text with CR LF line ends.

    skinpack.py pack SOURCE OUT.skn [--image-version N]
    skinpack.py unpack IN.skn OUT_DIR [--ini-name NAME]

SOURCE is the folder or its INI file. Pictures are copied byte for byte; only a BMP file header whose
size field disagrees with the file's length is corrected, since readers find each picture's end by it.
Exit status 0 on success, 1 with a message on stderr when the input is not a valid skin.
"""
import argparse
import os
import struct
import sys
import zlib

PACKED_VERSION = 2
IMAGE_VERSION = 2
SLOTS = ("picture", "inactivepicture", "mask", "rolluppicture", "rollupmask")
SEQUENCES = {
    0: ("picture", "mask"),
    1: ("picture", "mask", "rolluppicture", "rollupmask"),
    2: ("picture", "inactivepicture", "mask", "rolluppicture", "rollupmask"),
    3: ("picture", "inactivepicture", "mask"),
}
REQUIRED_SECTIONS = ("VERSION", "PICTURES", "FORMINFO", "SKINOBJECTS", "SKINCONTROLS")


class SkinError(Exception):
    pass


# --- INI text, read as the skin engine reads it: names without regard to case, first one wins.

def ini_lines(data):
    """The INI's lines (bytes, without line ends), split at CR LF, CR or LF."""
    return data.replace(b"\r\n", b"\n").replace(b"\r", b"\n").split(b"\n")


def stored_ini_text(data):
    """The INI text as the image stores it: the lines, each ended by CR LF."""
    lines = ini_lines(data)
    if lines and lines[-1] == b"":
        lines.pop()
    return b"".join(line + b"\r\n" for line in lines)


def parse_ini(data):
    text = data.decode("utf-8-sig", errors="replace")
    sections = {}
    current = None
    for raw in text.replace("\r\n", "\n").replace("\r", "\n").split("\n"):
        line = raw.strip()
        if len(line) >= 2 and line[0] == "[" and line[-1] == "]":
            name = line[1:-1].strip().upper()
            current = sections.setdefault(name, {}) if name not in sections else None
            continue
        if current is None or "=" not in line or line.startswith(";"):
            continue
        key, value = line.split("=", 1)
        current.setdefault(key.strip().lower(), value.strip())
    return sections


def ini_int(section, key, default=0):
    text = section.get(key.lower(), "").strip()
    try:
        if text[:1] == "$":
            return int(text[1:], 16)
        if text[:2].lower() == "0x":
            return int(text[2:], 16)
        return int(text, 10)
    except ValueError:
        return default


def active_picture_names(pictures):
    # A forged count cannot ask for more names than the section holds keys.
    count = max(0, min(ini_int(pictures, "activepicturescount"), len(pictures)))
    return [pictures.get(str(i), "") for i in range(count)]


# --- BMP files and the stored-skin image.

def checked_bmp(data, what):
    """The BMP file with its header's size field set to its length."""
    if len(data) < 26 or data[:2] != b"BM":
        raise SkinError(f"{what} is not a BMP file")
    if struct.unpack_from("<I", data, 2)[0] != len(data):
        data = data[:2] + struct.pack("<I", len(data)) + data[6:]
    return data


def build_image(version, pictures, active, ini_text):
    """pictures: slot name -> BMP bytes (absent slots missing or None); active: list of BMP bytes."""
    if version not in SEQUENCES:
        raise SkinError(f"image version {version} is not one of 0 to 3")
    out = [struct.pack("<i", version)]
    for slot in SEQUENCES[version]:
        bmp = pictures.get(slot)
        out.append(b"\x01" if not bmp else b"\x00" + bmp)
    out.append(struct.pack("<i", len(active)))
    out.extend(active)
    out.append(ini_text)
    return b"".join(out)


def parse_image(image):
    """(version, {slot: bmp}, [active bmp], ini text); SkinError when damaged or of another version."""
    at = 0

    def take(count, what):
        nonlocal at
        if count < 0 or at + count > len(image):
            raise SkinError(f"the image ends inside {what}")
        piece = image[at:at + count]
        at += count
        return piece

    def bmp(what):
        header = image[at:at + 6]
        if len(header) < 6 or header[:2] != b"BM":
            raise SkinError(f"{what} is not a BMP file")
        size = struct.unpack_from("<I", header, 2)[0]
        if size < 14:
            raise SkinError(f"{what} gives a size smaller than its header")
        return take(size, what)

    version = struct.unpack("<i", take(4, "its version"))[0]
    if version not in SEQUENCES:
        raise SkinError(f"image version {version} is not readable")
    pictures = {}
    for slot in SEQUENCES[version]:
        if take(1, f"the presence byte of {slot}") == b"\x00":
            pictures[slot] = bmp(slot)
    count = struct.unpack("<i", take(4, "the active picture count"))[0]
    active = [bmp(f"active picture {i}") for i in range(max(0, count))]
    return version, pictures, active, image[at:]


def pack_image(image):
    compressed = zlib.compress(image, 9)
    return struct.pack("<ii", PACKED_VERSION, len(compressed)) + compressed


def unpack_image(packed):
    if len(packed) < 8:
        raise SkinError("the packed skin is shorter than its header")
    version, size = struct.unpack_from("<ii", packed, 0)
    if version > 3:
        raise SkinError(f"packed skin version {version} is not readable")
    if size <= 0 or size > len(packed) - 8:
        raise SkinError(f"the packed skin announces {size} bytes of compressed data, {len(packed) - 8} follow")
    inflater = zlib.decompressobj()
    try:
        image = inflater.decompress(packed[8:8 + size])
    except zlib.error as error:
        raise SkinError(f"the compressed data is damaged: {error}")
    if not inflater.eof:
        raise SkinError("the compressed data ends before its stream does")
    return image


# --- Folders.

def find_ini(source):
    if os.path.isfile(source):
        return source
    if not os.path.isdir(source):
        raise SkinError(f"{source}: no such file or folder")
    named = os.path.join(source, "skin.ini")
    if os.path.isfile(named):
        return named
    inis = sorted(f for f in os.listdir(source) if f.lower().endswith(".ini"))
    if len(inis) != 1:
        raise SkinError(f"{source}: expected skin.ini or exactly one .ini file, found {len(inis)}")
    return os.path.join(source, inis[0])


def read_picture(folder, name, what):
    path = os.path.join(folder, name)
    try:
        with open(path, "rb") as f:
            return checked_bmp(f.read(), f"{what} ({name})")
    except OSError as error:
        raise SkinError(f"{what}: cannot read {path}: {error.strerror}")


def image_from_folder(source, version=IMAGE_VERSION):
    ini_path = find_ini(source)
    folder = os.path.dirname(os.path.abspath(ini_path))
    with open(ini_path, "rb") as f:
        ini_data = f.read()
    sections = parse_ini(ini_data)
    missing = [s for s in REQUIRED_SECTIONS if s not in sections]
    if missing:
        raise SkinError(f"{ini_path}: not a skin INI, sections missing: {', '.join(missing)}")
    names = sections["PICTURES"]
    pictures = {slot: read_picture(folder, names[slot], slot) for slot in SLOTS if names.get(slot)}
    active = [read_picture(folder, name, f"active picture {i}")
              for i, name in enumerate(active_picture_names(names))]
    return build_image(version, pictures, active, stored_ini_text(ini_data))


def safe_name(name, what):
    if not name or name in (".", "..") or os.path.basename(name) != name or "/" in name or "\\" in name or ":" in name:
        raise SkinError(f"{what} has the unsafe file name {name!r}")
    return name


def unpack_to_folder(packed, out_dir, ini_name="skin.ini"):
    _, pictures, active, ini_text = parse_image(unpack_image(packed))
    names = parse_ini(ini_text).get("PICTURES", {})
    files = {}

    def place(name, data, what):
        name = safe_name(name, what)
        if files.get(name.lower(), (name, data))[1] != data:
            raise SkinError(f"{what}: {name} names two different pictures")
        files[name.lower()] = (name, data)

    for slot, data in pictures.items():
        place(names.get(slot) or f"{slot}.bmp", data, slot)
    active_names = active_picture_names(names)
    for i, data in enumerate(active):
        place(active_names[i] if i < len(active_names) and active_names[i] else f"active{i}.bmp", data,
              f"active picture {i}")
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, safe_name(ini_name, "the INI")), "wb") as f:
        f.write(ini_text)
    for name, data in files.values():
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(data)


def main(argv=None):
    parser = argparse.ArgumentParser(description="Pack and unpack skins (.skn).")
    commands = parser.add_subparsers(dest="command", required=True)
    pack = commands.add_parser("pack", help="pack a skin source folder (or its INI file) into a .skn file")
    pack.add_argument("source")
    pack.add_argument("output")
    pack.add_argument("--image-version", type=int, default=IMAGE_VERSION, choices=sorted(SEQUENCES))
    unpack = commands.add_parser("unpack", help="unpack a .skn file into a folder")
    unpack.add_argument("input")
    unpack.add_argument("output")
    unpack.add_argument("--ini-name", default="skin.ini")
    args = parser.parse_args(argv)
    try:
        if args.command == "pack":
            packed = pack_image(image_from_folder(args.source, args.image_version))
            with open(args.output, "wb") as f:
                f.write(packed)
        else:
            with open(args.input, "rb") as f:
                packed = f.read()
            unpack_to_folder(packed, args.output, args.ini_name)
    except (SkinError, OSError) as error:
        print(f"skinpack: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Writes the skin-file fixtures into fixtures/ beside this script (deterministic; rerun after a change).

- source/: a skin source folder: skin.ini and small BMP pictures of several depths.
- version0.skn .. version3.skn: that skin packed with image versions 0 to 3 (by tools/skin/skinpack.py,
  so with Python's zlib). Each is checked here by inflating it again with zlib and parsing the image.
- hostile/*.skn and hostile.txt: damaged and forged skins, one per line of hostile.txt as
  "name outcome what", outcome being ok (loads), empty (loads nothing) or error (a clear error).
"""
import os
import shutil
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools", "skin"))
import skinpack  # noqa: E402

OUT = os.path.join(HERE, "fixtures")


def bmp(width, height, bits, seed):
    """An uncompressed bottom-up BMP with BITMAPINFOHEADER and a pattern of its own."""
    stride = ((width * bits + 31) // 32) * 4
    colors = (1 << bits) if bits <= 8 else 0
    palette = b"".join(struct.pack("<BBBB", (i * 37 + seed) & 255, (i * 91) & 255, (i * 13 + 7) & 255, 0)
                       for i in range(colors))
    rows = []
    for y in range(height):
        row = bytearray(stride)
        for x in range(width):
            value = (x * 3 + y * 5 + seed) & 255
            if bits == 1:
                if (x + y + seed) % 3 == 0:
                    row[x // 8] |= 0x80 >> (x % 8)
            elif bits == 8:
                row[x] = value
            else:
                size = bits // 8
                pixel = bytes(((value + k * 50) & 255) for k in range(size))
                row[x * size:(x + 1) * size] = pixel
        rows.append(bytes(row))
    pixels = b"".join(rows)
    offset = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels), 2835, 2835, colors, 0)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + palette + pixels


PICTURES = {
    "picture": ("frame.bmp", bmp(40, 30, 24, 1)),
    "inactivepicture": ("frame_inactive.bmp", bmp(40, 30, 24, 2)),
    "mask": ("frame_mask.bmp", bmp(40, 30, 1, 3)),
    "rolluppicture": ("rollup.bmp", bmp(40, 8, 8, 4)),
    "rollupmask": ("rollup_mask.bmp", bmp(40, 8, 1, 5)),
}
ACTIVE = [("button.bmp", bmp(23, 69, 24, 6)), ("check.bmp", bmp(13, 52, 32, 7)), ("panel.bmp", bmp(17, 9, 8, 8))]

INI = """[VERSION]
skinname=Fixture skin
skinauthor=Skin engine tests
authoremail=
authorurl=
skincomments=Every picture slot; three active pictures
[PICTURES]
{pictures}
activepicturescount={count}
{active}
[FORMINFO]
lefttoppoint=4,24
righttoppoint=36,24
leftbottompoint=4,26
rightbottompoint=36,26
clientrect=4,24,36,26
buttonsrect=20,4,36,20
captionrect=4,4,20,20
stretchtype=sthorz
[SKINCOLORS]
cbtnface=15790320
cbtntext=0
[SKINAREAS]
count=1
0=caption:4,4,20,20
[SKINOBJECTS]
count=3
0=closebutton:stdbutton
1=caption:caption
2=ignored:NotAWord
[SKINCONTROLS]
count=3
0=button:button
1=checkbox:checkradio
2=vscrollbar:scrollbar
[closebutton]
hint=Close
command=cmclose
skinrect=20,4,30,14
[caption]
textrect=4,4,20,20
fontstyle=fsbold
[button]
pictureindex=0
skinrect=0,0,23,23
activeskinrect=0,23,23,46
downskinrect=0,46,23,69
fontcolor=0
[checkbox]
pictureindex=1
checkimagerect=0,0,13,13
[vscrollbar]
pictureindex=2
thumbrect=0,0,17,9
"""


def ini_text():
    pictures = "\n".join(f"{slot}={name}" for slot, (name, _) in PICTURES.items())
    active = "\n".join(f"{i}={name}" for i, (name, _) in enumerate(ACTIVE))
    return INI.format(pictures=pictures, count=len(ACTIVE), active=active).encode("ascii")


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def checked_pack(image):
    packed = skinpack.pack_image(image)
    # Cross-check: Python's zlib takes it back to the very image.
    assert zlib.decompress(packed[8:]) == image
    skinpack.parse_image(image)
    return packed


def packed_of(image):
    return skinpack.pack_image(image)


def raw_packed(version, size, data):
    return struct.pack("<ii", version, size) + data


def hostile_cases(image):
    compressed = zlib.compress(image, 9)
    good = packed_of(image)
    _, pictures, active, ini = skinpack.parse_image(image)

    def image_with(version=2, pics=None, act=None, ini_bytes=ini, count=None):
        body = skinpack.build_image(2, pictures if pics is None else pics, active if act is None else act, ini_bytes)
        body = struct.pack("<i", version) + body[4:]
        if count is not None:
            # Replace the active picture count (after the five form pictures).
            at = 4 + sum(1 + len((pictures if pics is None else pics).get(s) or b"") for s in skinpack.SEQUENCES[2])
            body = body[:at] + struct.pack("<i", count) + body[at + 4:]
        return body

    frame = pictures["picture"]
    cases = [
        ("header_short", "error", "a packed skin of three bytes", b"\x02\x00\x00"),
        ("header_without_size", "error", "a version and no length", struct.pack("<i", 2)),
        ("packed_version4", "empty", "packed version 4", raw_packed(4, len(compressed), compressed)),
        ("size_zero", "empty", "a length of 0", raw_packed(2, 0, compressed)),
        ("size_negative", "empty", "a negative length", raw_packed(2, -5, compressed)),
        ("size_past_end", "error", "a length of a billion over a small file", raw_packed(2, 1000000000, compressed)),
        ("truncated_stream", "error", "the zlib stream cut in half",
         raw_packed(2, len(compressed) // 2, compressed[:len(compressed) // 2])),
        ("stream_without_end", "error", "all but the last byte of the zlib stream",
         raw_packed(2, len(compressed) - 1, compressed[:-1])),
        ("trailing_bytes", "ok", "bytes after the end of the zlib stream",
         raw_packed(2, len(compressed) + 300, compressed + b"\x55" * 300)),
        ("damaged_stream", "error", "a damaged zlib header", raw_packed(2, len(compressed), b"\x12\x34" + compressed[2:])),
        ("image_version4", "empty", "image version 4", packed_of(image_with(version=4))),
        ("image_version_negative", "empty", "image version -1", packed_of(image_with(version=-1))),
        ("image_only_version", "error", "an image that ends after its version", packed_of(struct.pack("<i", 2))),
        ("image_empty", "error", "an empty image", packed_of(b"")),
        ("bfsize_past_end", "error", "a picture whose size field runs past the image",
         packed_of(image_with(pics={**pictures, "picture": frame[:2] + struct.pack("<I", 0x7FFFFFF0) + frame[6:]}))),
        ("bfsize_tiny", "error", "a picture whose size field is smaller than its header",
         packed_of(image_with(pics={**pictures, "picture": frame[:2] + struct.pack("<I", 2) + frame[6:]}))),
        ("not_bmp", "error", "a present picture that is no BMP",
         packed_of(image_with(pics={**pictures, "picture": b"XX" + frame[2:]}))),
        ("active_count_huge", "error", "an active picture count of two billion",
         packed_of(image_with(count=2000000000))),
        ("active_count_negative", "ok", "a negative active picture count", packed_of(image_with(act=[], count=-7))),
        ("presence_byte_2", "ok", "a presence byte of 2 counts as absent", packed_of(presence_two(pictures, active, ini))),
        ("ini_count_huge", "ok", "SKINCONTROLS and SKINOBJECTS counts of two billion",
         packed_of(image_with(ini_bytes=ini.replace(b"count=3", b"count=2000000000")))),
        ("linecount_huge", "ok", "a bit label with a line count of two billion",
         packed_of(image_with(ini_bytes=ini.replace(b"2=vscrollbar:scrollbar", b"2=vscrollbar:bitlabel").replace(
             b"thumbrect=0,0,17,9", b"thumbrect=0,0,17,9\r\nsymbolslinecount=2000000000")))),
        ("rect_empty_field", "error", "a rectangle with an empty field",
         packed_of(image_with(ini_bytes=ini.replace(b"skinrect=0,0,23,23", b"skinrect=0,,23,23")))),
        ("rect_too_few_fields", "error", "a rectangle of three fields",
         packed_of(image_with(ini_bytes=ini.replace(b"skinrect=0,0,23,23", b"skinrect=0,0,23")))),
        ("rect_out_of_range", "error", "a rectangle field past 32 bits",
         packed_of(image_with(ini_bytes=ini.replace(b"skinrect=0,0,23,23", b"skinrect=0,0,99999999999,23")))),
        ("ini_binary", "ok", "INI text of random bytes", packed_of(image_with(ini_bytes=bytes(range(256)) * 8))),
        ("good", "ok", "the fixture skin itself", good),
    ]
    return cases


def presence_two(pictures, active, ini):
    """A version-2 image whose mask has the presence byte 2: absent, like 1."""
    body = [struct.pack("<i", 2)]
    for slot in skinpack.SEQUENCES[2]:
        body.append(b"\x02" if slot == "mask" else b"\x00" + pictures[slot])
    body.append(struct.pack("<i", len(active)))
    body.extend(active)
    body.append(ini)
    return b"".join(body)


def main():
    if os.path.isdir(OUT):
        shutil.rmtree(OUT)
    source = os.path.join(OUT, "source")
    os.makedirs(source)
    os.makedirs(os.path.join(OUT, "hostile"))
    write(os.path.join(source, "skin.ini"), ini_text())
    for name, data in list(PICTURES.values()) + ACTIVE:
        write(os.path.join(source, name), data)
    for version in range(4):
        image = skinpack.image_from_folder(source, version)
        write(os.path.join(OUT, f"version{version}.skn"), checked_pack(image))
    image = skinpack.image_from_folder(source)
    lines = []
    for name, outcome, what, data in hostile_cases(image):
        write(os.path.join(OUT, "hostile", name + ".skn"), data)
        lines.append(f"{name} {outcome} {what}")
    write(os.path.join(OUT, "hostile.txt"), ("\n".join(lines) + "\n").encode("ascii"))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes a realistic skin into OUT_DIR: a source folder (about 40 pictures, 2 MB of BMP data, some
400 keys) and its packed form skin.skn, packed by tools/skin/skinpack.py.
    make_skin.py OUT_DIR
The pictures have smooth gradients, frames and a little noise, as drawn skin pictures have, so that
they deflate about as well as real ones."""
import os
import random
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "skin"))
import skinpack  # noqa: E402


def bmp24(width, height, seed):
    rnd = random.Random(seed)
    stride = (width * 3 + 3) & ~3
    rows = []
    base = [rnd.randrange(60, 200) for _ in range(3)]
    for y in range(height):
        row = bytearray(stride)
        for x in range(width):
            edge = x < 2 or y < 2 or x >= width - 2 or y >= height - 2
            for c in range(3):
                value = 40 if edge else base[c] + (y * 50) // max(1, height) + (x * 10) // max(1, width)
                if rnd.random() < 0.5:
                    value += rnd.randrange(-8, 8)
                row[x * 3 + c] = max(0, min(255, value))
        rows.append(bytes(row))
    pixels = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54) + info + pixels


def main(out):
    source = os.path.join(out, "source")
    os.makedirs(source, exist_ok=True)
    pictures = {"picture": ("frame.bmp", 480, 360), "inactivepicture": ("frame_inactive.bmp", 480, 360),
                "mask": ("frame_mask.bmp", 480, 360)}
    sizes = [(69, 23 * 4), (52, 13 * 4), (120, 60), (200, 24), (17, 51), (240, 120), (64, 64), (32, 96)]
    active = [(f"part{i:02}.bmp",) + sizes[i % len(sizes)] for i in range(37)]
    for seed, (name, width, height) in enumerate(list(pictures.values()) + active):
        with open(os.path.join(source, name), "wb") as f:
            f.write(bmp24(width, height, seed))
    lines = ["[VERSION]", "skinname=Bench", "skinauthor=bench/skin", "[PICTURES]"]
    lines += [f"{slot}={name}" for slot, (name, _, _) in pictures.items()]
    lines += [f"activepicturescount={len(active)}"] + [f"{i}={a[0]}" for i, a in enumerate(active)]
    lines += ["[FORMINFO]", "lefttoppoint=8,30", "righttoppoint=472,30", "leftbottompoint=8,352",
              "rightbottompoint=472,352", "clientrect=8,30,472,352", "buttonsrect=380,4,472,26", "captionrect=30,4,370,26"]
    lines += ["[SKINCOLORS]"] + [f"{c}={1000 + i}" for i, c in enumerate(
        ["cbtnface", "cbtntext", "cwindow", "cwindowtext", "chighlight", "chighlighttext", "cbtnhighlight",
         "cbtnshadow", "c3dlight", "c3ddkshadow"])]
    lines += ["[POPUPWINDOW]", "windowpictureindex=5", "itemsrect=3,3,117,57", "[HINTWINDOW]", "windowpictureindex=6",
              "clientrect=4,4,60,60", "fontname=Tahoma", "fontheight=11"]
    controls = ["button:button", "toolbutton:button", "checkbox:checkradio", "radiobox:checkradio", "panel:panel",
                "groupbox:panel", "statusbar:panel", "hscrollbar:scrollbar", "vscrollbar:scrollbar",
                "bothhscrollbar:scrollbar", "edit:edit", "memo:memo", "listbox:listbox", "combobox:combobox",
                "gauge:gauge", "trackbar:trackbar", "tab:tab", "updown:updown", "treeview:treeview",
                "listview:listview", "stdlabel:stdlabel", "label:label", "bevel:bevel", "splitter:splitter"]
    objects = ["closebutton:stdbutton", "maxbutton:stdbutton", "minbutton:stdbutton", "sysmenu:stdbutton",
               "caption:caption", "menuitem:menuitem", "mainmenuitem:mainmenuitem", "mainmenubaritem:mainmenubaritem"]
    lines += ["[SKINCONTROLS]", f"count={len(controls)}"] + [f"{i}={c}" for i, c in enumerate(controls)]
    lines += ["[SKINOBJECTS]", f"count={len(objects)}"] + [f"{i}={o}" for i, o in enumerate(objects)]
    for n, entry in enumerate(controls + objects):
        name = entry.split(":")[0]
        lines += [f"[{name}]", f"pictureindex={n % 37}", f"skinrect=0,0,{20 + n},{23 + n}",
                  "lefttoppoint=3,3", f"righttoppoint={17 + n},3", "leftbottompoint=3,20", f"rightbottompoint={17 + n},20",
                  f"clientrect=3,3,{17 + n},20", "leftstretch=1", "stretcheffect=1", "stretchtype=sthorz",
                  "fontname=Tahoma", "fontheight=11", "fontstyle=fsbold", f"fontcolor={n * 1000}",
                  f"activeskinrect=0,{23 + n},{20 + n},{46 + n}", "hint=Close", "command=cmclose"]
    with open(os.path.join(source, "skin.ini"), "w", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")
    with open(os.path.join(out, "skin.skn"), "wb") as f:
        f.write(skinpack.pack_image(skinpack.image_from_folder(source)))


if __name__ == "__main__":
    main(sys.argv[1])

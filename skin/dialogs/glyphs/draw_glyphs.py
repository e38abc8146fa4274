#!/usr/bin/env python3
"""Draws the file dialogs' 16 x 16 tool-button glyphs as 24-bit bitmaps for the resource script.

    draw_glyphs.py OUTPUT_FOLDER

Each glyph is drawn pixel for pixel (crisp at 1:1) on magenta, the colour the buttons take as
transparent from the bottom-left pixel, which no glyph covers. Shapes have a dark outline so that
they read on the light and on the dark skins.
"""
import os
import sys

from PIL import Image, ImageDraw

SIZE = 16
KEY = (255, 0, 255)
OUTLINE = (52, 62, 80)
FOLDER = (246, 206, 96)
FOLDER_DARK = (214, 160, 42)
ARROW = (46, 140, 60)
ARROW_DARK = (24, 88, 32)
PAPER = (250, 251, 253)
SPARK = (60, 120, 214)


def blank():
    return Image.new("RGB", (SIZE, SIZE), KEY)


def folder(draw, top=4):
    """A closed folder from row top to row 14, with its tab at the upper left."""
    draw.rectangle((1, top - 1, 6, top + 2), fill=FOLDER_DARK, outline=OUTLINE)
    draw.rectangle((1, top + 2, 14, 14), fill=FOLDER, outline=OUTLINE)
    draw.line((2, top + 3, 13, top + 3), fill=(252, 232, 160))


def arrow_left(draw):
    # Head: a triangle pointing left; shaft: a bar to the right.
    draw.polygon([(1, 8), (7, 2), (7, 5), (14, 5), (14, 11), (7, 11), (7, 14)], fill=ARROW, outline=ARROW_DARK)


def arrow_up(draw, left, top):
    """A small up arrow whose tip is at (left + 3, top)."""
    draw.polygon([(left + 3, top), (left + 6, top + 3), (left + 4, top + 3), (left + 4, top + 6),
                  (left + 2, top + 6), (left + 2, top + 3), (left, top + 3)], fill=ARROW, outline=ARROW_DARK)


def glyph_back():
    picture = blank()
    arrow_left(ImageDraw.Draw(picture))
    return picture


def glyph_up():
    picture = blank()
    draw = ImageDraw.Draw(picture)
    folder(draw, top=5)
    arrow_up(draw, 6, 1)
    draw.rectangle((8, 7, 10, 12), fill=ARROW, outline=ARROW_DARK)
    return picture


def glyph_new_folder():
    picture = blank()
    draw = ImageDraw.Draw(picture)
    folder(draw, top=5)
    # A spark at the upper right: the folder is new.
    for x, y in [(12, 0), (12, 1), (12, 3), (12, 4), (10, 2), (11, 2), (13, 2), (14, 2)]:
        draw.point((x, y), fill=SPARK)
    draw.point((12, 2), fill=(255, 255, 255))
    return picture


def glyph_view_style():
    picture = blank()
    draw = ImageDraw.Draw(picture)
    # A sheet with four small tiles: the list's views.
    draw.rectangle((1, 1, 14, 14), fill=PAPER, outline=OUTLINE)
    for left, top in [(3, 3), (9, 3), (3, 9), (9, 9)]:
        draw.rectangle((left, top, left + 3, top + 3), fill=SPARK, outline=(34, 78, 150))
    return picture


GLYPHS = {
    "back.bmp": glyph_back,
    "up.bmp": glyph_up,
    "newfolder.bmp": glyph_new_folder,
    "lvstyle.bmp": glyph_view_style,
}


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder_path = sys.argv[1]
    os.makedirs(folder_path, exist_ok=True)
    for name, draw in GLYPHS.items():
        picture = draw()
        assert picture.getpixel((0, SIZE - 1)) == KEY, name + " covers the transparent pixel"
        picture.save(os.path.join(folder_path, name), "BMP")


if __name__ == "__main__":
    main()

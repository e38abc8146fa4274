#!/usr/bin/env python3
"""Draws Chatvault's tool-bar icons (res/images/il_NN.png, 20 x 20, RGBA) and its logo (logo.png).

Each picture is drawn at four times its size and reduced, so that edges are smooth; the shapes sit on
whole pixels of the final size, so they stay crisp at 1:1. The colours follow the Office2007 skin:
soft vertical gradients under a darker outline.
    draw_icons.py OUTPUT_FOLDER [ICON_FILE]
The program's icon (the logo at 16, 32 and 48 pixels) goes to ICON_FILE when it is given.
"""
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFilter

SCALE = 4
SIZE = 20

# (top colour, bottom colour, outline) per family.
RED = ((240, 96, 80), (186, 30, 24), (120, 16, 12))
BLUE = ((124, 170, 230), (42, 94, 170), (26, 58, 112))
GREEN = ((120, 206, 110), (40, 140, 48), (22, 88, 28))
GREY = ((196, 204, 214), (110, 122, 138), (62, 72, 86))
GOLD = ((252, 214, 120), (214, 150, 36), (140, 92, 16))


def gradient(size, top, bottom):
    """A picture filled top to bottom from one colour to the other."""
    picture = Image.new("RGBA", size)
    width, height = size
    for y in range(height):
        t = y / max(1, height - 1)
        colour = tuple(round(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,)
        picture.paste(colour, (0, y, width, y + 1))
    return picture


def shaded(mask, family):
    """The mask's shape filled with the family's gradient, its edge drawn in the outline colour."""
    top, bottom, outline = family
    big = mask.size
    fill = gradient(big, top, bottom)
    edge = Image.new("RGBA", big, outline + (255,))
    # The outline is the mask minus the mask shrunk by one final pixel.
    inner = mask.filter(ImageFilter.MinFilter(2 * SCALE - 1))
    picture = Image.new("RGBA", big, (0, 0, 0, 0))
    picture.paste(edge, (0, 0), mask)
    picture.paste(fill, (0, 0), inner)
    return picture


def canvas():
    mask = Image.new("L", (SIZE * SCALE, SIZE * SCALE), 0)
    return mask, ImageDraw.Draw(mask)


def box(x0, y0, x1, y1):
    return [x0 * SCALE, y0 * SCALE, x1 * SCALE - 1, y1 * SCALE - 1]


def finish(picture):
    return picture.resize((SIZE, SIZE), Image.LANCZOS)


def record():
    mask, draw = canvas()
    draw.ellipse(box(3, 3, 17, 17), fill=255)
    picture = shaded(mask, RED)
    shine = ImageDraw.Draw(picture)
    shine.ellipse(box(6, 5, 11, 9), fill=(255, 255, 255, 110))
    return finish(picture)


def stop():
    mask, draw = canvas()
    draw.rounded_rectangle(box(4, 4, 16, 16), radius=2 * SCALE, fill=255)
    return finish(shaded(mask, BLUE))


def play():
    mask, draw = canvas()
    s = SCALE
    draw.polygon([(5 * s, 3 * s), (17 * s, 10 * s), (5 * s, 17 * s)], fill=255)
    return finish(shaded(mask, GREEN))


def options():
    mask, draw = canvas()
    s = SCALE
    centre = 10 * s
    teeth = []
    for i in range(16):
        angle = math.pi * 2 * i / 16
        radius = (8.5 if i % 2 == 0 else 6.5) * s
        teeth.append((centre + radius * math.cos(angle), centre + radius * math.sin(angle)))
    draw.polygon(teeth, fill=255)
    draw.ellipse(box(7, 7, 13, 13), fill=0)
    return finish(shaded(mask, GREY))


def folder():
    mask, draw = canvas()
    draw.rounded_rectangle(box(2, 4, 9, 8), radius=SCALE, fill=255)
    draw.rounded_rectangle(box(2, 6, 18, 16), radius=SCALE, fill=255)
    return finish(shaded(mask, GOLD))


def help_mark():
    mask, draw = canvas()
    draw.ellipse(box(2, 2, 18, 18), fill=255)
    picture = shaded(mask, BLUE)
    pen = ImageDraw.Draw(picture)
    s = SCALE
    pen.arc(box(7, 5, 13, 11), start=180, end=40, fill=(255, 255, 255, 255), width=2 * s)
    pen.line([(11.5 * s, 10 * s), (10 * s, 11.5 * s), (10 * s, 12.5 * s)], fill=(255, 255, 255, 255), width=2 * s)
    pen.rectangle(box(9, 14, 11, 16), fill=(255, 255, 255, 255))
    return finish(picture)


def about():
    mask, draw = canvas()
    draw.ellipse(box(2, 2, 18, 18), fill=255)
    picture = shaded(mask, BLUE)
    pen = ImageDraw.Draw(picture)
    pen.rectangle(box(9, 5, 11, 7), fill=(255, 255, 255, 255))
    pen.rectangle(box(9, 8, 11, 15), fill=(255, 255, 255, 255))
    return finish(picture)


def upload():
    mask, draw = canvas()
    s = SCALE
    draw.polygon([(10 * s, 2 * s), (17 * s, 9 * s), (13 * s, 9 * s), (13 * s, 13 * s), (7 * s, 13 * s),
                  (7 * s, 9 * s), (3 * s, 9 * s)], fill=255)
    draw.rectangle(box(3, 15, 17, 18), fill=255)
    return finish(shaded(mask, GREEN))


ICONS = [record, stop, play, options, folder, help_mark, about, upload]


def logo():
    """A vault door with a record dot: 64 x 64."""
    size = 64
    big = size * SCALE
    mask = Image.new("L", (big, big), 0)
    ImageDraw.Draw(mask).rounded_rectangle([4 * SCALE, 4 * SCALE, big - 4 * SCALE - 1, big - 4 * SCALE - 1],
                                           radius=12 * SCALE, fill=255)
    picture = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    picture.paste(gradient((big, big), BLUE[0], BLUE[1]), (0, 0), mask)
    pen = ImageDraw.Draw(picture)
    ring = [16 * SCALE, 16 * SCALE, 48 * SCALE - 1, 48 * SCALE - 1]
    pen.ellipse(ring, fill=(236, 242, 250, 255), outline=BLUE[2] + (255,), width=2 * SCALE)
    pen.ellipse([24 * SCALE, 24 * SCALE, 40 * SCALE - 1, 40 * SCALE - 1], fill=RED[1] + (255,))
    for angle in range(0, 360, 90):
        r0, r1 = 17 * SCALE, 22 * SCALE
        c = 32 * SCALE
        a = math.radians(angle + 45)
        pen.line([(c + r0 * math.cos(a), c + r0 * math.sin(a)), (c + r1 * math.cos(a), c + r1 * math.sin(a))],
                 fill=(236, 242, 250, 255), width=3 * SCALE)
    return picture.resize((size, size), Image.LANCZOS)


def main():
    folder_out = sys.argv[1]
    images = os.path.join(folder_out, "res", "images")
    os.makedirs(images, exist_ok=True)
    for number, draw in enumerate(ICONS, start=1):
        draw().save(os.path.join(images, f"il_{number:02d}.png"))
    picture = logo()
    picture.save(os.path.join(images, "logo.png"))
    if len(sys.argv) > 2:
        picture.save(sys.argv[2], format="ICO", sizes=[(16, 16), (32, 32), (48, 48)],
                     bitmap_format="bmp")
    return 0


if __name__ == "__main__":
    sys.exit(main())

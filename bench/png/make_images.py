#!/usr/bin/python3
"""Writes the bench's pictures into the folder given: a 1920 x 1080 screenshot-like picture (flat
windows, title bars, lines of text), a photo-like picture (soft shapes under sensor noise) and a set
of 16 anti-aliased 64 x 64 icons with alpha. Deterministic."""
import random
import sys

from PIL import Image, ImageDraw, ImageFilter


def screenshot(path, rng):
    im = Image.new("RGB", (1920, 1080), (58, 110, 165))
    draw = ImageDraw.Draw(im)
    for _ in range(7):
        x, y = rng.randrange(0, 1400), rng.randrange(0, 700)
        w, h = rng.randrange(400, 900), rng.randrange(250, 600)
        draw.rectangle((x, y, x + w, y + h), fill=(236, 233, 216), outline=(0, 0, 0))
        draw.rectangle((x + 1, y + 1, x + w - 1, y + 24), fill=(10, 36, 106))
        draw.text((x + 8, y + 6), "Chatvault - recording %d" % rng.randrange(100), fill=(255, 255, 255))
        for line in range(30, h - 14, 16):
            words = " ".join("word%d" % rng.randrange(1000) for _ in range(rng.randrange(3, w // 60)))
            draw.text((x + 10, y + line), words, fill=(0, 0, 0))
    draw.rectangle((0, 1050, 1919, 1079), fill=(212, 208, 200))
    im.save(path)


def photo(path, rng):
    im = Image.new("RGB", (1600, 1200), (120, 140, 90))
    draw = ImageDraw.Draw(im)
    for _ in range(300):
        x, y, r = rng.randrange(1600), rng.randrange(1200), rng.randrange(20, 300)
        draw.ellipse((x - r, y - r, x + r, y + r), fill=tuple(rng.randrange(256) for _ in range(3)))
    im = im.filter(ImageFilter.GaussianBlur(24))
    noise = Image.effect_noise((1600, 1200), 24).convert("RGB")
    im = Image.blend(im, noise, 0.12)
    im.save(path)


def icons(folder, rng):
    for i in range(16):
        big = Image.new("RGBA", (256, 256), (0, 0, 0, 0))
        draw = ImageDraw.Draw(big)
        colour = tuple(rng.randrange(256) for _ in range(3))
        draw.ellipse((16, 16, 240, 240), fill=colour + (255,), outline=(0, 0, 0, 255), width=12)
        draw.rectangle((96, 64, 160, 192), fill=(255, 255, 255, 200))
        big.resize((64, 64), Image.LANCZOS).save("%s/icon_%02d.png" % (folder, i))


def main():
    folder = sys.argv[1]
    rng = random.Random(1920)
    screenshot(folder + "/screenshot.png", rng)
    photo(folder + "/photo.png", rng)
    icons(folder, rng)


if __name__ == "__main__":
    main()

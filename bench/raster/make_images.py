#!/usr/bin/python3
"""Writes the bench's pictures into the folder given, each as the file PIL reads (name.tif, name.tga)
and as its packed image data for our decoders (name.packed: the strips one after another; name.strips:
one line "bytes rows" per strip; name.raw: the pixels the data stands for, as PIL decodes them).
A 2048 x 1536 photo-like picture for LZW and deflate, a screenshot-like one for PackBits and Targa.
The tiff-* files are whole TIFF files that the TIFF reader loads (name.tif, name.raw). Deterministic."""
import os
import random
import runpy
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont, TiffImagePlugin


def photo(rng):
    size = (2048, 1536)
    base = Image.linear_gradient("L").resize(size)
    im = Image.merge("RGB", (base, base.rotate(90).resize(size), Image.radial_gradient("L").resize(size)))
    draw = ImageDraw.Draw(im)
    for _ in range(400):
        x, y, r = rng.randrange(size[0]), rng.randrange(size[1]), rng.randrange(10, 160)
        draw.ellipse((x - r, y - r, x + r, y + r), fill=tuple(rng.randrange(256) for _ in range(3)))
    im = im.filter(ImageFilter.GaussianBlur(6))
    noise = Image.merge("RGB", [Image.effect_noise(size, 12)] * 3)
    return Image.blend(im, noise, 0.08)


def screenshot(rng, folder):
    """The PNG bench's screenshot-like picture."""
    path = os.path.join(folder, "screenshot.png")
    png_bench_images = runpy.run_path(
        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "png", "make_images.py"))
    png_bench_images["screenshot"](path, rng)
    return Image.open(path).convert("RGB")


def write_tiff(folder, name, image, compression):
    path = os.path.join(folder, name + ".tif")
    image.save(path, "TIFF", compression=compression)
    data = open(path, "rb").read()
    tiff = Image.open(path)
    offsets = tiff.tag_v2[TiffImagePlugin.STRIPOFFSETS]
    counts = tiff.tag_v2[TiffImagePlugin.STRIPBYTECOUNTS]
    rows_per_strip = tiff.tag_v2.get(TiffImagePlugin.ROWSPERSTRIP, tiff.height)
    with open(os.path.join(folder, name + ".packed"), "wb") as f:
        for o, c in zip(offsets, counts):
            f.write(data[o:o + c])
    with open(os.path.join(folder, name + ".strips"), "w") as f:
        for i, c in enumerate(counts):
            f.write("%d %d\n" % (c, min(rows_per_strip, tiff.height - i * rows_per_strip)))
    tiff.load()
    with open(os.path.join(folder, name + ".raw"), "wb") as f:
        f.write(tiff.tobytes())


def write_targa(folder, name, image):
    path = os.path.join(folder, name + ".tga")
    image.save(path, "TGA", compression="tga_rle")
    data = open(path, "rb").read()
    start = 18 + data[0]
    with open(os.path.join(folder, name + ".packed"), "wb") as f:
        f.write(data[start:])
    with open(os.path.join(folder, name + ".strips"), "w") as f:
        f.write("%d %d\n" % (len(data) - start, image.height))
    rows = image if data[17] & 0x20 else image.transpose(Image.Transpose.FLIP_TOP_BOTTOM)
    with open(os.path.join(folder, name + ".raw"), "wb") as f:
        f.write(rows.tobytes("raw", "BGR"))


def fax_page(rng):
    """A letter-size page at fax resolution: lines of text, a ruled table and a signature."""
    page = Image.new("1", (1728, 2200), 1)
    draw = ImageDraw.Draw(page)
    font = ImageFont.load_default()
    words = ["invoice", "total", "account", "received", "the", "of", "payment", "2026", "fax", "page"]
    for y in range(120, 1500, 22):
        line = " ".join(rng.choice(words) for _ in range(rng.randrange(8, 24)))
        draw.text((100, y), line, font=font, fill=0)
    for y in range(1550, 2000, 50):
        draw.line((100, y, 1628, y), fill=0, width=2)
    for x in range(100, 1700, 300):
        draw.line((x, 1550, x, 2000), fill=0, width=2)
    draw.line([(200 + i * 7, 2080 + rng.randrange(-30, 30)) for i in range(120)], fill=0, width=3)
    return page


def write_whole_tiff(folder, name, image, compression):
    """A TIFF that the reader loads whole (name.tif) and PIL's pixels (name.raw)."""
    path = os.path.join(folder, name + ".tif")
    image.save(path, "TIFF", compression=compression)
    tiff = Image.open(path)
    tiff.load()
    with open(os.path.join(folder, name + ".raw"), "wb") as f:
        f.write(tiff.tobytes())


def main(folder):
    rng = random.Random(7)
    picture = photo(rng)
    screen = screenshot(rng, folder)
    write_tiff(folder, "lzw", picture, "tiff_lzw")
    write_tiff(folder, "deflate", picture, "tiff_adobe_deflate")
    write_tiff(folder, "packbits", screen, "packbits")
    write_targa(folder, "targa", screen)

    # Whole TIFF files through the reader: the photo packed with LZW, a fax page in Group 3 and in
    # modified Huffman rows.
    write_whole_tiff(folder, "tiff-lzw", picture, "tiff_lzw")
    page = fax_page(rng)
    write_whole_tiff(folder, "tiff-fax3", page, "group3")
    write_whole_tiff(folder, "tiff-mh", page, "tiff_ccitt")


if __name__ == "__main__":
    main(sys.argv[1])

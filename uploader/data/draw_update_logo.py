"""Draws the update dialog's logo, res/images/update.png: Clipferry's banner in the look of its
Default skin (light neutral grey, teal accent), an upload arrow over waves beside the program's name.

Usage: draw_update_logo.py OUTPUT.png
"""
import sys

from PIL import Image, ImageDraw, ImageFont

WIDTH, HEIGHT = 360, 64
BACKGROUND = (240, 241, 242)
TEAL = (0, 128, 128)
TEAL_LIGHT = (120, 190, 190)
TEXT = (48, 52, 56)
FONTS = ["/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
         "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"]


def font(size):
    for path in FONTS:
        try:
            return ImageFont.truetype(path, size)
        except OSError:
            continue
    return ImageFont.load_default()


def draw(output):
    scale = 4  # drawn large and scaled down, for smooth edges
    image = Image.new("RGB", (WIDTH * scale, HEIGHT * scale), BACKGROUND)
    pen = ImageDraw.Draw(image)
    # The badge: a teal disc with a white upload arrow riding on two waves.
    cx, cy, r = 34 * scale, 32 * scale, 24 * scale
    pen.ellipse([cx - r, cy - r, cx + r, cy + r], fill=TEAL)
    shaft = 5 * scale
    pen.rectangle([cx - shaft, cy - 6 * scale, cx + shaft, cy + 8 * scale], fill="white")
    pen.polygon([(cx - 14 * scale, cy - 5 * scale), (cx, cy - 19 * scale), (cx + 14 * scale, cy - 5 * scale)],
                fill="white")
    for row, colour in ((12, "white"), (17, TEAL_LIGHT)):
        y = cy + row * scale
        points = [(cx - 18 * scale + i * scale, y + int(2 * scale * ((i // 6) % 2 * 2 - 1) * 0.5))
                  for i in range(0, 37, 6)]
        pen.line(points, fill=colour, width=2 * scale, joint="curve")
    # The accent line along the bottom edge.
    pen.rectangle([0, (HEIGHT - 3) * scale, WIDTH * scale, HEIGHT * scale], fill=TEAL)
    image = image.resize((WIDTH, HEIGHT), Image.LANCZOS)
    pen = ImageDraw.Draw(image)
    pen.text((72, 12), "Clipferry", font=font(24), fill=TEXT)
    pen.text((73, 40), "Update", font=font(12), fill=TEAL)
    image.save(output, optimize=True)


if __name__ == "__main__":
    draw(sys.argv[1])

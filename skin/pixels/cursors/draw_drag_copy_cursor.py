#!/usr/bin/env python3
"""Draws the drag-and-copy cursor (an arrow with a plus in a box at its lower right) as a
monochrome 32 x 32 cursor file. Usage: draw_drag_copy_cursor.py OUTPUT.cur"""
import struct
import sys

SIZE = 32
HOTSPOT = (0, 0)
BLACK, WHITE, CLEAR = 0, 1, 2


def draw():
    pixels = [[CLEAR] * SIZE for _ in range(SIZE)]
    # The arrow: a triangle 12 rows deep, then a slanted tail.
    for y in range(13):
        for x in range(y + 1):
            edge = x == 0 or x == y or y == 12
            pixels[y][x] = BLACK if edge else WHITE
    for y in range(12, 13):
        for x in range(5, 13):
            pixels[y][x] = CLEAR
    pixels[12][5] = BLACK
    for step in range(7):
        y = 12 + step
        for x in range(5 + step // 2, 8 + step // 2):
            pixels[y][x] = WHITE
        pixels[y][4 + step // 2] = BLACK
        pixels[y][8 + step // 2] = BLACK
    for x in range(7, 12):
        pixels[12][x] = BLACK
    for x in range(7, 11):
        pixels[19][x] = BLACK
    # The copy mark: a white box with a black frame and a black plus.
    left, top, side = 14, 18, 11
    for y in range(top, top + side):
        for x in range(left, left + side):
            frame = y in (top, top + side - 1) or x in (left, left + side - 1)
            pixels[y][x] = BLACK if frame else WHITE
    middle = side // 2
    for i in range(2, side - 2):
        pixels[top + middle][left + i] = BLACK
        pixels[top + i][left + middle] = BLACK
    return pixels


def mask_rows(pixels, bit_of):
    rows = []
    for y in reversed(range(SIZE)):  # bottom-up, as a device-independent bitmap
        row = bytearray(SIZE // 8)
        for x in range(SIZE):
            if bit_of(pixels[y][x]):
                row[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(row))
    return b"".join(rows)


def cursor_file(pixels):
    xor = mask_rows(pixels, lambda p: p == WHITE)
    and_ = mask_rows(pixels, lambda p: p == CLEAR)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 1, 0, len(xor) + len(and_), 0, 0, 2, 2)
    palette = struct.pack("<BBBBBBBB", 0, 0, 0, 0, 255, 255, 255, 0)
    image = header + palette + xor + and_
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 2, 0, HOTSPOT[0], HOTSPOT[1], len(image), 6 + 16)
    return directory + entry + image


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "wb") as out:
        out.write(cursor_file(draw()))


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Times PIL decoding the bench's files (libtiff for the TIFF ones, PIL's own Targa, GIF and Photoshop
decoders): the best of several rounds, in milliseconds, one line "name ms" per file."""
import sys
import time

from PIL import Image


def main(folder, names):
    for name in names:
        extension = {"targa": "tga", "gif": "gif", "psd": "psd"}.get(name, "tif")
        path = "%s/%s.%s" % (folder, name, extension)
        best = None
        for _ in range(7):
            start = time.perf_counter()
            image = Image.open(path)
            image.load()
            elapsed = time.perf_counter() - start
            best = elapsed if best is None else min(best, elapsed)
        print("%s %.2f" % (name, best * 1000))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])

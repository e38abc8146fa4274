#!/usr/bin/env python3
"""The packer's round trips: pack, unpack and pack again give the same INI lines and picture bytes for
every image version, and what is not a skin is refused with a message, never unpacked outside the
folder asked for."""
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import skinpack  # noqa: E402

FIXTURES = os.path.join(HERE, "..", "..", "skin", "files", "tests", "fixtures")
SOURCE = os.path.join(FIXTURES, "source")


def read(path):
    with open(path, "rb") as f:
        return f.read()


def run(*args):
    return subprocess.run([sys.executable, os.path.join(HERE, "skinpack.py"), *args], capture_output=True, text=True)


class RoundTrip(unittest.TestCase):
    def test_every_image_version_unpacks_to_its_source(self):
        for version in range(4):
            with self.subTest(version=version), tempfile.TemporaryDirectory() as out:
                packed = os.path.join(out, "skin.skn")
                self.assertEqual(run("pack", SOURCE, packed, "--image-version", str(version)).returncode, 0)
                self.assertEqual(read(packed), read(os.path.join(FIXTURES, f"version{version}.skn")))
                self.assertEqual(run("unpack", packed, os.path.join(out, "back")).returncode, 0)
                back = os.path.join(out, "back")
                self.assertEqual(skinpack.ini_lines(read(os.path.join(back, "skin.ini"))),
                                 skinpack.ini_lines(read(os.path.join(SOURCE, "skin.ini"))) )
                carried = set(skinpack.SEQUENCES[version])
                names = skinpack.parse_ini(read(os.path.join(SOURCE, "skin.ini")))["PICTURES"]
                for slot in skinpack.SLOTS:
                    self.assertEqual(os.path.exists(os.path.join(back, names[slot])), slot in carried, slot)
                    if slot in carried:
                        self.assertEqual(read(os.path.join(back, names[slot])), read(os.path.join(SOURCE, names[slot])))
                for name in ("button.bmp", "check.bmp", "panel.bmp"):
                    self.assertEqual(read(os.path.join(back, name)), read(os.path.join(SOURCE, name)))
                # Packing what was unpacked gives the same image again (version 2 holds every slot).
                if version == 2:
                    again = os.path.join(out, "again.skn")
                    self.assertEqual(run("pack", back, again).returncode, 0)
                    self.assertEqual(read(again), read(packed))

    def test_the_image_is_one_level_nine_zlib_stream(self):
        packed = read(os.path.join(FIXTURES, "version2.skn"))
        version, size = struct.unpack_from("<ii", packed)
        self.assertEqual((version, size), (2, len(packed) - 8))
        image = zlib.decompress(packed[8:])
        self.assertEqual(zlib.compress(image, 9), packed[8:])


class Refusals(unittest.TestCase):
    def test_hostile_packed_skins_are_refused_with_a_message(self):
        for name in ("header_short", "size_past_end", "truncated_stream", "damaged_stream", "bfsize_past_end",
                     "active_count_huge", "not_bmp", "packed_version4", "image_version4"):
            with self.subTest(name=name), tempfile.TemporaryDirectory() as out:
                result = run("unpack", os.path.join(FIXTURES, "hostile", name + ".skn"), out)
                self.assertEqual(result.returncode, 1)
                self.assertTrue(result.stderr.startswith("skinpack: "), result.stderr)

    def test_picture_names_cannot_leave_the_folder(self):
        ini = read(os.path.join(SOURCE, "skin.ini")).replace(b"picture=frame.bmp", b"picture=../evil.bmp")
        image = skinpack.build_image(2, {"picture": read(os.path.join(SOURCE, "frame.bmp"))}, [], ini)
        with tempfile.TemporaryDirectory() as out:
            with self.assertRaises(skinpack.SkinError):
                skinpack.unpack_to_folder(skinpack.pack_image(image), os.path.join(out, "skin"))
            self.assertFalse(os.path.exists(os.path.join(out, "evil.bmp")))

    def test_a_folder_that_is_no_skin_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "skin.ini"), "wb") as f:
                f.write(b"[VERSION]\r\nskinname=half\r\n")
            result = run("pack", folder, os.path.join(folder, "out.skn"))
            self.assertEqual(result.returncode, 1)
            self.assertIn("sections missing", result.stderr)
            self.assertFalse(os.path.exists(os.path.join(folder, "out.skn")))

    def test_a_missing_picture_is_named(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "skin.ini"), "wb") as f:
                f.write(read(os.path.join(SOURCE, "skin.ini")))
            result = run("pack", folder, os.path.join(folder, "out.skn"))
            self.assertEqual(result.returncode, 1)
            self.assertIn("frame.bmp", result.stderr)


if __name__ == "__main__":
    unittest.main()

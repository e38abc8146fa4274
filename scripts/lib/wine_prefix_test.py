#!/usr/bin/env python3
"""The Wine prefix helpers against stand-ins for Wine's commands that log what they are asked: a prefix
whose making was cut short is finished without losing what it holds, and a prefix's registrations follow
the build of the program run, once for each build of its DLLs."""
import os
import subprocess
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
LIBRARY = os.path.join(HERE, "wine-prefix.sh")

STAND_INS = {
    # Every Wine command logs its prefix, the build the hooks were told of, and its arguments.
    "wine": 'echo "wine|$WINEPREFIX|${CV_BUILD_DIR:-}|$*" >>"$CV_TEST_LOG"',
    "wineserver": "true",
    "wineboot": 'mkdir -p "$WINEPREFIX/drive_c/users/me" && echo made >"$WINEPREFIX/system.reg"',
    "winepath": 'printf "Z:%s\\n" "$(echo "$2" | tr / \\\\\\\\)"',
}


class WinePrefix(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        self.root = self.work.name
        bin_dir = os.path.join(self.root, "stand-ins")
        os.mkdir(bin_dir)
        for name, body in STAND_INS.items():
            path = os.path.join(bin_dir, name)
            with open(path, "w") as f:
                f.write("#!/usr/bin/env bash\n" + body + "\n")
            os.chmod(path, 0o755)
        self.log = os.path.join(self.root, "wine.log")
        self.environment = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"], CV_TEST_LOG=self.log)
        self.prefix = os.path.join(self.root, "prefix")

    def tearDown(self):
        self.work.cleanup()

    def run_library(self, call):
        open(self.log, "w").close()
        subprocess.run(["bash", "-c", textwrap.dedent(f"""\
            set -euo pipefail
            source "{LIBRARY}"
            {call}""")], env=self.environment, check=True, capture_output=True)
        with open(self.log) as f:
            return f.read().splitlines()

    def make_build(self, name, dlls=("cvfilters.dll", "cvwebstandin.dll")):
        build = os.path.join(self.root, name)
        os.makedirs(os.path.join(build, "bin"))
        for dll in dlls:
            open(os.path.join(build, "bin", dll), "w").close()
        return build

    def registered(self, log):
        return [line.split("|")[3] for line in log if "regsvr32" in line]

    def test_a_prefix_cut_short_is_finished_and_keeps_what_it_holds(self):
        os.makedirs(os.path.join(self.prefix, "drive_c", "users", "me", "Documents"))
        kept = os.path.join(self.prefix, "drive_c", "users", "me", "Documents", "recording.mpg")
        with open(kept, "w") as f:
            f.write("a user's recording")
        with open(os.path.join(self.prefix, "system.reg"), "w") as f:
            f.write("made by wineboot, no hook run yet")

        log = self.run_library(f'ensure_wine_prefix "{self.prefix}"')
        self.assertTrue(any("X11 Driver" in line for line in log), log)  # the first hook ran
        self.assertTrue(any("Drivers" in line for line in log), log)  # and the last
        with open(kept) as f:
            self.assertEqual("a user's recording", f.read())

        self.assertEqual([], self.run_library(f'ensure_wine_prefix "{self.prefix}"'), "a finished prefix is left alone")

    def test_a_missing_prefix_is_made(self):
        log = self.run_library(f'ensure_wine_prefix "{self.prefix}"')
        self.assertTrue(os.path.isfile(os.path.join(self.prefix, "system.reg")))
        self.assertTrue(any("X11 Driver" in line for line in log), log)
        self.assertEqual([], self.run_library(f'ensure_wine_prefix "{self.prefix}"'))

    def test_a_prefix_made_for_a_build_registers_it_once(self):
        build = self.make_build("build")
        log = self.run_library(f'CV_BUILD_DIR="{build}" ensure_wine_prefix "{self.prefix}"')
        self.assertTrue(all(line.split("|")[2] == build for line in log), log)
        self.assertEqual(1, sum("cvwebstandin.dll" in line for line in self.registered(log)), log)
        self.assertFalse(any("cvfilters.dll" in line for line in self.registered(log)),
                         "the program's own filters are found beside it, as on a user's machine")
        self.assertEqual([], self.run_library(f'register_build_in_prefix "{self.prefix}" "{build}"'),
                         "the making registered this build already")

    def test_registrations_follow_the_build_once_for_each_build_of_its_dlls(self):
        first = self.make_build("first")
        second = self.make_build("second")
        os.makedirs(self.prefix)
        register = lambda build: self.run_library(f'register_build_in_prefix "{self.prefix}" "{build}"')
        windows = lambda build, dll: "Z:" + os.path.join(build, "bin", dll).replace("/", "\\")

        log = register(first)
        self.assertIn(windows(first, "cvwebstandin.dll"), " ".join(self.registered(log)))
        self.assertTrue(all(line.split("|")[2] == first for line in log), log)
        self.assertEqual([], register(first), "the same build again: nothing to do")

        log = register(second)
        self.assertIn(windows(second, "cvwebstandin.dll"), " ".join(self.registered(log)))
        self.assertNotIn(windows(first, "cvwebstandin.dll"), " ".join(self.registered(log)))

        dll = os.path.join(second, "bin", "cvwebstandin.dll")
        stat = os.stat(dll)
        os.utime(dll, (stat.st_atime, stat.st_mtime + 10))  # rebuilt: it may bring a class
        self.assertIn(windows(second, "cvwebstandin.dll"), " ".join(self.registered(register(second))))

        log = register(first)  # back to the first checkout's build
        self.assertIn(windows(first, "cvwebstandin.dll"), " ".join(self.registered(log)))

if __name__ == "__main__":
    unittest.main()

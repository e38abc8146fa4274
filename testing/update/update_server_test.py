#!/usr/bin/env python3
"""Checks the loopback update server's replies and controls against a running copy of it."""
import os
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))


class UpdateServerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        port_file = os.path.join(cls.folder.name, "port")
        cls.server = subprocess.Popen([sys.executable, os.path.join(HERE, "update_server.py"),
                                       "--port-file", port_file, "--magic-word", "Word", "--silent-limit", "2",
                                       "--lifetime", "60"])
        for _ in range(600):  # half a minute at most: a busy machine starts Python slowly
            if os.path.exists(port_file):
                break
            time.sleep(0.05)
        with open(port_file) as f:
            cls.base = f"http://127.0.0.1:{int(f.read())}"

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait(10)
        cls.folder.cleanup()

    def get(self, path, data=None):
        with urllib.request.urlopen(self.base + path, data=data, timeout=10) as reply:
            return reply.read()

    def test_builtin_scenarios(self):
        cases = [
            ("/update/current/?ACTION=update", b"magicword=Word\r\nResult=0\r\n"),
            ("/update/", b"magicword=Word\r\nResult=0\r\n"),
            ("/update/newer-case/", b"magicword=wORD\r\nResult=1\r\n"),
            ("/update/wrong-word/", b"magicword=WordX\r\nResult=1\r\n"),
            ("/update/lf/", b"magicword=Word\nResult=1\n"),
            ("/update/cr/", b"magicword=Word\rResult=1\r"),
            ("/update/empty/", b""),
        ]
        for path, start in cases:
            with self.subTest(path=path):
                body = self.get(path)
                self.assertTrue(body.startswith(start), body)
                if not start:
                    self.assertEqual(body, b"")
        self.assertIn(b"\r\npage=http://www.example.com/", self.get("/update/newer/"))
        self.assertIn(b"__MODIFY__.Update.Days=7\r\n", self.get("/update/modify/"))
        self.assertNotIn(b"magicword", self.get("/update/no-word/"))

    def test_defined_scenario_and_recorded_query(self):
        self.get("/_scenario/mine?Result=1&page=http%3A%2F%2Fx.example%2F&modify.Update.Days=3&eol=lf&line=odd")
        body = self.get("/update/mine/?ACTION=update&12345&PRODUCT=Word")
        self.assertEqual(body, b"magicword=Word\nResult=1\npage=http://x.example/\n__MODIFY__.Update.Days=3\nodd\n")
        self.assertEqual(self.get("/_query/mine"), b"ACTION=update&12345&PRODUCT=Word")
        self.get("/_scenario/verbatim", data=b"Result=1\n\x00")
        self.assertEqual(self.get("/update/verbatim/"), b"Result=1\n\x00")

    def test_silent_scenario_never_answers(self):
        host, port = self.base[len("http://"):].split(":")
        with socket.create_connection((host, int(port)), timeout=5) as connection:
            connection.sendall(b"GET /update/silent/ HTTP/1.1\r\nHost: x\r\n\r\n")
            connection.settimeout(1.0)
            with self.assertRaises(socket.timeout):
                connection.recv(1)

    def test_unknown_scenario_is_not_found(self):
        with self.assertRaises(urllib.error.HTTPError) as caught:
            self.get("/update/nothing-such/")
        self.assertEqual(caught.exception.code, 404)


class ServerLifeTest(unittest.TestCase):
    def test_a_server_started_for_a_run_ends_with_the_run(self):
        # However long the run takes: a fixed lifetime was what a long run on a busy machine outlasted.
        with tempfile.TemporaryDirectory() as folder:
            run = subprocess.Popen(["sleep", "600"])
            port_file = os.path.join(folder, "port")
            server = subprocess.Popen([sys.executable, os.path.join(HERE, "update_server.py"),
                                       "--port-file", port_file, "--watch-pid", str(run.pid)])
            try:
                for _ in range(1200):  # a minute at most: a busy machine starts Python slowly
                    if os.path.exists(port_file) or server.poll() is not None:
                        break
                    time.sleep(0.05)
                self.assertTrue(os.path.exists(port_file), "the server did not start")
                self.assertIsNone(server.poll(), "the server ended while the run goes on")
                run.kill()
                run.wait()
                self.assertEqual(0, server.wait(60), "the server outlived the run")
            finally:
                run.kill()
                server.kill()
                server.wait()


if __name__ == "__main__":
    unittest.main()

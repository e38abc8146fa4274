#!/usr/bin/env python3
"""Checks the loopback video service against a running copy of it, with requests shaped as Clipferry's."""
import hashlib
import http.client
import json
import os
import subprocess
import sys
import tempfile
import time
import unittest
from urllib.parse import quote_plus

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import video_service  # noqa: E402

BOUNDARY = "=_221f3c20a22369f8b9c2d304dea57362"


def related_body(title="T", description="D", keywords="a,b", category="People", data=b"VIDEO", private=False):
    entry = ('<?xml version="1.0"?>\r\n'
             '<entry xmlns="http://www.w3.org/2005/Atom"\r\n'
             '  xmlns:media="http://search.yahoo.com/mrss/"\r\n'
             '  xmlns:yt="http://gdata.youtube.com/schemas/2007">\r\n'
             '    <media:group>\r\n'
             f'      <media:title type="plain">{title}</media:title>\r\n'
             '      <media:description type="plain">\r\n'
             f'{description}\r\n'
             '      </media:description>\r\n'
             '      <media:category scheme="http://gdata.youtube.com/schemas/2007/categories.cat">'
             f'{category}</media:category>\r\n'
             f'      <media:keywords>{keywords}</media:keywords>\r\n'
             + ('      <yt:private/>\r\n' if private else '') +
             '    </media:group>\r\n'
             '</entry>\r\n').encode("utf-8")
    return (f"--{BOUNDARY}\r\nContent-Type: application/atom+xml\r\n\r\n".encode() + entry +
            f"--{BOUNDARY}\r\nContent-Type: video/mpeg\r\n\r\n".encode() + data +
            f"\r\n--{BOUNDARY}--\r\n".encode())


class VideoServiceTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        port_file = os.path.join(cls.folder.name, "port")
        cls.server = subprocess.Popen([sys.executable, os.path.join(HERE, "video_service.py"), "--port-file",
                                       port_file, "--store", os.path.join(cls.folder.name, "store"),
                                       "--silent-limit", "2", "--lifetime", "60"])
        for _ in range(600):  # half a minute at most: a busy machine starts Python slowly
            if os.path.exists(port_file):
                break
            time.sleep(0.05)
        with open(port_file) as f:
            cls.port = int(f.read())

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait(10)
        cls.folder.cleanup()

    def setUp(self):
        self.request("GET", "/_reset")

    def request(self, method, path, body=None, headers=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        try:
            connection.request(method, path, body=body, headers=headers or {})
            reply = connection.getresponse()
            return reply.status, reply.read()
        finally:
            connection.close()

    def requests(self):
        return json.loads(self.request("GET", "/_requests")[1])

    def sign_in(self, email="tester@example.com", password="secret"):
        body = f"Email={quote_plus(email)}&Passwd={quote_plus(password)}&service=youtube&source=upload"
        return self.request("POST", "/youtube/accounts/ClientLogin", body.encode() + b"\0",
                            {"Content-Type": "application/x-www-form-urlencoded "})

    def upload(self, body, token, key=video_service.DEVELOPER_KEY):
        return self.request("POST", "/feeds/api/users/default/uploads", body, {
            "Authorization": "GoogleLogin auth=" + token, "X-GData-Key": "key=" + key, "Slug": "clip.avi",
            "Content-Type": f'multipart/related; boundary="{BOUNDARY}"'})

    def token(self):
        status, reply = self.sign_in()
        self.assertEqual(200, status)
        return dict(line.split("=", 1) for line in reply.decode().splitlines())["Auth"]

    def test_sign_in_answers_the_right_accounts_only(self):
        cases = [("tester@example.com", "secret", 200), ("tester@example.com", "wrong", 403),
                 ("nobody@example.com", "secret", 403), ("J\u00fcrgen", "p\u00e4ss w\u00f6rd&=+", 200)]
        for email, password, status in cases:
            got, reply = self.sign_in(email, password)
            self.assertEqual(status, got, email)
            self.assertEqual(status == 200, b"Auth=" in reply)

    def test_an_upload_stores_the_entry_and_the_file_byte_for_byte(self):
        data = bytes(range(256)) * 1000 + b"\r\n--" + BOUNDARY.encode()  # the boundary inside the data
        status, reply = self.upload(related_body("Tom &amp; &lt;Jerry&gt; \u00e9", "two\r\nlines", "x,y,z",
                                                 "Music", data, private=True), self.token())
        self.assertEqual(201, status, reply)
        self.assertIn(b"/watch?v=", reply)
        upload = [r for r in self.requests() if r["route"] == "upload"][0]
        self.assertEqual({"size": len(data), "sha256": hashlib.sha256(data).hexdigest()},
                         {k: upload["file"][k] for k in ("size", "sha256")})
        with open(upload["file"]["stored"], "rb") as f:
            self.assertEqual(data, f.read())
        entry = upload["entry"]
        self.assertEqual("Tom & <Jerry> \u00e9", entry["title"])
        self.assertEqual("\r\ntwo\nlines\r\n      ".replace("\r", ""), entry["description"].replace("\r", ""))
        self.assertEqual(("x,y,z", "Music", True), (entry["keywords"], entry["category"], entry["private"]))
        self.assertEqual(("video/mpeg", "clip.avi"), (upload["content_type"], upload["slug"]))
        video_id = upload["video_id"]
        self.assertIn(f"/watch?v={video_id}&".encode(), reply)
        self.assertEqual(200, self.request("GET", f"/watch?v={video_id}")[0])
        self.assertEqual(b"Tom & <Jerry> \xc3\xa9", self.request("GET", "/_fact?route=upload&key=entry.title")[1])
        self.assertEqual(b"1", self.request("GET", "/_count?route=upload")[1])
        self.assertEqual(404, self.request("GET", "/watch?v=unknown")[0])

    def test_uploads_without_token_key_or_well_formed_entry_are_refused(self):
        token = self.token()
        self.assertEqual(401, self.upload(related_body(), "forged")[0])
        self.assertEqual(403, self.upload(related_body(), token, key="other")[0])
        self.assertEqual(400, self.upload(related_body(title="Tom & <Jerry>"), token)[0])
        self.assertEqual(400, self.upload(related_body()[:-4], token)[0])

    def test_modes_play_failures(self):
        token = self.token()
        for mode, status in [("status500", 500), ("status401", 401), ("empty", 200)]:
            self.request("GET", f"/_mode?upload={mode}")
            self.assertEqual(status, self.upload(related_body(), token)[0], mode)
        self.request("GET", "/_mode?upload=reset")
        with self.assertRaises((ConnectionError, http.client.HTTPException)):
            self.upload(related_body(), token)
        self.request("GET", "/_mode?upload=noid")
        self.assertNotIn(b"watch", self.upload(related_body(), token)[1])

    def test_the_photo_post_is_read_as_the_form_builder_writes_it(self):
        boundary = "---------------------------989989989"
        jpeg = b"\xff\xd8\xff\xe0JFIF" + bytes(1000)
        body = b"".join(
            f'--{boundary}\r\nContent-Disposition: form-data; name="{name}"\r\n\r\n{quote_plus(value)}\r\n'.encode()
            for name, value in [("USER", "Guest"), ("NAME", "Caf\u00e9 & co"), ("TAGS", "a b"), ("DESC", "")])
        body += (f'--{boundary}\r\nContent-Disposition: form-data; name="uploaded"; filename="tmp1A.jpg"\r\n'
                 "Content-Type: image/pjpeg\r\n\r\n").encode() + jpeg + f"\r\n--{boundary}--\r\n".encode() + b"\0"
        headers = {"Content-Type": "multipart/form-data; boundary=" + boundary}
        status, reply = self.request("POST", "/photo", body, headers)
        self.assertEqual(200, status)
        self.assertTrue(reply.startswith(b"magic=sharephoto\r\nurl=http://"), reply)
        photo = [r for r in self.requests() if r["route"] == "photo"][0]
        self.assertEqual({"USER": "Guest", "NAME": "Caf\u00e9 & co", "TAGS": "a b", "DESC": ""}, photo["fields"])
        self.assertEqual(("tmp1A.jpg", len(jpeg), True), (photo["files"]["uploaded"]["filename"],
                                                          photo["files"]["uploaded"]["size"],
                                                          photo["files"]["uploaded"]["jpeg"]))
        self.request("GET", "/_mode?photo=wrongmagic")
        self.assertTrue(self.request("POST", "/photo", body, headers)[1].startswith(b"magic=nothing"))

    def test_share_records_its_query(self):
        self.assertEqual(200, self.request("GET", "/share?v=abc&name=T+1")[0])
        self.assertEqual({"v": "abc", "name": "T 1"}, self.requests()[-1]["fields"])


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""A loopback video service: signs Clipferry in, takes its uploads and its photo posts, and tells the
tests what arrived.

Started by a CTest fixture (fixture.sh, registered in testing/video/CMakeLists.txt) or by a test or a
bench itself, on a free port of 127.0.0.1; it writes "<port>" to --port-file once it listens and stops
on SIGTERM, once the process --watch-pid names has ended, or after --lifetime seconds (see
testing/server_life.py). Uploaded files are written to --store (a temporary
folder when not given) and checked on the way by their SHA-256, so a gigabyte never lies in memory.

Service routes (any host name; addresses the service hands out use the Host header it was asked by):
    POST /youtube/accounts/ClientLogin   form fields Email, Passwd (UTF-8, form-URL-encoded), service,
             source. A known account: 200 "SID=..\\nLSID=..\\nAuth=<token>\\n"; otherwise 403
             "Error=BadAuthentication\\n".
    POST /feeds/api/users/default/uploads  needs "Authorization: GoogleLogin auth=<token>" (else 401) and
             "X-GData-Key: key=<developer key>" (else 403); the body is multipart/related (the boundary of
             the Content-Type header): an Atom entry (well-formed XML, else 400) and the file. Answers 201
             with an entry whose alternate link is "http://<host>/watch?v=<id>&feature=upload".
    GET  /watch?v=<id>                   a small page naming the video (404 for an unknown id)
    GET  /share?...                      recorded; 200 "shared"
    POST /photo                          multipart/form-data with USER, NAME, TAGS, DESC and the file
             "uploaded"; answers "magic=sharephoto\\r\\nurl=http://<host>/photo/<id>\\r\\n"
    GET  /signup                         a small page

Behaviour a test chooses (GET|POST /_mode?<route>=<mode>, routes signin, upload, photo, share):
    normal    as above                 status400, status401, status500   that status with a body
    empty     200 with no body         reset     the connection is closed without a reply
    silent    reads the request, never answers (until the client goes away or --silent-limit)
    slow      upload: reads the body at "upload.rate" bytes a second (default 262144) through a small
              receive buffer, then answers as normal
    noid      upload: 201 with an entry that holds no watch address
    badid     upload: a watch address whose id has characters an id never has
    wrongmagic  photo: "magic=nothing"  badurl  photo: a "url" that is no http(s) address
A status mode's reply says "Error=<message>" with the text of "<route>.message" when it is set
(/_mode?upload=status500&upload.message=Quota+exceeded). Modes stay until /_reset.

Control (never recorded):
    GET  /_requests                      JSON list: route, method, path, query, headers (pairs, in
             order, duplicates kept), and per route: form (sign-in), entry, file (size, sha256,
             stored path), content_type, slug (upload), fields, filename, file (photo)
    GET  /_count?route=<route>           how many requests took that route
    GET  /_fact?route=<route>&key=<a.b>  a value of the last request on that route (its record walked
             by the dotted key; a text as UTF-8, anything else as JSON; headers as pairs)
    GET  /_reset                         forgets requests, uploads and modes
    GET  /_clock                         the service's monotonic clock in seconds, to compare with the
             upload record's "closed_at" (when the client ended the connection before the whole body
             came); the record also holds "received" (body bytes read so far) and "ended"
             ("whole" or "closed")
    GET  /_accounts?<name>=<password>    adds accounts (UTF-8)
"""
import argparse
import hashlib
import json
import os
import re
import secrets
import socket
import struct
import sys
import tempfile
import threading
import time
import xml.etree.ElementTree as ElementTree
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, parse_qsl, urlsplit

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import server_life  # noqa: E402  (testing/, shared by the loopback servers)

DEVELOPER_KEY = ("JX87orIc5Gv0Jd6Rv1Vv8Iq6Rz2Ah5Gm5Uz4Tl3O-Uq8Fi9Wk3By7Jn4Qd7Ao0Ai1Ua2Tt5Ec0Nq3Rf7Nl6Uf5Pq5Zm-Mx2Wi6")
DEFAULT_ACCOUNTS = {"tester@example.com": "secret", "J\u00fcrgen": "p\u00e4ss w\u00f6rd&=+"}
ATOM = "{http://www.w3.org/2005/Atom}"
MEDIA = "{http://search.yahoo.com/mrss/}"
YT = "{http://gdata.youtube.com/schemas/2007}"
COPY_BLOCK = 1 << 20

_lock = threading.Lock()
_state = {"requests": [], "uploads": {}, "tokens": {}, "modes": {}, "accounts": dict(DEFAULT_ACCOUNTS)}
_settings = {"store": None, "silent_limit": 60.0}


class BadRequest(Exception):
    pass


def entry_fields(xml_bytes):
    """The values of an Atom entry as the service stores them; BadRequest when it is not well-formed."""
    try:
        root = ElementTree.fromstring(xml_bytes)
    except ElementTree.ParseError as error:
        raise BadRequest(f"the entry is not well-formed XML: {error}")
    if root.tag != ATOM + "entry":
        raise BadRequest("the body holds no Atom entry")
    group = root.find(MEDIA + "group")
    if group is None:
        raise BadRequest("the entry holds no media group")

    def text(name):
        element = group.find(MEDIA + name)
        return None if element is None else (element.text or "")

    category = group.find(MEDIA + "category")
    return {
        "title": text("title"),
        "description": text("description"),
        "keywords": text("keywords"),
        "category": None if category is None else (category.text or ""),
        "category_scheme": None if category is None else category.get("scheme"),
        "private": group.find(YT + "private") is not None,
    }


def boundary_of(content_type):
    match = re.search(r'boundary="?([^";]+)"?', content_type or "")
    return match.group(1).encode("latin-1") if match else None


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "CvVideo/1.0"

    def log_message(self, fmt, *args):  # quiet: tests read /_requests instead
        pass

    # --- plumbing --------------------------------------------------------------------------------

    def _length(self):
        return int(self.headers.get("Content-Length") or 0)

    def _read_body(self, limit=1 << 20):
        length = self._length()
        if length > limit:
            raise BadRequest("body too large for this route")
        body = self.rfile.read(length) if length > 0 else b""
        return body

    def _reply(self, status, body=b"", content_type="text/plain; charset=utf-8"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        if self.command != "HEAD" and body:
            self.wfile.write(body)
        self.close_connection = True

    def _record(self, route, **details):
        url = urlsplit(self.path)
        record = {"route": route, "method": self.command, "path": url.path, "query": url.query,
                  "headers": [[k, v] for k, v in self.headers.items()]}
        record.update(details)
        with _lock:
            _state["requests"].append(record)
        return record

    def _host(self):
        return self.headers.get("Host") or f"127.0.0.1:{self.server.server_address[1]}"

    def _mode(self, route):
        with _lock:
            return _state["modes"].get(route, "normal")

    def _setting(self, name):
        with _lock:
            return _state["modes"].get(name)

    def _misbehave(self, mode, route):
        """Plays the failure modes shared by every route; True when the request is answered."""
        if mode.startswith("status"):
            code = int(mode[len("status"):] or 500)
            message = self._setting(route + ".message") or f"Status{code}"
            self._reply(code, f"Error={message}\n".encode())
        elif mode == "empty":
            self._reply(200)
        elif mode == "reset":
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            self.close_connection = True
        elif mode == "silent":
            self._stay_silent()
        else:
            return False
        return True

    def _stay_silent(self, record=None):
        """Reads what comes and never answers; counts the body bytes read into the record's "received" (the
        body's "length" beside it), so that a test can wait until the service has taken the whole body."""
        if record is not None:
            with _lock:
                record["length"] = self._length()
        self.connection.settimeout(0.2)
        try:
            received = len(self.rfile.peek(1))  # what came with the head
        except OSError:
            received = 0
        deadline = time.monotonic() + _settings["silent_limit"]
        while True:
            if record is not None:
                with _lock:
                    record["received"] = received
            if time.monotonic() >= deadline:
                break
            try:
                got = self.connection.recv(65536)
            except socket.timeout:
                continue
            except OSError:
                break
            if not got:
                break
            received += len(got)
        self.close_connection = True

    def _handle(self):
        url = urlsplit(self.path)
        path = url.path.rstrip("/") or "/"
        try:
            if path.startswith("/_"):
                return self._control(path, url.query)
            routes = {
                "/youtube/accounts/ClientLogin": self._sign_in,
                "/feeds/api/users/default/uploads": self._upload,
                "/watch": self._watch,
                "/share": self._share,
                "/photo": self._photo,
                "/signup": self._signup,
            }
            handler = routes.get(path)
            if handler is None:
                self._read_body()
                return self._reply(404, b"no such route\n")
            return handler(url)
        except BadRequest as error:
            self.close_connection = True
            try:
                self._reply(400, (str(error) + "\n").encode())
            except OSError:
                pass
        except (BrokenPipeError, ConnectionResetError):
            pass  # the client gave up (Cancel, time-out)

    do_GET = do_POST = do_PUT = do_HEAD = _handle

    # --- routes ----------------------------------------------------------------------------------

    def _sign_in(self, url):
        body = self._read_body()
        mode = self._mode("signin")
        text = body.rstrip(b"\0").decode("latin-1")
        form = dict(parse_qsl(text, keep_blank_values=True, encoding="latin-1"))
        # Form values are percent-encoded UTF-8: decode them as such.
        form = {k: v.encode("latin-1").decode("utf-8", "replace") for k, v in form.items()}
        self._record("signin", form=form, body=body.decode("latin-1"))
        if self._misbehave(mode, "signin"):
            return
        with _lock:
            known = _state["accounts"].get(form.get("Email"))
        if known is None or known != form.get("Passwd"):
            return self._reply(403, b"Error=BadAuthentication\n")
        token = secrets.token_hex(16)
        with _lock:
            _state["tokens"][token] = form["Email"]
        self._reply(200, f"SID=sid{token[:8]}\nLSID=lsid{token[:8]}\nAuth={token}\n".encode())

    def _upload(self, url):
        mode = self._mode("upload")
        record = self._record("upload")
        if mode == "silent":  # before reading, as a server that stopped would
            return self._stay_silent(record)
        if mode == "reset":
            return self._misbehave(mode, "upload")
        auth = self.headers.get("Authorization") or ""
        with _lock:
            account = _state["tokens"].get(auth[len("GoogleLogin auth="):]) if auth.startswith(
                "GoogleLogin auth=") else None
        if account is None:
            self._discard_body()
            return self._reply(401, b"Error=NoLinkedAccount\n")
        if self.headers.get("X-GData-Key") != "key=" + DEVELOPER_KEY:
            self._discard_body()
            return self._reply(403, b"Error=InvalidDeveloperKey\n")
        boundary = boundary_of(self.headers.get("Content-Type"))
        if not boundary or not (self.headers.get("Content-Type") or "").startswith("multipart/related"):
            raise BadRequest("not a multipart/related body")
        rate = float(self._setting("upload.rate") or 262144) if mode == "slow" else 0.0
        if rate:
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 16384)
        try:
            entry_xml, content_type, file_info = self._read_related(boundary, record, rate)
        except (BadRequest, OSError):
            with _lock:
                record.update(ended="closed", closed_at=time.monotonic())
            raise
        with _lock:
            record["ended"] = "whole"
        fields = entry_fields(entry_xml)
        video_id = secrets.token_urlsafe(8).replace("-", "x").replace("_", "y")
        with _lock:
            record.update(entry=fields, entry_xml=entry_xml.decode("utf-8", "replace"), file=file_info,
                          content_type=content_type, slug=self.headers.get("Slug"), account=account,
                          video_id=video_id)
            _state["uploads"][video_id] = record
        if self._misbehave(mode, "upload"):
            return
        if mode == "noid":
            link = f"http://{self._host()}/browse"
        elif mode == "badid":
            link = f"http://{self._host()}/watch?v=a%22b c&feature=upload"
        else:
            link = f"http://{self._host()}/watch?v={video_id}&feature=upload"
        reply = ("<?xml version='1.0' encoding='UTF-8'?>"
                 "<entry xmlns='http://www.w3.org/2005/Atom'>"
                 f"<id>tag:video.example.com,2008:video:{video_id}</id>"
                 f"<link rel='alternate' type='text/html' href='{link}'/>"
                 "</entry>").encode()
        self._reply(201, reply, "application/atom+xml; charset=UTF-8")

    def _discard_body(self):
        left = self._length()
        while left > 0:
            got = self.rfile.read(min(left, COPY_BLOCK))
            if not got:
                break
            left -= len(got)

    def _read_related(self, boundary, record, rate):
        """Reads "--B, the entry part, --B, the file part, CR LF --B-- CR LF" from the request, storing the
        file as it streams by, at `rate` bytes a second when it is not 0. Returns the entry's bytes, the
        file part's content type and the file's facts."""
        def read(size):
            got = self.rfile.read(min(size, 16384) if rate else size)
            with _lock:
                record["received"] = record.get("received", 0) + len(got)
            if rate and got:
                time.sleep(len(got) / rate)
            return got

        left = self._length()
        if left <= 0:
            raise BadRequest("no body")
        delimiter = b"--" + boundary
        head = b""
        # The two part heads and the entry fit in the first megabyte.
        while left > 0 and head.count(delimiter) < 2:
            got = read(min(left, 65536))
            if not got:
                raise BadRequest("the body ended early")
            head += got
            left -= len(got)
            if len(head) > COPY_BLOCK:
                raise BadRequest("no second part in the first megabyte")
        if not head.startswith(delimiter + b"\r\n"):
            raise BadRequest("the body does not start with its boundary")
        second = head.index(delimiter, len(delimiter))
        entry_part = head[len(delimiter) + 2:second]
        entry_head, _, entry_xml = entry_part.partition(b"\r\n\r\n")
        if b"application/atom+xml" not in entry_head:
            raise BadRequest("the first part is not an Atom entry")
        if not entry_xml.endswith(b"\r\n"):
            raise BadRequest("the entry part does not end with a line end")
        entry_xml = entry_xml[:-2]
        rest = head[second + len(delimiter):]
        while b"\r\n\r\n" not in rest and left > 0:
            got = read(min(left, 65536))
            if not got:
                raise BadRequest("the body ended early")
            rest += got
            left -= len(got)
        if not rest.startswith(b"\r\n") or b"\r\n\r\n" not in rest:
            raise BadRequest("the file part has no head")
        file_head, _, data = rest[2:].partition(b"\r\n\r\n")
        content_type = file_head.decode("latin-1").partition(":")[2].strip()
        tail = b"\r\n" + delimiter + b"--\r\n"
        store = _settings["store"]
        handle, path = tempfile.mkstemp(dir=store, suffix=".bin")
        digest = hashlib.sha256()
        size = 0
        pending = data
        with os.fdopen(handle, "wb") as output:
            while True:
                keep = len(tail)
                if len(pending) > keep:
                    chunk, pending = pending[:-keep], pending[-keep:]
                    output.write(chunk)
                    digest.update(chunk)
                    size += len(chunk)
                if left <= 0:
                    break
                got = read(min(left, COPY_BLOCK))
                if not got:
                    raise BadRequest("the body ended early")
                left -= len(got)
                pending += got
        if pending != tail:
            os.unlink(path)
            raise BadRequest(f"the body does not end with the closing boundary: {pending[-40:]!r}")
        return entry_xml, content_type, {"size": size, "sha256": digest.hexdigest(), "stored": path}

    def _watch(self, url):
        video_id = parse_qs(url.query).get("v", [""])[0]
        self._record("watch", video_id=video_id)
        with _lock:
            known = video_id in _state["uploads"]
        if not known:
            return self._reply(404, b"no such video\n")
        self._reply(200, f"<html><body>Video {video_id}</body></html>".encode(), "text/html; charset=utf-8")

    def _share(self, url):
        self._read_body()
        self._record("share", fields={k: v for k, v in parse_qsl(url.query, keep_blank_values=True)})
        if self._misbehave(self._mode("share"), "share"):
            return
        self._reply(200, b"shared\n")

    def _signup(self, url):
        self._record("signup")
        self._reply(200, b"<html><body>Sign up</body></html>", "text/html; charset=utf-8")

    def _photo(self, url):
        body = self._read_body(limit=256 << 20)
        mode = self._mode("photo")
        content_type = self.headers.get("Content-Type") or ""
        boundary = boundary_of(content_type)
        if not content_type.startswith("multipart/form-data") or not boundary:
            self._record("photo", error="not multipart/form-data")
            raise BadRequest("not multipart/form-data")
        fields, files = parse_form_data(body, boundary)
        stored = {}
        for name, (filename, part_type, data) in files.items():
            handle, path = tempfile.mkstemp(dir=_settings["store"], suffix=".jpg")
            with os.fdopen(handle, "wb") as output:
                output.write(data)
            stored[name] = {"filename": filename, "content_type": part_type, "size": len(data),
                            "sha256": hashlib.sha256(data).hexdigest(), "stored": path,
                            "jpeg": data[:3] == b"\xff\xd8\xff"}
        photo_id = secrets.token_hex(6)
        self._record("photo", fields=fields, files=stored, photo_id=photo_id)
        if self._misbehave(mode, "photo"):
            return
        magic = "nothing" if mode == "wrongmagic" else "sharephoto"
        page = "javascript:alert(1)" if mode == "badurl" else f"http://{self._host()}/photo/{photo_id}"
        self._reply(200, f"magic={magic}\r\nurl={page}\r\n".encode())

    # --- control ---------------------------------------------------------------------------------

    def _control(self, path, query):
        fields = parse_qsl(query, keep_blank_values=True)
        if path == "/_requests":
            with _lock:
                data = json.dumps(_state["requests"])
            return self._reply(200, data.encode(), "application/json")
        if path in ("/_fact", "/_count"):
            wanted = dict(fields)
            with _lock:
                chosen = [r for r in _state["requests"] if r["route"] == wanted.get("route")]
            if path == "/_count":
                return self._reply(200, str(len(chosen)).encode())
            if not chosen:
                return self._reply(404, b"no request on that route\n")
            value = chosen[-1]
            for step in (wanted.get("key") or "").split("."):
                if step:
                    value = dict(value).get(step) if isinstance(value, (dict, list)) else None
            text = value if isinstance(value, str) else json.dumps(value)
            return self._reply(200, text.encode("utf-8"))
        if path == "/_clock":
            return self._reply(200, repr(time.monotonic()).encode())
        if path == "/_reset":
            with _lock:
                _state["requests"].clear()
                _state["uploads"].clear()
                _state["modes"].clear()
                _state["accounts"] = dict(DEFAULT_ACCOUNTS)
            return self._reply(200, b"reset\n")
        if path == "/_mode":
            with _lock:
                _state["modes"].update(fields)
            return self._reply(200, b"mode\n")
        if path == "/_accounts":
            with _lock:
                _state["accounts"].update(fields)
            return self._reply(200, b"accounts\n")
        return self._reply(404, b"no such control\n")


def parse_form_data(body, boundary):
    """Fields (their values form-URL-decoded as UTF-8) and files of a multipart/form-data body."""
    delimiter = b"--" + boundary
    body = body[:-1] if body.endswith(b"\0") else body
    fields, files = {}, {}
    for part in body.split(delimiter)[1:]:
        if part.startswith(b"--"):
            break
        if not part.startswith(b"\r\n"):
            raise BadRequest("a part does not start on its own line")
        head, _, data = part[2:].partition(b"\r\n\r\n")
        if data.endswith(b"\r\n"):
            data = data[:-2]
        disposition = {}
        part_type = None
        for line in head.decode("latin-1").split("\r\n"):
            name, _, value = line.partition(":")
            if name.lower() == "content-disposition":
                disposition = dict(re.findall(r'(\w+)="([^"]*)"', value))
            elif name.lower() == "content-type":
                part_type = value.strip()
        if "name" not in disposition:
            raise BadRequest("a part without a name")
        if "filename" in disposition:
            files[disposition["name"]] = (disposition["filename"].encode("latin-1").decode("utf-8", "replace"),
                                          part_type, data)
        else:
            pairs = parse_qsl("v=" + data.decode("latin-1"), keep_blank_values=True, encoding="latin-1")
            fields[disposition["name"]] = pairs[0][1].encode("latin-1").decode("utf-8", "replace") if pairs else ""
    return fields, files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--pid-file")
    parser.add_argument("--store", help="folder of the uploaded files (a temporary one when not given)")
    parser.add_argument("--silent-limit", type=float, default=60, help="seconds a silent route holds on")
    server_life.add_arguments(parser)
    parser.add_argument("--receive-buffer", type=int, default=0,
                        help="the receive buffer of every connection, in bytes (0: the system's); a small one keeps "
                             "what a slow route has not read yet from piling up at the service")
    args = parser.parse_args()
    store = args.store or tempfile.mkdtemp(prefix="video-service-")
    os.makedirs(store, exist_ok=True)
    _settings.update(store=store, silent_limit=args.silent_limit)

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler, bind_and_activate=False)
    if args.receive_buffer:
        # Set before listening, so that every accepted connection starts with it.
        server.socket.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, args.receive_buffer)
    server.server_bind()
    server.server_activate()
    server.daemon_threads = True
    server_life.stop_in_time(server, args)
    if args.pid_file:
        with open(args.pid_file, "w") as f:
            f.write(str(os.getpid()))
    temporary = args.port_file + ".tmp"
    with open(temporary, "w") as f:
        f.write(f"{server.server_address[1]}\n")
    os.replace(temporary, args.port_file)  # readers never see half a line
    server.serve_forever(poll_interval=0.2)
    server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())

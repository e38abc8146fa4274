#!/usr/bin/env python3
"""A loopback HTTP server that plays the replies the download tests need, and records every request.

Started by a CTest fixture (see testing/CMakeLists.txt) on a free port of 127.0.0.1; it writes
"<port> <refused-port>" to --port-file once it listens (the second is a port nobody listens on, for
"connection refused"), and stops on SIGTERM, once the process --watch-pid names has ended (the test run
that started it), or after --lifetime seconds (see testing/server_life.py).

Routes
  GET  /hello                    200, a short text
  POST /echo, GET /echo          200, JSON of the method, path, headers and body as received
  GET  /large?size=N&framing=F   200, N bytes of a fixed pattern (byte i = i % 251), bounded by
                                 F: "length" (a Content-Length, the default), "chunked", "close" (no
                                 length, the connection closes after the last byte) or "gzip"
                                 (gzip-coded, announced with its coded length)
  POST /upload                   200, JSON of the body's length and SHA-256 (read in chunks)
  POST /multipart                200, JSON of a multipart/form-data body taken apart: each part's
                                 headers, name, filename, length, SHA-256 and (under 4 KiB) its bytes as
                                 Latin-1; whether the closing delimiter came, and the bytes after it
  GET  /redirect/<code>?to=PATH  301/302/303/307 to PATH (default /hello)
  GET  /status/<code>            that status with a short body naming it
  GET  /empty                    200 with an empty body
  GET  /stall?seconds=S          waits S seconds (at most 60), then 200
  GET  /trickle?size=N&chunk=C&delay_ms=D   N bytes, C at a time, D ms apart
  GET  /_requests                JSON list of every request so far (method, path, headers, the header
                                 lines as received in "header_lines" (repeated names kept), body
                                 length, body SHA-256, and the body itself when it is under 64 KiB)
  GET  /_last                    the last recorded request as received: its request line and header
                                 lines ("Name: value", CR LF each), an empty line, then its body (when
                                 it is under 64 KiB)
  POST /_reset                   forgets the recorded requests
  GET  /_owner                   the test program the server was started for (--owner)
  GET  /_gzip?size=N             codes the pattern of N bytes with gzip ahead, in the background:
                                 "ready" once it is at hand, or "coding" after 10 s without; a test
                                 asks until it is ready, so that a busy machine's coding is not taken
                                 for a silent server by a download's time-out
  /hostile/...                   hostile and broken replies (see hostile.py)
"""
import argparse
import hashlib
import json
import os
import socket
import sys
import threading
import time
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import server_life  # noqa: E402  (testing/, shared by the loopback servers)

import hostile

PATTERN_PERIOD = 251
MAX_STALL_SECONDS = 60
RECORDED_BODY_LIMIT = 64 * 1024
OWNER = ""  # the test program this server serves alone

_recorded = []
_raw = []  # the same requests as received, for /_last
_recorded_lock = threading.Lock()


def pattern_bytes(offset, count):
    return bytes((offset + i) % PATTERN_PERIOD for i in range(count))


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "CvLoopback/1.0"

    def log_message(self, fmt, *args):  # quiet: the tests read /_requests instead
        pass

    # --- request recording -------------------------------------------------------------------
    def _read_body(self, keep_limit=RECORDED_BODY_LIMIT):
        length = int(self.headers.get("Content-Length") or 0)
        digest = hashlib.sha256()
        kept = bytearray()
        remaining = length
        while remaining > 0:
            chunk = self.rfile.read(min(remaining, 1 << 20))
            if not chunk:
                break
            digest.update(chunk)
            if len(kept) < keep_limit:
                kept.extend(chunk[: keep_limit - len(kept)])
            remaining -= len(chunk)
        return length - remaining, digest.hexdigest(), bytes(kept)

    def _record(self, body_length, body_sha, body):
        entry = {
            "method": self.command,
            "path": self.path,
            "headers": {k: v for k, v in self.headers.items()},
            "header_lines": [[k, v] for k, v in self.headers.items()],
            "body_length": body_length,
            "body_sha256": body_sha,
            "body": body.decode("latin-1") if body_length <= RECORDED_BODY_LIMIT else None,
        }
        head = [self.requestline] + [f"{k}: {v}" for k, v in self.headers.items()]
        raw = ("\r\n".join(head) + "\r\n\r\n").encode("latin-1")
        if body_length <= RECORDED_BODY_LIMIT:
            raw += body
        with _recorded_lock:
            _recorded.append(entry)
            _raw.append(raw)
        self._entry = entry

    # --- replies ------------------------------------------------------------------------------
    def _say_if_closing(self):
        """A reply after which the server closes the connection (an HTTP/1.0 request) says so: a client
        would otherwise keep the connection for its next request and meet the close there."""
        if self.close_connection:
            self.send_header("Connection", "close")

    def _reply(self, status, body=b"", content_type="text/plain; charset=utf-8", headers=None):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        if not any(name.lower() == "connection" for name in (headers or {})):
            self._say_if_closing()
        self.end_headers()
        if self.command != "HEAD" and body:
            self.wfile.write(body)

    def _send_body(self, block, counted):
        """Writes a piece of a large reply, noting in its record how far the sending has come."""
        entry = getattr(self, "_entry", None)
        if entry is None:
            return self.wfile.write(block)
        entry["send_since"] = time.time()
        try:
            self.wfile.write(block)
        except OSError:
            entry["send_broke"] = time.time()  # the client let go while this write waited
            raise
        entry["reply_sent"] = entry.get("reply_sent", 0) + counted
        entry["send_last"] = time.time()
        entry["send_since"] = None

    def _begin_counting(self, size):
        entry = getattr(self, "_entry", None)
        if entry is not None:
            with _recorded_lock:  # new keys: not while /_requests writes the records out
                entry.update(reply_size=size, reply_sent=0, send_since=None, send_last=None)

    def _reply_json(self, status, value):
        self._reply(status, json.dumps(value).encode("utf-8"), "application/json")

    def _stream(self, size, chunk, delay):
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(size))
        self._say_if_closing()
        self.end_headers()
        self._begin_counting(size)
        sent = 0
        while sent < size:
            count = min(chunk, size - sent)
            self._send_body(pattern_bytes(sent, count) if count < (1 << 16) else _big_block(sent, count), count)
            sent += count
            if delay:
                self.wfile.flush()
                time.sleep(delay)

    def _stream_unbounded(self, size, framing):
        """The pattern without a length that counts its bytes: chunked, closed, or gzip-coded."""
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        if framing == "gzip":
            coded = _gzip_pattern(size)
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(coded)))
            self.end_headers()
            self.wfile.write(coded)
            return
        chunked = framing == "chunked"
        self.send_header("Transfer-Encoding" if chunked else "Connection", "chunked" if chunked else "close")
        self.end_headers()
        self.close_connection = not chunked
        self._begin_counting(size)
        sent = 0
        while sent < size:
            count = min(1 << 20, size - sent)
            block = _big_block(sent, count)
            self._send_body(b"%x\r\n%s\r\n" % (count, block) if chunked else block, count)
            sent += count
        if chunked:
            self.wfile.write(b"0\r\n\r\n")
        self.wfile.flush()

    def record_request(self):
        """Records a request whose body is not kept (the hostile replies)."""
        self._record(0, hashlib.sha256().hexdigest(), b"")

    def reply_plain(self, status, body):
        self._reply(status, body)

    def _handle(self):
        self._entry = None  # a kept-alive connection's earlier request is not this one
        url = urlsplit(self.path)
        query = {k: v[-1] for k, v in parse_qs(url.query).items()}
        # A hostile case decides itself whether it reads the request body (one stops reading it), so
        # nothing of the body may be read before it; every other route reads it here, once.
        if url.path.startswith(hostile.PREFIX):
            try:
                return hostile.handle(self, url.path, query)
            except OSError:
                return  # the client gave up or was reset: nothing more to play
        whole = url.path == "/multipart"
        body_length, body_sha, body = self._read_body(MULTIPART_LIMIT if whole else RECORDED_BODY_LIMIT)
        if whole:
            self._multipart_body = body
            body = body[:RECORDED_BODY_LIMIT]
        parts = [p for p in url.path.split("/") if p]
        if not url.path.startswith("/_"):
            self._record(body_length, body_sha, body)
        try:
            self._route(url.path, parts, query, body_length, body_sha, body)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the client gave up (Cancel, time-out): nothing to answer

    def _route(self, path, parts, query, body_length, body_sha, body):
        if path == "/hello":
            return self._reply(200, b"Hello from the loopback server.\n")
        if path == "/echo":
            return self._reply_json(200, {
                "method": self.command, "path": self.path,
                "headers": {k: v for k, v in self.headers.items()},
                "body": body.decode("latin-1"), "body_length": body_length})
        if path == "/large":
            size = int(query.get("size", 100 * 1024 * 1024))
            framing = query.get("framing", "length")
            if framing == "length":
                return self._stream(size, 1 << 20, 0)
            return self._stream_unbounded(size, framing)
        if path == "/upload":
            return self._reply_json(200, {"length": body_length, "sha256": body_sha})
        if path == "/multipart":
            return self._reply_json(200, parse_multipart(self.headers.get("Content-Type", ""),
                                                         self._multipart_body))
        if len(parts) == 2 and parts[0] == "redirect":
            return self._reply(int(parts[1]), b"moved\n", headers={"Location": query.get("to", "/hello")})
        if len(parts) == 2 and parts[0] == "status":
            code = int(parts[1])
            return self._reply(code, f"status {code} body\n".encode())
        if path == "/empty":
            return self._reply(200)
        if path == "/stall":
            time.sleep(min(float(query.get("seconds", 30)), MAX_STALL_SECONDS))
            return self._reply(200, b"late\n")
        if path == "/trickle":
            return self._stream(int(query.get("size", 4096)), int(query.get("chunk", 256)),
                                int(query.get("delay_ms", 50)) / 1000.0)
        if path == "/_requests":
            with _recorded_lock:
                return self._reply_json(200, list(_recorded))
        if path == "/_last":
            with _recorded_lock:
                last = _raw[-1] if _raw else b""
            return self._reply(200, last, "application/octet-stream")
        if path == "/_owner":
            return self._reply(200, OWNER.encode("utf-8"))
        if path == "/_gzip":
            return self._reply(200, b"ready\n" if _gzip_ready(int(query.get("size", 0))) else b"coding\n")
        if path == "/_reset":
            with _recorded_lock:
                _recorded.clear()
                _raw.clear()
            return self._reply(200, b"reset\n")
        return self._reply(404, b"no such route\n")

    do_GET = do_POST = do_PUT = do_HEAD = do_DELETE = _handle


MULTIPART_LIMIT = 64 * 1024 * 1024


def parse_multipart(content_type, body):
    """Takes a multipart/form-data body apart by its boundary, byte for byte."""
    boundary = None
    for item in content_type.split(";"):
        name, _, value = item.strip().partition("=")
        if name.lower() == "boundary":
            boundary = value.strip('"').encode("latin-1")
    if not boundary:
        return {"error": "no boundary"}
    delimiter = b"--" + boundary
    segments = body.split(delimiter)
    result = {"preamble_length": len(segments[0]), "parts": [], "closed": False, "epilogue": ""}
    for segment in segments[1:]:
        if segment.startswith(b"--"):
            result["closed"] = True
            result["epilogue"] = segment[2:].decode("latin-1")
            break
        if segment.startswith(b"\r\n"):
            segment = segment[2:]
        head, _, data = segment.partition(b"\r\n\r\n")
        if data.endswith(b"\r\n"):
            data = data[:-2]
        headers = {}
        for line in head.split(b"\r\n"):
            key, _, value = line.decode("latin-1").partition(":")
            headers[key.strip()] = value.strip()
        disposition = headers.get("Content-Disposition", "")
        fields = {}
        for item in disposition.split(";")[1:]:
            key, _, value = item.strip().partition("=")
            fields[key] = value[1:-1] if value.startswith('"') and value.endswith('"') else value
        part = {"headers": headers, "name": fields.get("name"), "filename": fields.get("filename"),
                "length": len(data), "sha256": hashlib.sha256(data).hexdigest()}
        if len(data) < 4096:
            part["data"] = data.decode("latin-1")
        result["parts"].append(part)
    return result


_BLOCK = pattern_bytes(0, PATTERN_PERIOD * 4096)


def _big_block(offset, count):
    """Pattern bytes for large counts without a Python loop per byte."""
    start = offset % PATTERN_PERIOD
    out = bytearray()
    while len(out) < count:
        take = min(count - len(out), len(_BLOCK) - start)
        out += _BLOCK[start:start + take]
        start = 0
    return bytes(out)


_gzip_cache = {}
_gzip_coded = {}  # size: an event set once its coding is done
_gzip_lock = threading.Lock()


def _gzip_pattern(size):
    """The pattern of `size` bytes, gzip-coded (kept: the large ones take a while to code)."""
    _gzip_ready(size, None)
    return _gzip_cache[size]


def _gzip_ready(size, seconds=10):
    """Whether the coded pattern of `size` bytes is at hand within `seconds` (None: waits for it). Each size
    is coded once, in the background, begun by the first ask; later asks wait for that coding."""
    with _gzip_lock:
        ready = _gzip_coded.get(size)
        if ready is None:
            ready = _gzip_coded[size] = threading.Event()
            threading.Thread(target=_code_gzip, args=(size, ready), daemon=True).start()
    return ready.wait(seconds)


def _code_gzip(size, ready):
    coder = zlib.compressobj(1, zlib.DEFLATED, 31)
    parts = [coder.compress(_big_block(offset, min(1 << 20, size - offset))) for offset in range(0, size, 1 << 20)]
    parts.append(coder.flush())
    _gzip_cache[size] = b"".join(parts)
    ready.set()


def unused_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--pid-file")
    parser.add_argument("--owner", default="", help="the test program it serves")
    server_life.add_arguments(parser)
    args = parser.parse_args()
    global OWNER
    OWNER = args.owner

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    refused = unused_port()
    server_life.stop_in_time(server, args)
    if args.pid_file:
        with open(args.pid_file, "w") as f:
            f.write(str(os.getpid()))
    temporary = args.port_file + ".tmp"
    with open(temporary, "w") as f:
        f.write(f"{server.server_address[1]} {refused}\n")
    os.replace(temporary, args.port_file)  # readers never see half a line
    server.serve_forever(poll_interval=0.2)
    server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())

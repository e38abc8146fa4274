"""Hostile and broken replies for the download tests: wrong lengths, broken and endless bodies,
resets, redirect loops, replies that are no HTTP, dangerous file names and a server that stops
reading an upload. Every endless reply ends by itself (a cap on its time and its bytes), so a client
that never gives up cannot keep the server busy for long.

Routes (all under /hostile/)
  short?announce=N&send=M          Content-Length N, then M bytes (M < N), then the connection closes
  long?announce=N&extra=M&hold=S   Content-Length N, then N + M bytes; the connection stays open S s
  chunked-cut                      chunked: three chunks, then the connection closes without the last
  chunked-bad                      chunked: one chunk, then a chunk size that is no number
  chunked-endless?seconds=S        chunked: chunks as fast as the client takes them, for S s (5)
  endless?seconds=S                no length: bytes as fast as the client takes them, until it closes
                                   or for S s (30; at most 180)
  paced?chunk=C&delay_ms=D         no length: C bytes every D ms, for ever (that is: 30 s)
  gzip-bomb?size=N                 gzip of N zero bytes, announced with its compressed length
  reset?send=M&after_ms=D          Content-Length 10 M, then M bytes, then after D ms (200) a reset (RST)
  redirect-self                    302 to itself (for 50 hops of one connection, then 508)
  redirect-chain?n=K               302 to redirect-chain?n=K-1 ... n=0 answers 200
  redirect-scheme?to=URL           302 to URL (another scheme), with a body of its own
  not-http                         bytes of another protocol, then the connection closes
  lone-100                         "HTTP/1.1 100 Continue" and nothing else
  header-flood?lines=N             200 with N header lines before a short body
  header-endless?delay_ms=D        a status line, then header lines D ms apart, for ever
  disposition?name=TEXT            200 naming TEXT in Content-Disposition
  upload-stall?seconds=S           reads none of the request body and gives no answer; after S s (5)
                                   it resets the connection
  upload-close                     reads the request body, then closes without an answer
  upload-refuse?status=S&drain=1  answers S (Connection: close) before reading the request body; then
                                   reads the body and closes (drain=1), or closes at once (drain=0)
  upload-slow?piece=N&delay_ms=D   reads the request body N bytes every D ms, then answers 200 with
                                   the length it read
"""
import gzip
import os
import socket
import struct
import time
from urllib.parse import quote

PREFIX = "/hostile/"
MAX_SECONDS = 30           # an endless reply ends after this long at the most
LONGEST_SECONDS = 180      # ... unless the request asks for longer, up to this
MAX_BYTES = 8 << 30        # ... or after this many bytes
STALL_SECONDS = 20         # the longest a case holds its connection without sending
MAX_SELF_REDIRECTS = 50    # hops of one connection's redirect loop
_bomb_cache = {}


def _pattern(count):
    return bytes(i % 251 for i in range(count))


_BLOCK = _pattern(251 * 256)


def _raw(handler, data):
    handler.wfile.write(data)
    handler.wfile.flush()


def _head(handler, lines):
    _raw(handler, ("\r\n".join(lines) + "\r\n\r\n").encode("latin-1"))


def _reset(handler):
    """Ends the connection with a reset instead of a close."""
    handler.wfile.flush()
    handler.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
    handler.connection.close()


def _for_a_while(seconds=MAX_SECONDS):
    """Yields until the time cap has passed."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        yield


def _pour(handler, piece, seconds):
    """Sends `piece` again and again, as fast as the client takes it, within the caps; the request's
    record tells how far the sending went (see the loopback server's /_requests)."""
    sent = 0
    handler._begin_counting(None)
    for _ in _for_a_while(seconds):
        handler._send_body(piece, len(piece))
        sent += len(piece)
        if sent > MAX_BYTES:
            break


def _bomb(size):
    if size not in _bomb_cache:
        _bomb_cache[size] = gzip.compress(bytes(size), compresslevel=9)
    return _bomb_cache[size]


def _read_request_body(handler):
    remaining = int(handler.headers.get("Content-Length") or 0)
    while remaining > 0:
        chunk = handler.rfile.read(min(remaining, 1 << 20))
        if not chunk:
            break
        remaining -= len(chunk)


def handle(handler, path, query):
    """Plays the hostile reply for `path`; the connection is closed afterwards."""
    case = path[len(PREFIX):]
    # A redirect loop keeps its connection, as a real server's would: every hop is cheap.
    handler.close_connection = not case.startswith("redirect-")
    number = lambda name, default: int(query.get(name, default))
    if case not in ("upload-stall", "upload-slow", "upload-refuse"):
        _read_request_body(handler)
    handler.record_request()

    if case == "short":
        _head(handler, ["HTTP/1.1 200 OK", f"Content-Length: {number('announce', 1000)}"])
        _raw(handler, _pattern(number("send", 500)))
    elif case == "long":
        announce = number("announce", 100)
        _head(handler, ["HTTP/1.1 200 OK", f"Content-Length: {announce}"])
        _raw(handler, _pattern(announce + number("extra", 1000)))
        time.sleep(min(float(query.get("hold", 10)), STALL_SECONDS))
    elif case == "chunked-cut":
        _head(handler, ["HTTP/1.1 200 OK", "Transfer-Encoding: chunked"])
        for _ in range(3):
            _raw(handler, b"3e8\r\n" + _pattern(1000) + b"\r\n")
    elif case == "chunked-bad":
        _head(handler, ["HTTP/1.1 200 OK", "Transfer-Encoding: chunked"])
        _raw(handler, b"3e8\r\n" + _pattern(1000) + b"\r\nzz\r\n" + _pattern(1000) + b"\r\n")
    elif case == "chunked-endless":
        _head(handler, ["HTTP/1.1 200 OK", "Transfer-Encoding: chunked"])
        _pour(handler, b"%x\r\n" % len(_BLOCK) + _BLOCK + b"\r\n", min(float(query.get("seconds", 5)), MAX_SECONDS))
    elif case == "endless":
        _head(handler, ["HTTP/1.1 200 OK", "Connection: close"])
        _pour(handler, _BLOCK, min(float(query.get("seconds", MAX_SECONDS)), LONGEST_SECONDS))
    elif case == "paced":
        _head(handler, ["HTTP/1.1 200 OK", "Connection: close"])
        chunk, delay = _pattern(number("chunk", 100)), number("delay_ms", 100) / 1000.0
        for _ in _for_a_while():
            _raw(handler, chunk)
            time.sleep(delay)
    elif case == "gzip-bomb":
        body = _bomb(number("size", 256 << 20))
        _head(handler, ["HTTP/1.1 200 OK", "Content-Encoding: gzip", "Content-Type: text/plain",
                        f"Content-Length: {len(body)}"])
        _raw(handler, body)
    elif case == "reset":
        send = number("send", 10000)
        _head(handler, ["HTTP/1.1 200 OK", f"Content-Length: {send * 10}"])
        _raw(handler, _pattern(send))
        time.sleep(number("after_ms", 200) / 1000)  # by default the client has the first part before the reset
        _reset(handler)
    elif case == "redirect-self":
        # Wine's WinINet follows a loop on its own thread and goes on after the request is
        # aborted: the loop ends here after a while, so it cannot run for ever.
        handler.hops = getattr(handler, "hops", 0) + 1
        if handler.hops > MAX_SELF_REDIRECTS:
            handler.close_connection = True
            return handler.reply_plain(508, b"loop detected\n")
        _head(handler, ["HTTP/1.1 302 Found", f"Location: {_own_url(handler, handler.path)}",
                        "Content-Length: 0"])
    elif case == "redirect-chain":
        hops = number("n", 3)
        if hops <= 0:
            body = b"end of the chain\n"
            _head(handler, ["HTTP/1.1 200 OK", f"Content-Length: {len(body)}"])
            _raw(handler, body)
        else:
            location = _own_url(handler, f"{PREFIX}redirect-chain?n={hops - 1}")
            _head(handler, ["HTTP/1.1 302 Found", f"Location: {location}", "Content-Length: 0"])
    elif case == "redirect-scheme":
        body = b"the redirect's own body\n"
        _head(handler, ["HTTP/1.1 302 Found", f"Location: {query.get('to', 'ftp://127.0.0.1:1/x')}",
                        f"Content-Length: {len(body)}"])
        _raw(handler, body)
    elif case == "not-http":
        _raw(handler, b"SSH-2.0-OpenSSH_9.2p1\r\n" + os.urandom(2000))
    elif case == "lone-100":
        _raw(handler, b"HTTP/1.1 100 Continue\r\n\r\n")
    elif case == "header-flood":
        lines = ["HTTP/1.1 200 OK"] + [f"X-Flood-{i}: {'v' * 40}" for i in range(number("lines", 20000))]
        _head(handler, lines + ["Content-Length: 6"])
        _raw(handler, b"flood\n")
    elif case == "header-endless":
        _raw(handler, b"HTTP/1.1 200 OK\r\n")
        delay = number("delay_ms", 20) / 1000.0
        for i, _ in enumerate(_for_a_while()):
            _raw(handler, b"X-Endless-%d: %s\r\n" % (i, b"v" * 40))
            time.sleep(delay)
    elif case == "disposition":
        body = b"payload\n"
        name = query.get("name", "payload.txt")
        _head(handler, ["HTTP/1.1 200 OK", f'Content-Disposition: attachment; filename="{name}"',
                        f"Content-Length: {len(body)}"])
        _raw(handler, body)
    elif case == "upload-stall":
        # The unread body is still in the socket, so the close is a reset: a client blocked in its
        # send learns of it there.
        time.sleep(min(float(query.get("seconds", 5)), STALL_SECONDS))
        _reset(handler)
    elif case == "upload-close":
        pass
    elif case == "upload-refuse":
        status = number("status", 413)
        body = b"refused with %d\n" % status
        _head(handler, [f"HTTP/1.1 {status} Refused", "Connection: close", f"Content-Length: {len(body)}"])
        _raw(handler, body)
        if number("drain", 1):
            _read_request_body(handler)
    elif case == "upload-slow":
        remaining = int(handler.headers.get("Content-Length") or 0)
        piece, delay = number("piece", 1 << 20), number("delay_ms", 100) / 1000.0
        read = 0
        while read < remaining:
            got = handler.rfile.read(min(piece, remaining - read))
            if not got:
                break
            read += len(got)
            time.sleep(delay)
        body = b"%d" % read
        _head(handler, ["HTTP/1.1 200 OK", f"Content-Length: {len(body)}"])
        _raw(handler, body)
    else:
        handler.reply_plain(404, b"no such hostile case\n")


def _own_url(handler, path):
    host, port = handler.connection.getsockname()[:2]
    return f"http://{host}:{port}{quote(path, safe='/?=&')}"

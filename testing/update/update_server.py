#!/usr/bin/env python3
"""A loopback update server: answers the programs' update checks with replies a test chooses.

Started by a CTest fixture (fixture.sh, registered in testing/update/CMakeLists.txt) on a free port of
127.0.0.1; it writes "<port>" to --port-file once it listens and stops on SIGTERM, once the process
--watch-pid names has ended, or after --lifetime seconds (see testing/server_life.py).

A reply is a named scenario. A program asks for one by the path of its update address:
    GET /update/<scenario>/?ACTION=update&...   plays <scenario> (any method; "/update/" alone plays
                                                "default"); an unknown scenario is a 404
A scenario is one of
    reply    a body of name=value lines: magicword, Result, info, page, then the "Banner." and
             "__MODIFY__." lines and raw lines, in that order; lines end in CR LF, LF or CR (eol)
    empty    200 with an empty body
    silent   reads the request and never answers (until the client goes away or --silent-limit)
    status   that HTTP status with a short body
    raw      the body exactly as the test gave it

Built-in scenarios (the magic word is --magic-word unless a scenario says otherwise):
    default, current  Result=0                   newer    Result=1 with info and page
    newer-case        Result=1, magic word in other letter case
    wrong-word        Result=1, a wrong magic word
    no-word           Result=1 without a magic word
    result2           Result=2                   modify   Result=0, "__MODIFY__.Update.Days=7" and
    empty, silent     as above                            "Banner.Top=..."
    lf, cr            "newer" with LF or CR line ends

Control (never recorded):
    GET|POST /_scenario/<name>?<fields>  defines or replaces <name>. Fields: mode (reply, empty, silent,
             status, raw), status (for mode=status), Result, info, page, magicword (given empty: no
             magicword line), eol (crlf, lf, cr), banner.<Name>=<value>, modify.<Name>=<value>
             (a "__MODIFY__.<Name>" line), line=<raw line> (repeatable). A POST body makes the scenario
             "raw" with that body.
    GET  /_requests[?scenario=<name>]    JSON list of the update requests so far: method, path,
             scenario, query (the raw text after "?"), headers
    GET  /_query/<name>                  the raw query text of the last request for <name>, plain text
    GET|POST /_reset                     forgets the requests and the scenarios defined by tests
"""
import argparse
import json
import os
import socket
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qsl, urlsplit

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import server_life  # noqa: E402  (testing/, shared by the loopback servers)

EOLS = {"crlf": b"\r\n", "lf": b"\n", "cr": b"\r"}
PAGE = "http://www.example.com/chatvault/download.html"
INFO = "A newer version is ready. Open its download page?"

_lock = threading.Lock()
_requests = []
_scenarios = {}
_settings = {"magic_word": "CHATVAULT", "silent_limit": 60.0}


def builtin_scenarios(magic_word):
    newer = {"mode": "reply", "Result": "1", "info": INFO, "page": PAGE, "magicword": magic_word}
    current = {"mode": "reply", "Result": "0", "magicword": magic_word}
    return {
        "default": dict(current),
        "current": dict(current),
        "newer": dict(newer),
        "newer-case": dict(newer, magicword=swap_case(magic_word)),
        "wrong-word": dict(newer, magicword=magic_word + "X"),
        "no-word": dict(newer, magicword=None),
        "result2": dict(current, Result="2"),
        "modify": dict(current, modify=[("Update.Days", "7")], banner=[("Top", "http://www.example.com/banner")]),
        "empty": {"mode": "empty"},
        "silent": {"mode": "silent"},
        "lf": dict(newer, eol="lf"),
        "cr": dict(newer, eol="cr"),
    }


def swap_case(text):
    swapped = text.swapcase()
    return swapped if swapped != text else text + "a"


def scenario_from_fields(fields, body):
    """A scenario from the control request's query fields (and body, which makes it raw)."""
    scenario = {"mode": "reply", "magicword": _settings["magic_word"], "banner": [], "modify": [], "lines": []}
    for name, value in fields:
        lower = name.lower()
        if lower.startswith("banner."):
            scenario["banner"].append((name[len("banner."):], value))
        elif lower.startswith("modify."):
            scenario["modify"].append((name[len("modify."):], value))
        elif lower == "line":
            scenario["lines"].append(value)
        elif lower == "magicword":
            scenario["magicword"] = value or None
        elif lower in ("result", "info", "page"):
            scenario[{"result": "Result", "info": "info", "page": "page"}[lower]] = value
        elif lower in ("mode", "status", "eol"):
            scenario[lower] = value.lower()
    if body:
        scenario["mode"] = "raw"
        scenario["body"] = body
    return scenario


def reply_body(scenario):
    if scenario["mode"] == "raw":
        return scenario.get("body", b"")
    lines = []
    if scenario.get("magicword") is not None:
        lines.append("magicword=" + scenario["magicword"])
    for name in ("Result", "info", "page"):
        if scenario.get(name) is not None:
            lines.append(f"{name}={scenario[name]}")
    lines += [f"Banner.{name}={value}" for name, value in scenario.get("banner", [])]
    lines += [f"__MODIFY__.{name}={value}" for name, value in scenario.get("modify", [])]
    lines += scenario.get("lines", [])
    eol = EOLS.get(scenario.get("eol", "crlf"), b"\r\n")
    return b"".join(line.encode("latin-1", "replace") + eol for line in lines)


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "CvUpdate/1.0"

    def log_message(self, fmt, *args):  # quiet: tests read /_requests instead
        pass

    def _read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length > 0 else b""

    def _reply(self, status, body=b"", content_type="text/plain; charset=iso-8859-1"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if self.command != "HEAD" and body:
            self.wfile.write(body)

    def _handle(self):
        url = urlsplit(self.path)
        parts = [p for p in url.path.split("/") if p]
        body = self._read_body()
        try:
            if parts and parts[0].startswith("_"):
                return self._control(parts, url.query, body)
            if parts and parts[0].lower() == "update":
                return self._play(parts[1] if len(parts) > 1 else "default", url.query)
            return self._reply(404, b"no such route\n")
        except (BrokenPipeError, ConnectionResetError):
            pass  # the client gave up (Cancel, time-out)

    def _play(self, name, query):
        with _lock:
            _requests.append({"method": self.command, "path": self.path, "scenario": name, "query": query,
                              "headers": {k: v for k, v in self.headers.items()}})
            scenario = _scenarios.get(name)
        if scenario is None:
            return self._reply(404, b"no such scenario\n")
        mode = scenario["mode"]
        if mode == "silent":
            return self._stay_silent()
        if mode == "empty":
            return self._reply(200)
        if mode == "status":
            code = int(scenario.get("status") or 500)
            return self._reply(code, f"status {code}\n".encode())
        return self._reply(200, reply_body(scenario))

    def _stay_silent(self):
        """Holds the connection without a byte of reply until the client closes it or the limit passes."""
        self.connection.settimeout(0.2)
        deadline = time.monotonic() + _settings["silent_limit"]
        while time.monotonic() < deadline:
            try:
                if not self.connection.recv(4096):
                    break
            except socket.timeout:
                continue
            except OSError:
                break
        self.close_connection = True

    def _control(self, parts, query, body):
        action = parts[0]
        fields = parse_qsl(query, keep_blank_values=True)
        if action == "_scenario" and len(parts) == 2:
            with _lock:
                _scenarios[parts[1]] = scenario_from_fields(fields, body)
            return self._reply(200, b"defined\n")
        if action == "_requests":
            wanted = dict(fields).get("scenario")
            with _lock:
                chosen = [r for r in _requests if wanted is None or r["scenario"] == wanted]
            return self._reply(200, json.dumps(chosen).encode(), "application/json")
        if action == "_query" and len(parts) == 2:
            with _lock:
                chosen = [r for r in _requests if r["scenario"] == parts[1]]
            if not chosen:
                return self._reply(404, b"no request for that scenario\n")
            return self._reply(200, chosen[-1]["query"].encode("latin-1"))
        if action == "_reset":
            with _lock:
                _requests.clear()
                _scenarios.clear()
                _scenarios.update(builtin_scenarios(_settings["magic_word"]))
            return self._reply(200, b"reset\n")
        return self._reply(404, b"no such control\n")

    do_GET = do_POST = do_PUT = do_HEAD = _handle


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--pid-file")
    parser.add_argument("--magic-word", default="CHATVAULT", help="the magic word of the built-in scenarios")
    parser.add_argument("--silent-limit", type=float, default=60, help="seconds a silent scenario holds on")
    server_life.add_arguments(parser)
    args = parser.parse_args()
    _settings.update(magic_word=args.magic_word, silent_limit=args.silent_limit)
    _scenarios.update(builtin_scenarios(args.magic_word))

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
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

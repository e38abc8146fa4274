"""How long a loopback server of the tests lives: until SIGTERM (the stop fixture), until the process that
started it has ended (the test run, when it names one with --watch-pid), or else until a lifetime runs out.
A run on a busy machine or on two cores takes far longer than any fixed lifetime a developer would want a
forgotten server to keep, so a server started for a run lives exactly as long as the run."""
import os
import signal
import threading
import time

DEFAULT_LIFETIME = 900


def add_arguments(parser):
    parser.add_argument("--lifetime", type=float,
                        help=f"seconds before it stops by itself (default {DEFAULT_LIFETIME}, none with --watch-pid)")
    parser.add_argument("--watch-pid", type=int, help="stops once this process (the test run) has ended")


def _alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        pass  # someone else's process: it exists
    return True


def stop_in_time(server, args):
    """Arranges `server.shutdown()` for SIGTERM, the end of the watched process, or the lifetime."""
    stop = lambda: threading.Thread(target=server.shutdown, daemon=True).start()
    signal.signal(signal.SIGTERM, lambda *_: stop())
    lifetime = args.lifetime if args.lifetime is not None else (None if args.watch_pid else DEFAULT_LIFETIME)
    if lifetime is not None:
        timer = threading.Timer(lifetime, server.shutdown)
        timer.daemon = True  # a pending lifetime must not keep a stopped server's process alive
        timer.start()
    if args.watch_pid:
        def watch():
            while _alive(args.watch_pid):
                time.sleep(1)
            server.shutdown()
        threading.Thread(target=watch, daemon=True).start()

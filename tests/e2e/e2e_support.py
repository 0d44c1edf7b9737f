"""Shared by the end-to-end tests that run the real program: waiting for a state and stopping what
a test started, by its own process id."""

import signal
import subprocess
import time


class Failure(Exception):
    pass


def wait_for(what, check, timeout, every=0.1):
    """Calls check() until it gives something true; fails naming `what` after the timeout."""
    end = time.monotonic() + timeout
    last = None
    while time.monotonic() < end:
        last = check()
        if last:
            return last
        time.sleep(every)
    raise Failure(f"timed out waiting for {what} (last: {last!r})")


def stop(process):
    """Ends a process the test started: asked first, killed when it does not go."""
    if process is None or process.poll() is not None:
        return
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait(timeout=5)

#!/usr/bin/env python3
"""One window per user, and files given on the command line, with the real program.

    one_window.py VELOR_PRO

Runs the program without a display (offscreen) with a fresh profile in a temporary folder:

- `velor-pro A` opens A as "Mở…" does: the temporary save comes to hold A;
- a second `velor-pro B` while the first runs leaves at once with success, and the first window
  opens B (the temporary save comes to hold B, written by the first window, the only one left);
- a second start with a file that is no estimate leaves as well, and the first window keeps B;
- the first window killed leaves its lock behind; the next `velor-pro A` takes the lock over,
  stays and opens A.

Everything it starts is stopped by its own process id.
"""

import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # the shared module is not compiled beside the sources
from e2e_support import Failure, stop  # noqa: E402
from e2e_support import wait_for as wait_until  # noqa: E402

WAIT = 30.0


def wait_for(what, check, timeout=WAIT):
    return wait_until(what, check, timeout)


def estimate(name):
    return {"dinhDang": "du-toan/1", "ten": name,
            "hangMuc": [{"id": "hm1", "ten": "Móng", "dong": []}]}


def main():
    program = os.path.abspath(sys.argv[1])
    top = tempfile.mkdtemp(prefix="velor-one-window-")
    running = []
    try:
        env = dict(os.environ)
        env.update({
            "QT_QPA_PLATFORM": "offscreen",
            "HOME": os.path.join(top, "home"),
            "XDG_DATA_HOME": os.path.join(top, "data"),
            "XDG_CONFIG_HOME": os.path.join(top, "config"),
            "XDG_CACHE_HOME": os.path.join(top, "cache"),
            "XDG_RUNTIME_DIR": os.path.join(top, "run"),
        })
        for folder in ("home", "data", "config", "cache", "run"):
            os.makedirs(os.path.join(top, folder), mode=0o700)
        files = os.path.join(top, "tep")
        os.makedirs(files)
        for name, text in (("a.dutoan.json", json.dumps(estimate("Nhà A"), ensure_ascii=False)),
                           ("b.dutoan.json", json.dumps(estimate("Nhà B"), ensure_ascii=False)),
                           ("khong-phai.json", '{"dinhDang": "khac"}')):
            with open(os.path.join(files, name), "w", encoding="utf-8") as out:
                out.write(text)
        data = os.path.join(top, "data", "Velor", "velor-pro")
        saved = os.path.join(data, "du-an-hien-tai.dutoan.json")
        lock = os.path.join(data, "velor-pro.lock")

        def start(*arguments):
            # Relative names, from the folder of the files: the running window must get them whole.
            process = subprocess.Popen([program, *arguments], env=env, cwd=files,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            running.append(process)
            return process

        def saved_name():
            try:
                with open(saved, encoding="utf-8") as stored:
                    return json.load(stored).get("ten")
            except (OSError, ValueError):
                return None

        def lock_pid():
            try:
                with open(lock, encoding="utf-8") as held:
                    return int(held.readline())
            except (OSError, ValueError):
                return None

        first = start("a.dutoan.json")
        wait_for("the file of the command line in the temporary save", lambda: saved_name() == "Nhà A")
        if lock_pid() != first.pid:
            raise Failure(f"the lock names {lock_pid()}, not the window {first.pid}")

        second = start("b.dutoan.json")
        try:
            code = second.wait(timeout=WAIT)
        except subprocess.TimeoutExpired:
            raise Failure("a second start stayed beside the running window")
        if code != 0:
            raise Failure(f"a second start ended with {code}: {second.stderr.read()!r}")
        wait_for("the handed-over file in the first window's temporary save",
                 lambda: saved_name() == "Nhà B")
        if first.poll() is not None:
            raise Failure("the first window ended")

        third = start("khong-phai.json")
        if third.wait(timeout=WAIT) != 0:
            raise Failure("a start with a refused file did not hand it over")
        time.sleep(1.5)  # longer than the autosave delay: a replaced document would be written
        if saved_name() != "Nhà B":
            raise Failure(f"a refused file replaced the document: {saved_name()!r}")

        # A killed window leaves its lock; the process is reaped so that its id names nothing.
        first.send_signal(signal.SIGKILL)
        first.wait(timeout=WAIT)
        if lock_pid() != first.pid:
            raise Failure("the killed window's lock is gone; nothing left to take over")
        fourth = start("a.dutoan.json")
        wait_for("the file opened by the window that took the lock over",
                 lambda: saved_name() == "Nhà A")
        if fourth.poll() is not None:
            raise Failure(f"the start after a killed window ended: {fourth.stderr.read()!r}")
        wait_for("the lock taken over", lambda: lock_pid() == fourth.pid)
        print("one window per user: ok")
        return 0
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        for process in running:
            stop(process)
        shutil.rmtree(top, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

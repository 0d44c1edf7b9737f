#!/usr/bin/env python3
"""The real window driven as a person drives it, under a virtual X server.

    window_e2e.py VELOR_PRO UI_HELPER VELOR

Starts Xvfb on a display it picks itself, then the program with a fresh profile (home and
per-user folders in a temporary folder), and types into it with xdotool: real key events that pass
through the window system, focus handling and propagation. It checks what the autosaved copy of the
document holds (read back by the helper through the program's own storage) and the quantities the
command-line tool computes from it:

- "Mới" then Enter on "Tạo mới" leaves the keys in the grid, so that the next keys type into it;
- a task typed as "Đào móng (1,2+0,8)*2" keeps every capital, bracket and star (a held Shift used
  to crash the program), its line "Móng M1: 2x1,2x0,8" gives 1,92, and a second task with the
  typed quantity "(1,2+0,8)*2" gives 4;
- after F8 and Enter on "Xóa" the keys go to the row now at the deleted place, not to a box of the
  norm panel.

Everything it starts is stopped by its own process id. Pictures of the screen are kept in
VELOR_TEST_PICTURES when that is set.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # the shared module is not compiled beside the sources
from e2e_support import Failure, stop  # noqa: E402
from e2e_support import wait_for as wait_until  # noqa: E402

WAIT = 20.0  # seconds for anything to appear


def wait_for(what, check, timeout=WAIT):
    return wait_until(what, check, timeout, every=0.2)


class Session:
    def __init__(self, folder, app, helper, velor):
        self.folder = folder
        self.helper = helper
        self.velor = velor
        self.app_path = app
        self.xvfb = None
        self.app = None
        self.window = None
        self.pictures = os.environ.get("VELOR_TEST_PICTURES")
        profile = os.path.join(folder, "profile")
        env = {k: v for k, v in os.environ.items()
               if not k.startswith("XDG_") and k not in ("QT_QPA_PLATFORM", "DISPLAY")}
        for name, sub in (("HOME", "home"), ("XDG_CONFIG_HOME", "config"),
                          ("XDG_DATA_HOME", "data"), ("XDG_CACHE_HOME", "cache"),
                          ("XDG_STATE_HOME", "state"), ("XDG_RUNTIME_DIR", "runtime"),
                          ("TMPDIR", "tmp")):
            path = os.path.join(profile, sub)
            os.makedirs(path, mode=0o700, exist_ok=True)
            env[name] = path
        self.env = env

    # --- the X server and the program ---

    def start_x(self):
        read_end, write_end = os.pipe()
        log = open(os.path.join(self.folder, "xvfb.log"), "wb")
        # -displayfd: the server takes the first free display and writes its number.
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1000x24",
             "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=log, stderr=log, env=self.env)
        os.close(write_end)
        number = b""
        end = time.monotonic() + WAIT
        with os.fdopen(read_end, "rb", buffering=0) as pipe:
            os.set_blocking(pipe.fileno(), False)
            while not number.endswith(b"\n") and time.monotonic() < end:
                if self.xvfb.poll() is not None:
                    raise Failure("Xvfb stopped at start: " + self.log("xvfb.log"))
                try:
                    chunk = pipe.read()
                except BlockingIOError:
                    chunk = None
                if chunk:
                    number += chunk
                else:
                    time.sleep(0.05)
        if not number.strip().isdigit():
            raise Failure("Xvfb gave no display: " + self.log("xvfb.log"))
        self.env["DISPLAY"] = ":" + number.strip().decode()

    def start_app(self):
        log = open(os.path.join(self.folder, "app.log"), "wb")
        self.app = subprocess.Popen([self.app_path], stdout=log, stderr=log, env=self.env)

        def found():
            if self.app.poll() is not None:
                raise Failure(f"the program ended with {self.app.returncode}: "
                              + self.log("app.log"))
            out = self.xdotool("search", "--onlyvisible", "--name", "Velor Pro", check=False)
            ids = out.split()
            return ids[0] if ids else None

        self.window = wait_for("the window", found)
        self.focus()

    def log(self, name):
        try:
            with open(os.path.join(self.folder, name), "rb") as f:
                return f.read().decode("utf-8", "replace")[-4000:]
        except OSError:
            return ""

    def alive(self):
        if self.app.poll() is not None:
            raise Failure(f"the program ended with {self.app.returncode} (a crash?): "
                          + self.log("app.log"))

    # --- input ---

    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True,
                                text=True, timeout=WAIT)
        if check and result.returncode != 0:
            raise Failure(f"xdotool {' '.join(args)}: {result.stderr.strip()}")
        return result.stdout

    def focus(self):
        # No window manager: the server's input focus goes to the window directly.
        self.xdotool("windowfocus", "--sync", self.window, check=False)
        time.sleep(0.3)

    def keys(self, *names):
        for name in names:
            self.xdotool("key", "--clearmodifiers", "--delay", "60", name)
            time.sleep(0.08)
        self.alive()

    def type(self, text):
        self.xdotool("type", "--delay", "60", text)
        time.sleep(0.2)
        self.alive()

    def click(self, x, y):
        geometry = dict(line.split("=", 1) for line in
                        self.xdotool("getwindowgeometry", "--shell", self.window).split())
        self.xdotool("mousemove", str(int(geometry["X"]) + x), str(int(geometry["Y"]) + y))
        time.sleep(0.2)
        self.xdotool("click", "1")
        time.sleep(0.3)
        self.alive()

    def picture(self, name):
        if not self.pictures or not shutil.which("import"):
            return
        folder = os.path.join(self.pictures, "window_e2e")
        os.makedirs(folder, exist_ok=True)
        subprocess.run(["import", "-window", "root", os.path.join(folder, name)],
                       env=self.env, capture_output=True, timeout=WAIT)

    # --- state ---

    def saved(self):
        result = subprocess.run([self.helper, "saved"], env=self.env, capture_output=True,
                                timeout=WAIT)
        if result.returncode != 0:
            return None
        try:
            return json.loads(result.stdout.decode("utf-8"))
        except ValueError:
            return None  # caught between two writes

    def wait_saved(self, what, check, timeout=WAIT):
        def ready():
            self.alive()
            document = self.saved()
            return document if document is not None and check(document) else None
        return wait_for(what, ready, timeout)

    def computed(self, document):
        path = os.path.join(self.folder, "saved.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(document, f, ensure_ascii=False)
        result = subprocess.run([self.velor, "tinh", path], capture_output=True, timeout=WAIT,
                                env=self.env)
        if result.returncode != 0:
            raise Failure("velor tinh: " + result.stderr.decode("utf-8", "replace"))
        return json.loads(result.stdout.decode("utf-8"))

    def close(self):
        stop(self.app)
        stop(self.xvfb)


def rows(document):
    return document["hangMuc"][0].get("dong", [])


def texts(document):
    return [row.get("ten", "") for row in rows(document)]


def run(session):
    session.start_x()
    session.start_app()
    session.picture("1-start.png")

    # "Mới" in the title bar, then Enter confirms "Tạo mới". The keys that follow go to the grid:
    # Ctrl+Home and three steps right reach the description of the empty document's new row.
    for attempt in range(3):
        session.focus()
        session.click(139, 22)
        time.sleep(0.5)
        session.picture("2-new-asks.png")
        session.keys("Return")
        try:
            session.wait_saved("the new document", lambda d: d.get("ten") == "Công trình mới",
                               timeout=WAIT / 2)
            break
        except Failure:
            if attempt == 2:
                raise
    session.keys("ctrl+Home", "Right", "Right", "Right")

    session.type("Đào móng (1,2+0,8)*2")
    session.keys("Return")
    session.type("Móng M1: 2x1,2x0,8")
    session.keys("Return")
    session.type("Đào móng")
    session.keys("Return")
    # Up to the second task, eight steps right to its quantity ("Khối lượng toàn bộ").
    session.keys("Up", *(["Right"] * 8))
    session.type("(1,2+0,8)*2")
    session.keys("Return")
    typed = session.wait_saved(
        "the typed rows",
        lambda d: len(rows(d)) >= 3 and rows(d)[2].get("klNhap") == "(1,2+0,8)*2")
    session.picture("3-typed.png")
    if texts(typed)[:3] != ["Đào móng (1,2+0,8)*2", "Móng M1: 2x1,2x0,8", "Đào móng"]:
        raise Failure(f"typed rows: {texts(typed)}")
    kinds = [row.get("loai") for row in rows(typed)[:3]]
    if kinds != ["congtac", "diengiai", "congtac"]:
        raise Failure(f"row kinds: {kinds}")
    quantities = [row["kl"] for row in session.computed(typed)["hangMuc"][0]["dong"][:3]]
    # 2 × 1,2 × 0,8 = 1,92 for the line and its task; (1,2 + 0,8) × 2 = 4.
    if [float(q) for q in quantities] != [1.92, 1.92, 4.0]:
        raise Failure(f"quantities: {quantities}")

    # F8 on the first task (it has a line, so it asks), Enter on "Xóa": the focus is on the row
    # now at that place, the second task, in the description column; typing renames it.
    session.keys("ctrl+Home", "Right", "Right", "Right", "F8")
    time.sleep(0.5)
    session.picture("4-delete-asks.png")
    session.keys("Return")
    session.wait_saved("the deletion", lambda d: len(rows(d)) == 1)
    session.type("Xây tường")
    session.keys("Return")
    renamed = session.wait_saved("the renamed task",
                                 lambda d: texts(d)[:1] == ["Xây tường"])
    session.picture("5-after-delete.png")
    if "haoPhiSua" in json.dumps(renamed, ensure_ascii=False):
        raise Failure("the keys after the deletion changed a consumption")
    if rows(renamed)[0].get("klNhap") != "(1,2+0,8)*2":
        raise Failure(f"the renamed task lost its quantity: {rows(renamed)[0]}")


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    app, helper, velor = sys.argv[1:]
    for tool in ("Xvfb", "xdotool"):
        if shutil.which(tool) is None:
            print(f"{tool} is missing (scripts/setup installs it)", file=sys.stderr)
            return 1
    with tempfile.TemporaryDirectory(prefix="velor-e2e-") as folder:
        session = Session(folder, app, helper, velor)
        try:
            run(session)
        except Failure as failure:
            session.picture("failure.png")
            print("FAIL:", failure, file=sys.stderr)
            print("program output:", session.log("app.log"), file=sys.stderr)
            return 1
        finally:
            session.close()
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks the carried freight norm groups under data/du-lieu/cuoc-oto/: the seal, the fourteen
groups of chapter AM as the table gives them, and that its generator writes exactly these bytes.

    tests/data/check_freight_data.py

Exits with status 1 and one line per failure when a rule does not hold.
"""

import hashlib
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
FOLDER = os.path.join(ROOT, "data", "du-lieu", "cuoc-oto")
# code -> (per ton, truck sizes), as the table gives them.
GROUPS = {
    "AM.231": (False, 4), "AM.232": (False, 4), "AM.234": (False, 4), "AM.235": (False, 4),
    "AM.241": (True, 3), "AM.242": (True, 3), "AM.243": (True, 3), "AM.244": (True, 3),
    "AM.245": (True, 3), "AM.246": (True, 3), "AM.247": (True, 3), "AM.251": (True, 3),
    "AM.261": (True, 3), "AM.271": (True, 3),
}
FAILURES = []


def check(condition, message):
    if not condition:
        FAILURES.append(message)


def main():
    with open(os.path.join(FOLDER, "nhom-cuoc-oto.json"), "rb") as f:
        data = f.read()
    with open(os.path.join(FOLDER, "ban-chot.json"), encoding="utf-8") as f:
        seal = json.load(f)
    check(seal["tep"]["nhom-cuoc-oto.json"] == hashlib.sha256(data).hexdigest(), "seal does not match")
    doc = json.loads(data.decode("utf-8"))
    check(doc["dinhDang"] == "nhom-cuoc-oto/1", "format tag")
    codes = [g["ma"] for g in doc["nhom"]]
    check(codes == list(GROUPS), "groups or their order: %s" % codes)
    for group in doc["nhom"]:
        expected = GROUPS.get(group["ma"])
        check(expected == (group["theoTan"], group["soXe"]), "unit or trucks of " + group["ma"])
        check(bool(group["mau"]) == (group["ma"] != "AM.251"), "patterns of " + group["ma"])
    with tempfile.TemporaryDirectory() as scratch:
        subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "make-freight-data.py"), scratch],
                       check=True)
        for name in ("nhom-cuoc-oto.json", "ban-chot.json"):
            with open(os.path.join(scratch, "cuoc-oto", name), "rb") as f, \
                    open(os.path.join(FOLDER, name), "rb") as g:
                check(f.read() == g.read(), name + " is not what the generator writes")
    for failure in FAILURES:
        print(failure)
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())

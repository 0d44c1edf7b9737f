#!/usr/bin/env python3
"""Checks the carried site transport groups under data/du-lieu/van-chuyen/: the seal, the groups
of manual carry, loading and lifting with the norms and units the tables give, the slope and
surface coefficients, and that its generator writes exactly these bytes.

    tests/data/check_site_transport_data.py

Exits with status 1 and one line per failure when a rule does not hold.
"""

import hashlib
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
FOLDER = os.path.join(ROOT, "data", "du-lieu", "van-chuyen")
CARRY_UNITS = ["m3", "m3", "m3", "m3", "1000vien", "1000vien", "1000vien", "tan", "m3", "100cay",
               "100cay", "tan"]
HOIST_UNITS = {"AM.22010": "m3", "AM.22020": "m3", "AM.22030": "tan", "AM.22040": "tan",
               "AM.22050": "10m2", "AM.22060": "10m2", "AM.22070": "tan", "AM.22080": "tan",
               "AM.22090": "100m2", "AM.22100": "tan", "AM.22110": "m3", "AM.22120": "10m2",
               "AM.22130": "tan", "AM.22140": "tan", "AM.22150": "tan", "AM.22160": "10m2",
               "AM.22170": "tan"}
FAILURES = []


def check(condition, message):
    if not condition:
        FAILURES.append(message)


def main():
    with open(os.path.join(FOLDER, "nhom-van-chuyen.json"), "rb") as f:
        data = f.read()
    with open(os.path.join(FOLDER, "ban-chot.json"), encoding="utf-8") as f:
        seal = json.load(f)
    check(seal["tep"]["nhom-van-chuyen.json"] == hashlib.sha256(data).hexdigest(), "seal does not match")
    doc = json.loads(data.decode("utf-8"))
    check(doc["dinhDang"] == "nhom-van-chuyen/1", "format tag")
    carry = doc["cuocBo"]
    check([g["ma"] for g in carry] == ["AM.21%02d" % n for n in range(1, 13)], "carry groups")
    check([g["donVi"] for g in carry] == CARRY_UNITS, "carry units")
    check(all(g["mau"] for g in carry), "every carry group has a name pattern")
    check([(s["nhan"], s["heSo"]) for s in doc["doDoc"]] ==
          [("≤ 7°", "1"), ("Dốc ≤ 10°", "1.2"), ("Dốc ≤ 15°", "1.35"), ("Dốc ≤ 20°", "1.7"),
           ("Dốc ≤ 25°", "2"), ("Dốc ≤ 30°", "2.5")], "slopes")
    check([(s["nhan"], s["heSo"]) for s in doc["matDuong"]] ==
          [("Bình thường", "1"), ("Gồ ghề, lởm chởm", "1.5"), ("Trơn, lầy lún", "2.5")], "surfaces")
    handling = doc["bocXep"]
    check([g["ma"] for g in handling] ==
          [g["ma"] for g in carry] + ["ck200kg", "ck500kg", "ck1t", "ck2t", "ck5t"], "loading groups")
    for n, group in enumerate(handling[:12], start=1):
        bulk = n <= 4
        loading = "AM.1110%d" % n if bulk else "AM.112%d1" % (n - 4)
        unloading = loading if bulk else "AM.112%d2" % (n - 4)
        check((group["len"], group["xuong"]) == (loading, unloading), "hand norms of " + group["ma"])
        check(group["mau"] == carry[n - 1]["mau"], "patterns of " + group["ma"])
    for n, group in enumerate(handling[12:], start=1):
        check((group["lenCau"], group["xuongCau"]) == ("AM.12%d01" % n, "AM.12%d02" % n),
              "crane norms of " + group["ma"])
        check(("len" in group) == (n == 1) and (bool(group.get("mau")) == (n == 1)),
              "hand norms and patterns only for the lightest components")
    check({g["ma"]: g["donVi"] for g in doc["lenCao"]} == HOIST_UNITS, "hoist groups and units")
    check([g["ma"] for g in doc["lenCao"] if not g["mau"]] == ["AM.22170"], "hoist patterns")
    with tempfile.TemporaryDirectory() as scratch:
        subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "make-site-transport-data.py"),
                        scratch], check=True)
        for name in ("nhom-van-chuyen.json", "ban-chot.json"):
            with open(os.path.join(scratch, "van-chuyen", name), "rb") as f, \
                    open(os.path.join(FOLDER, name), "rb") as g:
                check(f.read() == g.read(), name + " is not what the generator writes")
    for failure in FAILURES:
        print(failure)
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())

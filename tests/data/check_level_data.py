#!/usr/bin/env python3
"""Checks the carried works-level data under data/du-lieu/cap-cong-trinh/: its seal, the item counts
of the six tables, the published rows as printed, the sample marks, and that its generator writes
exactly these bytes.

    tests/data/check_level_data.py

Exits with status 1 and one line per failure when a rule does not hold.
"""

import hashlib
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
FOLDER = os.path.join(ROOT, "data", "du-lieu", "cap-cong-trinh")
FAILURES = []
COUNTS = {"1.1": 17, "1.2": 107, "1.3": 20, "1.4": 30, "1.5": 15, "2": 37}
# The rows printed in the regulation, as (table, number, name) -> what must be carried.
PUBLISHED = {
    ("1.1", "1.1.1.2", "Trường tiểu học"):
        [{"ten": "Tổng số học sinh toàn trường", "o": [None, None, "≥700", "<700", None]}],
    ("1.1", "1.1.6", "Công trình tôn giáo"): "III",
    ("1.2", "1.2.5.2", "Nhà máy điện hạt nhân"): "dac-biet",
    ("1.4", "1.4.1.1", "Đường ô tô, đường ô tô cao tốc"):
        [{"ten": "Tốc độ thiết kế (km/h)", "o": [">100", "100", "80", "60", "≤40"]}],
}


def check(condition, message):
    if not condition:
        FAILURES.append(message)
    return condition


def main():
    with open(os.path.join(FOLDER, "cap-cong-trinh.json"), "rb") as f:
        data = f.read()
    with open(os.path.join(FOLDER, "ban-chot.json"), encoding="utf-8") as f:
        seal = json.load(f)
    check(seal["tep"]["cap-cong-trinh.json"] == hashlib.sha256(data).hexdigest(), "seal does not match")
    doc = json.loads(data.decode("utf-8"))
    check(doc["dinhDang"] == "cap-cong-trinh/1", "format tag")
    tables = {t["khoa"]: t for t in doc["bang"]}
    check({k: len(t["muc"]) for k, t in tables.items()} == COUNTS, "item counts per table")
    keys = set()
    for key, table in tables.items():
        for item in table["muc"]:
            ident = (key, item["ma"], item["ten"])
            check(ident not in keys, f"item {ident} twice")
            keys.add(ident)
            check(("moiQuyMo" in item) or ("tieuChi" in item) or ("ghiChu" in item), f"{ident} is empty")
            for crit in item.get("tieuChi", []):
                check(len(crit["o"]) == 5, f"{ident} {crit['ten']}: five cells")
            if ident in PUBLISHED:
                want = PUBLISHED[ident]
                got = item.get("moiQuyMo") if isinstance(want, str) else item.get("tieuChi")
                check(got == want, f"{ident} not as published")
                check(not item.get("mau", False), f"{ident} marked as sample")
            else:
                check(ident[1] == "1.2.5.3" or ident[1] == "2.1" or item.get("mau") is True,
                      f"{ident} neither published nor marked as sample")
    for ident in PUBLISHED:
        check(ident in keys, f"{ident} missing")
    house = next(i for i in tables["2"]["muc"] if i["ma"] == "2.1")
    check(house["tieuChi"][0] == {"ten": "Chiều cao (m)", "o": [">H*", ">75 ÷ H*", ">28 ÷ 75", ">6 ÷ 28", "≤6"]},
          "2.1 height")
    check(house["tieuChi"][1] == {"ten": "Số tầng cao", "o": [">50", "25 ÷ 50", "8 ÷ 24", "2 ÷ 7", "1"]},
          "2.1 storeys")
    check(len(house["tieuChi"]) == 6, "2.1 has six criteria")
    hydro = next(i for i in tables["1.2"]["muc"] if i["ma"] == "1.2.5.3")
    check(hydro["ten"] == "Công trình thủy điện" and len(hydro["tieuChi"]) == 9, "1.2.5.3 nine criteria")
    check(len(doc["anhHuong"]) == 27, "27 entries of the public-safety list")
    v1b = next(a for a in doc["anhHuong"] if a["ma"] == "V.1b")
    check(v1b.get("tuCap") == "III", "V.1b from level III")
    check(sum(1 for a in doc["anhHuong"] if "tuCap" not in a) == 5, "five entries for any level")
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "make-level-data.py"), tmp], check=True)
        for name in ("cap-cong-trinh.json", "ban-chot.json"):
            with open(os.path.join(tmp, "cap-cong-trinh", name), "rb") as a, \
                    open(os.path.join(FOLDER, name), "rb") as b:
                check(a.read() == b.read(), f"{name} is not what the generator writes")
    for failure in FAILURES:
        print(failure)
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())

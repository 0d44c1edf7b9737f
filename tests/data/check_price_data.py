#!/usr/bin/env python3
"""Checks the carried price data under data/du-lieu/bang-gia/: the catalogue's hashes and line counts,
the rules the programs rely on, and that its generator writes exactly these bytes.

    tests/data/check_price_data.py

Exits with status 1 and one line per failure when a rule does not hold.
"""

import hashlib
import json
import os
import re
import subprocess
import sys
import tempfile
import unicodedata

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
FOLDER = os.path.join(ROOT, "data", "du-lieu", "bang-gia")
GROUPS = ["nhom-1", "nhom-2", "nhom-3", "nhom-4", "van-hanh-may", "lai-xe", "thuy-thu", "may-truong-song",
          "may-truong-bien", "thuyen-truong", "thuyen-pho", "ky-su-khao-sat", "tho-lan", "nghe-nhan", "ham-lo",
          "co-dien-mo"]
SAMPLE = "Dữ liệu mẫu"
PATH_RULE = re.compile(r"[a-z0-9./-]+")
FAILURES = []


def check(condition, message):
    if not condition:
        FAILURES.append(message)
    return condition


def load(name):
    with open(os.path.join(FOLDER, name), "rb") as f:
        data = f.read()
    return data, json.loads(data.decode("utf-8"))


def fold(text):
    decomposed = unicodedata.normalize("NFD", text)
    kept = "".join(c for c in decomposed if not 0x300 <= ord(c) <= 0x36F)
    return " ".join(kept.replace("đ", "d").replace("Đ", "D").lower().split())


def named_communes(dia_ban):
    """The communes a region's prose names, as (kind, name), by the rule the programs read it with."""
    out = []
    kind = "xã"
    for part in dia_ban.split(","):
        for piece in part.split(" và "):
            piece = piece.strip()
            for prefix, prefix_kind in (("các xã ", "xã"), ("các phường ", "phường"), ("xã ", "xã"),
                                        ("phường ", "phường")):
                if piece.lower().startswith(prefix):
                    kind = prefix_kind
                    piece = piece[len(prefix):]
                    break
            if piece:
                out.append((kind, piece))
    return out


def main():
    _, catalogue = load("danh-sach.json")
    check(catalogue.get("dinhDang") == "ky-gia/1", "catalogue format tag")
    kinds = set()
    for entry in catalogue["ky"]:
        tep = entry["tep"]
        check(PATH_RULE.fullmatch(tep) and ".." not in tep and not tep.startswith("/"), "path rule: " + tep)
        data, content = load(tep)
        check(hashlib.sha256(data).hexdigest() == entry["sha256"], "true sha256 of " + tep)
        check(entry["ma"] == "/".join((entry["maTinh"], entry["loai"], entry["ky"])), "identifier of " + tep)
        check(SAMPLE in content.get("nguon", ""), "sample note in " + tep)
        kinds.add(entry["loai"])
        if entry["loai"] == "nhan-cong":
            lines = sum(len(region["gia"]) for region in content["vung"])
        elif entry["loai"] == "xang-dau":
            lines = len(content["matHang"])
        elif entry["loai"] == "vung-xang-dau":
            lines = len(content["tinh"])
        else:
            lines = 1
        check(entry["soDong"] == lines, "line count of " + tep)
    check(kinds == {"nhan-cong", "xang-dau", "vung-xang-dau", "dien"}, "no material period is shipped")
    check(sum(1 for e in catalogue["ky"] if e["loai"] == "xang-dau") == 4, "four fuel periods")

    _, provinces = load("danh-muc-tinh.json")
    check(provinces == {"dinhDang": "tinh/1", "tinh": [
        {"so": "01", "maTinh": "thanh-hoa", "tenTinh": "Thanh Hóa", "thuMuc": "01-thanh-hoa"}]}, "province folders")

    _, communes = load("01-thanh-hoa/dia-gioi.json")
    entries = communes["xa"]
    check(len(entries) >= 150, "at least 150 communes and wards")
    check({e["loai"] for e in entries} == {"xã", "phường"}, "kinds xã and phường")
    keys = {(e["loai"], fold(e["ten"])) for e in entries}
    check(len(keys) == len(entries), "no commune listed twice")
    check(SAMPLE in communes["nguon"], "sample note of the communes")

    _, wages = load("01-thanh-hoa/nhan-cong-2026-07.json")
    regions = wages["vung"]
    check([r["ma"] for r in regions] == ["II", "III", "IV"], "wage regions II, III, IV")
    remaining = [r for r in regions if "còn lại" in r["diaBan"]]
    check(len(remaining) == 1 and remaining[0]["diaBan"] == "Các xã, phường còn lại", "one remaining region")
    for region in regions:
        check(re.fullmatch(r"Khu vực \d \(Vùng " + region["ma"] + r"\)", region["ten"]), "name of " + region["ma"])
        check(sorted(region["gia"]) == sorted(GROUPS), "every worker group priced in " + region["ma"])
        check(all(re.fullmatch(r"[1-9]\d{5}", v) for v in region["gia"].values()), "wage texts of " + region["ma"])
        if region not in remaining:
            for kind, name in named_communes(region["diaBan"]):
                check((kind, fold(name)) in keys, "region %s names a listed commune: %s %s" % (region["ma"], kind, name))
    check(regions[0]["gia"]["nhom-1"] == "274000", "the wage 274000 of the examples")

    for entry in catalogue["ky"]:
        if entry["loai"] == "xang-dau":
            _, fuel = load(entry["tep"])
            names = [p["ten"] for p in fuel["matHang"]]
            check("Điêzen 0,05S Mức 2" in names and any("RON 92" in n for n in names)
                  and any("3,5S" in n for n in names), "products of " + entry["tep"])
            for product in fuel["matHang"]:
                check(product["loai"] in ("xang", "diezel", "mazut"), "product kind")
                check(product["donVi"] == ("đồng/kg" if product["loai"] == "mazut" else "đồng/lít"), "unit")
                check(product["vung1"].isdigit() and product["vung2"].isdigit(), "region prices are digits")
        if entry["loai"] == "vung-xang-dau":
            _, area = load(entry["tep"])
            scopes = {p["maTinh"]: p for p in area["tinh"]}
            check(scopes.get("lai-chau", {}).get("phamVi") == "ca-tinh", "a whole-province entry")
            partial = scopes.get("thanh-hoa", {})
            check(partial.get("phamVi") == "mot-phan" and partial.get("xa"), "Thanh Hóa reaches region 2 in part")
            check(all(("xã", fold(n)) in keys for n in partial.get("xa", [])), "region-2 communes are listed")
        if entry["loai"] == "dien":
            _, power = load(entry["tep"])
            check(re.fullmatch(r"\d+\.\d+", power["giaBinhQuan"]), "average electricity price text")

    _, store = load("nguon-cap-nhat.json")
    check(store["duongDan"] == "", "the online store is off")

    with tempfile.TemporaryDirectory() as out:
        subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "make-price-data.py"), out], check=True,
                       capture_output=True)
        written = sorted(os.path.relpath(os.path.join(d, f), os.path.join(out, "bang-gia"))
                         for d, _, files in os.walk(os.path.join(out, "bang-gia")) for f in files)
        shipped = sorted(os.path.relpath(os.path.join(d, f), FOLDER) for d, _, files in os.walk(FOLDER) for f in files)
        check(written == shipped, "the generator writes exactly the shipped files")
        for name in written:
            with open(os.path.join(out, "bang-gia", name), "rb") as a, open(os.path.join(FOLDER, name), "rb") as b:
                check(a.read() == b.read(), "the generator writes the same bytes: " + name)

    for failure in FAILURES:
        print("FAIL: " + failure)
    if FAILURES:
        sys.exit(1)
    print("price data: %d periods, %d communes and wards, all checks passed" % (len(catalogue["ky"]), len(entries)))


if __name__ == "__main__":
    main()

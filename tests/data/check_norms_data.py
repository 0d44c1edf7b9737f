#!/usr/bin/env python3
"""Checks the carried norms data, its notes, its seal and the sample project.

    tests/data/check_norms_data.py [DATA_FOLDER]

Exits with status 1 and one line per failure when a rule does not hold.
"""

import hashlib
import json
import os
import re
import subprocess
import sys
import tempfile
from collections import Counter
from decimal import Decimal

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from norms_rules import Index, measure_value, notes_for, worker_group  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CANONICAL = re.compile(r"-?(\d+(\.\d+)?|\.\d+)")
COT = ["ma", "ten", "donVi", "phuLuc", "chuong", "muc", "trangPdf", "haoPhi[maVatTu,muc,phanTram?]", "ok"]
GROUPS = ["nhom-1", "nhom-2", "nhom-3", "nhom-4", "van-hanh-may", "lai-xe", "thuy-thu", "may-truong-song",
          "may-truong-bien", "thuyen-truong", "thuyen-pho", "ky-su-khao-sat", "tho-lan", "nghe-nhan", "ham-lo",
          "co-dien-mo"]
FAILURES = []


def check(condition, message):
    if not condition:
        FAILURES.append(message)
    return condition


def load(path):
    with open(path, "rb") as f:
        data = f.read()
    return data, json.loads(data.decode("utf-8"))


def check_norms(norms):
    check(norms.get("dinhDang") == "tra-cuu-dinh-muc/1", "norms format tag")
    check(norms.get("bo") == "TT38/2026", "norms set name")
    check(norms.get("cot") == COT, "norms column names")
    vat_tu = norms["vatTu"]
    for key, facts in vat_tu.items():
        check(isinstance(facts, list) and len(facts) == 3 and facts[0] in ("VL", "NC", "M")
              and all(isinstance(v, str) and v for v in facts), "resource facts of " + key)
    rows = norms["ma"]
    codes = Counter(row[0] for row in rows)
    check(len(rows) >= 2000, "at least 2000 norm rows, found %d" % len(rows))
    check(all(n == 1 for n in codes.values()), "duplicate codes")
    for row in rows:
        if not check(isinstance(row, list) and len(row) == 9, "row of nine values: %r" % (row[:1],)):
            continue
        code, name, unit, appendix, chapter, _section, page, lines, ok = row
        check(code == code.upper() and re.fullmatch(r"[A-Z]{2}\.\d{5}(-\d+)?", code), "code form " + code)
        check(all(isinstance(v, str) for v in row[1:6]) and name and unit and chapter, "texts of " + code)
        check(appendix in ("PL1", "PL2", "PL3", "PL4", "PL5", "PL6"), "appendix of " + code)
        check(isinstance(page, int) and page > 0, "page of " + code)
        check(ok in (0, 1), "flag of " + code)
        check(lines, "consumption of " + code)
        for line in lines:
            key = line[0]
            check(key in vat_tu, "resource %s of %s in vatTu" % (key, code))
            check(isinstance(line[1], str) and CANONICAL.fullmatch(line[1]) is not None
                  and Decimal(line[1]) > 0, "canonical quantity %r in %s" % (line[1], code))
            percent = len(line) == 3
            check(len(line) in (2, 3) and (not percent or line[2] == 1), "line shape in " + code)
            facts = vat_tu.get(key, ["", "", ""])
            check(percent == (facts[2] == "%"), "percentage line %s in %s" % (key, code))
    check(sorted(Counter(r[3] for r in rows)) == ["PL1", "PL2", "PL3", "PL4", "PL5", "PL6"], "all appendices")
    check(len({r[4] for r in rows}) >= 15, "many chapters")
    for prefix in ("AB", "AC", "AE", "AF", "AK", "CA", "CB", "CC", "AM"):
        check(any(r[0].startswith(prefix) for r in rows), "chapter " + prefix)
    check(sum(r[0].startswith("AB") for r in rows) > 300, "more than 300 AB codes")
    check(any(r[0].startswith("AB.251") for r in rows), "AB.251 codes")
    check(any("11310" in r[0].replace(".", "") for r in rows), "codes containing 11310")
    names = {r[1] for r in rows}
    for name in ("Bê tông móng, đá 1x2, mác 200", "Ván khuôn móng bê tông"):
        check(name in names, "name " + name)
    by_code = {r[0]: r for r in rows}
    check(by_code.get("AB.11111", [0, ""])[1].startswith("Đào móng"), "AB.11111 is a foundation dig")
    check(any(Counter(l[0] for l in r[7])["M108.0307"] == 2 for r in rows), "a norm with M108.0307 twice")
    cement = [k for k, f in vat_tu.items() if f[0] == "VL" and f[1].startswith("Xi măng") and f[2] == "kg"]
    check(any([l[0] for l in r[7] if vat_tu[l[0]][0] == "VL"] in ([c, "V99.0001"] for c in cement)
              and [l[1] for l in r[7] if vat_tu[l[0]][0] == "VL"] == ["218", "10"]
              and vat_tu["V99.0001"][1] == "Vật liệu khác" for r in rows),
          "a norm of cement 218 kg and Vật liệu khác 10 %")
    pct_names = {vat_tu[l[0]][1] for r in rows for l in r[7] if len(l) == 3}
    check({"Vật liệu khác", "Máy khác"} <= pct_names, "percentage lines of both kinds")
    return rows, vat_tu, by_code


def check_mixes(norms, rows, vat_tu):
    mixes = norms["capPhoi"]
    check(len(mixes) >= 30, "concrete and mortar mixes")
    for key, parts in mixes.items():
        check(vat_tu.get(key, [""])[0] == "VL", "mix %s is a material" % key)
        for part in parts:
            check(len(part) == 2 and part[0] in vat_tu and vat_tu[part[0]][0] == "VL"
                  and CANONICAL.fullmatch(part[1]) is not None, "component %r of %s" % (part, key))
    users = Counter(l[0] for r in rows for l in r[7] if l[0] in mixes)
    simple = [k for k, parts in mixes.items() if users[k] >= 3 and len(parts) == 3 and
              [vat_tu[p[0]][1].split(" ")[0] for p in parts] == ["Xi", "Cát", "Nước"]]
    check(simple, "a cement-sand-water mortar used by three norms")
    check(any(vat_tu[k][1].startswith("Vữa bê tông") for k in users), "concrete mixes in use")
    sub = norms["maCon"]
    check(len(sub) > 50, "sub-codes")
    codes = {r[0] for r in rows}
    for child, parent in sub.items():
        check(child in codes and parent in codes and child.startswith(parent + "-"), "sub-code " + child)


def check_resources(vat_tu):
    labour = {k: f[1] for k, f in vat_tu.items() if f[0] == "NC"}
    check(labour.get("N01") == "Nhân công nhóm 1", "N01 is Nhân công nhóm 1")
    found = {worker_group(name) for name in labour.values()}
    for group in GROUPS:
        check(group in found, "labour of worker group " + group)
    materials = [(f[1].lower(), f[2]) for f in vat_tu.values() if f[0] == "VL"]
    check(any(n.startswith("xăng") and u == "lít" for n, u in materials), "petrol material")
    check(any(n.startswith(("dầu diesel", "dầu diezel", "dầu do")) and u == "lít" for n, u in materials), "diesel")
    check(any(n.startswith(("dầu mazút", "dầu mazut")) and u == "lít" for n, u in materials), "heavy oil")
    check(any(n in ("điện năng", "điện") and u == "kWh" for n, u in materials), "electricity")


def first(by_code, vat_tu, code, group):
    for line in by_code.get(code, [None] * 8)[7] or []:
        if vat_tu[line[0]][0] == group and len(line) == 2:
            return line
    return None


def check_transport(by_code, vat_tu):
    trucks = {"AM.231": 4, "AM.232": 4, "AM.234": 4, "AM.235": 4}
    for group in ("AM.241", "AM.242", "AM.243", "AM.244", "AM.245", "AM.246", "AM.247", "AM.251", "AM.261", "AM.271"):
        trucks[group] = 3
    for group, count in trucks.items():
        for s in range(1, count + 1):
            for b in (1, 2, 3):
                code = "%s%d%d" % (group, s, b)
                check(first(by_code, vat_tu, code, "M") is not None, "truck line of " + code)
    for n in range(1, 13):
        for step in "12":
            code = "AM.21%02d%s" % (n, step)
            check(first(by_code, vat_tu, code, "NC") is not None, "labour line of " + code)
    loading = ["AM.11101", "AM.11102", "AM.11103", "AM.11104", "AM.11601", "AM.11602"]
    loading += ["AM.112%d%d" % (n, s) for n in range(1, 9) for s in (1, 2)]
    for code in loading:
        check(first(by_code, vat_tu, code, "NC") is not None, "labour line of " + code)
    for n in range(1, 6):
        for s in (1, 2):
            code = "AM.12%d0%d" % (n, s)
            check(first(by_code, vat_tu, code, "NC") and first(by_code, vat_tu, code, "M"), "crane norm " + code)
    for n in range(1, 18):
        code = "AM.22%03d" % (n * 10)
        machine = first(by_code, vat_tu, code, "M")
        check(first(by_code, vat_tu, code, "NC") and machine and "vận thăng" in vat_tu[machine[0]][1].lower(),
              "hoist norm " + code)


def check_search(rows):
    index = Index(rows)
    found = index.tim("bê tông móng")
    check(found and found[0][1] == "Bê tông móng, đá 1x2, mác 200", "bê tông móng ranks the mác 200 foundation first")
    item = lambda name: next(it for r, it in zip(rows, index.items) if r[1] == name)  # noqa: E731
    qws = index.query_words("bê tông móng")
    check(index.score(item("Bê tông móng, đá 1x2, mác 200"), qws, set()) == 167, "score 167")
    check(index.score(item("Ván khuôn móng bê tông"), qws, set()) == 98, "score 98")
    ab = index.tim("ab")
    check(len(ab) == 300 and all(r[0].startswith("AB") for r in ab), "ab gives 300 AB codes")
    check(index.tim("AB.251") == index.tim("ab251") and index.tim("ab251")[0][0].startswith("AB.251"), "AB.251")
    check(all("11310" in r[0].replace(".", "") for r in index.tim("11310")), "11310 search")
    check(any("cột" in r[1] and "bê tông cốt thép" in r[1] for r in index.tim("BTCT cột")), "BTCT cột")
    check(any("vữa" in r[1].lower() for r in index.tim("vuaw")), "loose vuaw finds vữa")


def check_notes(notes, rows):
    check(notes.get("dinhDang") == "thuyet-minh-nhom/2" and notes.get("bo") == "TT38/2026", "notes header")
    check(notes.get("cot") == ["ten", "noiDung", "trangPdf", "loai", "phamVi"], "notes columns")
    nhom = notes["nhom"]
    kinds = Counter()
    for key, value in nhom.items():
        ok = len(value) in (3, 5) and isinstance(value[0], str) and isinstance(value[1], str) \
            and isinstance(value[2], int)
        if len(value) == 5:
            ok = ok and value[3] in ("phu-luc", "chuong", "nhom") and value[4] and \
                all(isinstance(p, str) for p in value[4])
        else:
            ok = ok and re.fullmatch(r"[A-Z]{2}\.\d{5}", key) is not None
        check(ok, "note " + key)
        kinds[value[3] if len(value) == 5 else "muc"] += 1
    check(set(kinds) == {"phu-luc", "chuong", "nhom", "muc"}, "notes of four kinds")
    check(any(not v[1] for v in nhom.values()), "a note with an empty text")
    check(notes_for(nhom, "CC.21610") == ["PL1-khao-sat", "CC.21000", "nhom:CC.21600"], "notes of CC.21610")
    check(notes_for(nhom, " ab.11111 ") == ["PL2-xay-dung", "AB", "AB.11100"], "notes of AB.11111")
    check(nhom.get("AB", [0, 0, 0, 0, 0])[3:] == ["chuong", ["AB"]], "chapter note AB")
    check(any(r[0] == "CC.21610" for r in rows), "CC.21610 is a norm")


def check_seal(seal, files, rows, vat_tu):
    check(seal.get("bo") == "TT38/2026" and re.fullmatch(r"\d{4}-\d{2}-\d{2}", seal.get("ngayChot", "")), "seal head")
    check(seal.get("soMa") == len(rows) and seal.get("soVatTu") == len(vat_tu), "seal counts")
    for name, data in files.items():
        digest = seal.get("tep", {}).get(name, "")
        check(re.fullmatch(r"[0-9a-f]{64}", digest) and digest == hashlib.sha256(data).hexdigest(), "hash of " + name)
    note = seal.get("ghiChu", "")
    check("mẫu" in note and "không phải" in note, "seal says the data are a sample")


def check_project(project, by_code):
    check(isinstance(project.get("ten"), str) and project["ten"], "project name")
    items = project.get("hangMuc", [])
    check(2 <= len(items) <= 3, "two or three work items")
    typed, bare, count = 0, 0, 0
    for item in items:
        for group in item["nhom"]:
            check(group["ten"] and group["congTac"], "group " + group.get("ten", ""))
            for task in group["congTac"]:
                count += 1
                row = by_code.get(task["ma"])
                if not check(row is not None, "project code " + task["ma"]):
                    continue
                check(task["ten"] == row[1] and task["donVi"] == row[2], "name and unit of " + task["ma"])
                total = Decimal(0)
                for line in task["dienGiai"]:
                    value = measure_value(line["text"])
                    kl = Decimal(str(line["kl"]))
                    check(value is not None and value.quantize(Decimal("0.0001")) == kl and "." not in
                          line["text"].split(":")[-1].split("=")[0], "measurement " + line["text"])
                    total += kl
                if not task["dienGiai"]:
                    bare += 1
                elif Decimal(str(task["khoiLuong"])) != total:
                    typed += 1
    check(count >= 20, "a realistic number of tasks")
    check(bare == 1, "one task without measurement lines")
    check(1 <= typed <= 2, "one or two tasks with a quantity other than their lines' sum")


def check_generator(folder):
    script = os.path.join(ROOT, "scripts", "make-norms-data.py")
    if not os.path.exists(script):
        return
    with tempfile.TemporaryDirectory() as out:
        for run in ("a", "b"):
            subprocess.run([sys.executable, script, os.path.join(out, run)], check=True, capture_output=True)
        for name in ("tt38-chot/tt38-dinh-muc.json", "tt38-chot/tt38-thuyet-minh.json", "tt38-chot/ban-chot.json",
                     "mau/du-an-mau.json"):
            with open(os.path.join(out, "a", name), "rb") as a, open(os.path.join(out, "b", name), "rb") as b, \
                    open(os.path.join(folder, name), "rb") as carried:
                first_run = a.read()
                check(first_run == b.read(), "generator is deterministic for " + name)
                check(first_run == carried.read(), "carried %s equals the generator's output" % name)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "data", "du-lieu")
    chot = os.path.join(folder, "tt38-chot")
    norms_bytes, norms = load(os.path.join(chot, "tt38-dinh-muc.json"))
    notes_bytes, notes = load(os.path.join(chot, "tt38-thuyet-minh.json"))
    _, seal = load(os.path.join(chot, "ban-chot.json"))
    _, project = load(os.path.join(folder, "mau", "du-an-mau.json"))
    rows, vat_tu, by_code = check_norms(norms)
    check_mixes(norms, rows, vat_tu)
    check_resources(vat_tu)
    check_transport(by_code, vat_tu)
    check_search(rows)
    check_notes(notes, rows)
    check_seal(seal, {"tt38-dinh-muc.json": norms_bytes, "tt38-thuyet-minh.json": notes_bytes}, rows, vat_tu)
    check_project(project, by_code)
    if len(sys.argv) == 1:
        check_generator(folder)
    for failure in FAILURES:
        print("FAIL: " + failure)
    if FAILURES:
        sys.exit(1)
    print("norms data: %d rows, %d resources, %d mixes, all checks passed" %
          (len(rows), len(vat_tu), len(norms["capPhoi"])))


if __name__ == "__main__":
    main()

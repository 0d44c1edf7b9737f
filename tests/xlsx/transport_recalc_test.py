#!/usr/bin/env python3
"""The site transport sheets "cuoc-bo", "boc-xep" and "vl-len-cao" exported with their formulas
and recalculated by LibreOffice give the costs they show, exactly; the material summary exported
beside them takes the applied costs from them by formula.

Usage: transport_recalc_test.py VELOR_PROGRAM

The sample estimate gets a carry route of two legs shared by two sands, a 350 m route for bricks,
a crane-free loading choice and lifting by stairs and by hoist; the three tools are applied one
after the other with "velor ap-dung". The expected costs are worked out here with Python's
decimals from the carried norms file. Exits 77 (skipped) when LibreOffice is not installed.
"""

import decimal
import json
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from recalc_test import cells, convert, find_soffice, private_profile, run  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
D = decimal.Decimal
decimal.getcontext().prec = 50
SHEETS = {"cuoc-bo": "Cước bộ", "boc-xep": "Bốc xếp", "vl-len-cao": "VL vận chuyển lên cao"}
SAND, FINE_SAND, BRICK, TILE = "V02.0001", "V02.0002", "V04.0001", "V04.0102"

with open(os.path.join(ROOT, "data", "du-lieu", "tt38-chot", "tt38-dinh-muc.json"),
          encoding="utf-8") as f:
    NORMS = {row[0]: row[7] for row in json.load(f)["ma"]}


def rate(code, prefix):
    return D(next(line[1] for line in NORMS[code] if line[0].startswith(prefix)))


def whole(value):
    return value.quantize(D(1), rounding=decimal.ROUND_HALF_UP)


def expected():
    wage = D(300000)
    r1, r2 = rate("AM.21011", "N"), rate("AM.21012", "N")
    sand = whole((r1 * D("0.4") + (r1 * D("0.6") + r2 * D("1.5")) * D("1.2")) * wage)
    brick = whole((rate("AM.21051", "N") + rate("AM.21052", "N") * 34) * wage * D("0.001"))
    floors = (1 + D("1.1") + D("1.21") + D("1.331")) / 4
    return {
        "Cước bộ": {SAND: sand, FINE_SAND: sand, BRICK: brick},
        "Bốc xếp": {SAND: whole(rate("AM.11101", "N") * wage),
                    FINE_SAND: whole(rate("AM.11101", "N") * wage),
                    # loading at the source chosen, and onto the carry
                    BRICK: whole(2 * rate("AM.11211", "N") * wage * D("0.001"))},
        "VL vận chuyển lên cao": {
            SAND: whole((r1 + r2 * D("2.5")) * floors * wage),
            TILE: whole((rate("AM.22050", "N") * wage + rate("AM.22050", "M") * 500000) * D("0.1")),
        },
    }


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    program = sys.argv[1]
    soffice = find_soffice()
    if soffice is None:
        print("SKIPPED: LibreOffice (soffice) is not installed; the recalculation check needs it")
        return 77
    failures = []
    with tempfile.TemporaryDirectory(prefix="velor-van-chuyen-") as work:
        document = json.loads(run(program, "mau"))
        # Without the sample's truck freight, whose trucks would suggest their own unloading.
        document.pop("cuocOto", None)
        document["cuocBo"] = {
            "giaNC": "300.000",
            "dong": {SAND: {"nguon": "Bãi A"}, FINE_SAND: {"nguon": "Bãi A"}, BRICK: {}},
            "tuyen": {"nguon:Bãi A": [{"dai": "4", "doDoc": "0", "matDuong": "0"},
                                      {"dai": "21", "doDoc": "1", "matDuong": "0"}],
                      "vl:" + BRICK: [{"dai": "350", "doDoc": "0", "matDuong": "0"}]},
        }
        document["bocXep"] = {"giaNC": "300000", "dong": {BRICK: {"len": "co"}}}
        document["lenCao"] = {"soTang": "4", "giaNC": "300000", "giaMay": "500.000",
                              "dong": {SAND: {"cach": "cauThang", "cuLy": "35"},
                                       TILE: {"cach": "vanThang"}}}
        path = os.path.join(work, "0.dutoan.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(document, f, ensure_ascii=False)
        for step, tool in enumerate(("cuoc-bo", "boc-xep", "len-cao"), start=1):
            target = os.path.join(work, f"{step}.dutoan.json")
            run(program, "ap-dung", tool, path, "-o", target)
            path = target
        book = os.path.join(work, "van-chuyen.xlsx")
        run(program, "xuat-excel", path, "-o", book, "--sheet", *SHEETS, "th-vl-nc-m")

        profile = private_profile(work)
        out = os.path.join(work, "recalculated")
        convert(soffice, profile, "xlsx", out, [book])
        recalculated = os.path.join(out, os.path.basename(book))
        if not os.path.exists(recalculated):
            print("FAIL: LibreOffice did not load the workbook")
            return 1
        mine, theirs = cells(book), cells(recalculated)
        wanted = expected()
        for name, costs in wanted.items():
            if name not in mine:
                failures.append(f"{name}: no such worksheet in {sorted(mine)}")
                continue
            values, recalc = mine[name][0], theirs[name][0]
            formulas = 0
            for address, (formula, value, _) in values.items():
                if not formula:
                    continue
                formulas += 1
                again = recalc.get(address, (None, None, None))[1]
                if value is None or again is None or D(again) != D(value):
                    failures.append(f"{name}!{address} ={formula}: shown {value}, LibreOffice {again}")
            codes = {v: a[1:] for a, (_, v, _) in values.items() if a.startswith("B") and v in costs}
            for code, cost in costs.items():
                row = codes.get(code)
                found = [(a, f, recalc.get(a, (None, None))[1]) for a, (f, v, _) in values.items()
                         if a[1:] == row and f and f.startswith("ROUND(")]
                if len(found) != 1 or D(found[0][2]) != cost:
                    failures.append(f"{name}/{code}: cost cells {found}, exact {cost}")
            print(f"{name}: {formulas} formulas recalculated")
        # The summary's surcharge columns read the transport sheets.
        summary = "Tổng hợp VL,NC,M"
        values, recalc = mine[summary][0], theirs[summary][0]
        row = next((a[1:] for a, (_, v, _) in values.items() if v == SAND), None)
        linked = {name: [] for name in SHEETS.values()}
        for address, (formula, value, _) in values.items():
            if address[1:] != row or not formula:
                continue
            for name in linked:
                if f"'{name}'!" in formula:
                    linked[name].append(D(recalc.get(address, (None, None))[1]))
        for name, got in linked.items():
            if wanted[name][SAND] not in got:
                failures.append(f"{summary}/{SAND}: no cell linked to {name} with "
                                f"{wanted[name][SAND]} ({got})")

    for failure in failures:
        print("FAIL:", failure)
    if failures:
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

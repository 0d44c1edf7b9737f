#!/usr/bin/env python3
"""The wage sheet "luong-nc" exported with its formulas and recalculated by LibreOffice gives the
unit wages exactly, under several coefficient and rounding settings, including products that end
in a half at the rounding place (which a binary product can miss).

The labour summary of a work item, exported beside it, takes its published wages from the wage
sheet by formula: a wage level retyped in the workbook reaches it.

Usage: wage_recalc_test.py VELOR_PROGRAM

The expected unit wages are worked out here with Python's decimals from the carried wage document
(region III of Thanh Hóa) and the worker group each of the sample's labour names says by hand.
Exits 77 (skipped) when LibreOffice is not installed.
"""

import decimal
import json
import os
import re
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from recalc_test import cells, convert, find_soffice, private_profile, run, sheets_of  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WAGES = os.path.join(ROOT, "data", "du-lieu", "bang-gia", "01-thanh-hoa", "nhan-cong-2026-07.json")
SHEET = "Lương nhân công"
# The sample's labour: "Nhân công bậc 3,0/7 - nhóm 1" and so on.
GROUPS = {"N01.30": "nhom-1", "N02.35": "nhom-2", "N02.40": "nhom-2", "N03.35": "nhom-3",
          "N03.40": "nhom-3"}
# (label, general coefficient, rounding, own coefficients)
CASES = [
    ("nghin", "1,05", -3, {"N02.35": "1,1"}),
    ("dong-nua", "", 0, {"N02.40": "1,0005", "N03.35": "0,9995"}),
    ("tram-nua", "1,05", -2, {"N01.30": "1,0005"}),
]


def number(text):
    return decimal.Decimal(text.replace(",", ".")) if text else decimal.Decimal(1)


def expected_wages(region, general, places, own):
    out = {}
    for code, group in GROUPS.items():
        factor = number(general) * number(own.get(code, ""))
        unit = decimal.Decimal(1).scaleb(-places)
        out[code] = (decimal.Decimal(region["gia"][group]) * factor).quantize(
            unit, rounding=decimal.ROUND_HALF_UP)
    return out


def retyped_level(book, path, code, level):
    """The workbook with the wage level of one code retyped; the row of that code."""
    part = dict(sheets_of(book))[SHEET]
    row = next(a[1:] for a, (_, v, _) in cells(book)[SHEET][0].items() if a.startswith("A") and v == code)
    with zipfile.ZipFile(book) as z:
        parts = {name: z.read(name) for name in z.namelist()}
    parts[part] = re.sub(rf'(<c r="D{row}"[^>]*><v>)[^<]*(</v>)', rf"\g<1>{level}\g<2>",
                         parts[part].decode()).encode()
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in parts.items():
            z.writestr(name, data)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    program = sys.argv[1]
    soffice = find_soffice()
    if soffice is None:
        print("SKIPPED: LibreOffice (soffice) is not installed; the recalculation check needs it")
        return 77
    with open(WAGES, encoding="utf-8") as f:
        region = next(r for r in json.load(f)["vung"] if r["ma"] == "III")
    failures = []
    with tempfile.TemporaryDirectory(prefix="velor-luong-") as work:
        sample = json.loads(run(program, "mau"))
        books = []
        for label, general, places, own in CASES:
            document = json.loads(json.dumps(sample))
            record = document["luongNC"]
            record["lamTron"] = places
            record["heSoMa"] = own
            if general:
                record["heSo"] = general
            path = os.path.join(work, f"{label}.dutoan.json")
            with open(path, "w", encoding="utf-8") as f:
                json.dump(document, f, ensure_ascii=False)
            book = os.path.join(work, f"{label}.xlsx")
            run(program, "xuat-excel", path, "-o", book, "--sheet", "luong-nc", "th-vl-nc-m")
            books.append((label, book, expected_wages(region, general, places, own),
                          document["giaThongBao"]))

        # The sample as applied: its labour summary links the wage sheet's unit wages.
        sample_path = os.path.join(work, "mau.dutoan.json")
        with open(sample_path, "w", encoding="utf-8") as f:
            json.dump(sample, f, ensure_ascii=False)
        item = sample["hangMuc"][0]
        labour = os.path.join(work, "nhan-cong.xlsx")
        run(program, "xuat-excel", sample_path, "-o", labour, "--sheet", "luong-nc",
            "nhan-cong:" + item["id"])
        retyped = os.path.join(work, "go-lai.xlsx")
        retyped_level(labour, retyped, "N02.35", 300000)
        summary = next(name for name in cells(labour) if name.startswith("Nhân công"))

        profile = private_profile(work)
        out = os.path.join(work, "recalculated")
        convert(soffice, profile, "xlsx", out, [b for _, b, _, _ in books] + [labour, retyped])
        for label, book, wages, in_use in books:
            recalculated = os.path.join(out, os.path.basename(book))
            if not os.path.exists(recalculated):
                failures.append(f"{label}: LibreOffice did not load the workbook")
                continue
            mine = cells(book)[SHEET][0]
            theirs = cells(recalculated)[SHEET][0]
            rows = {address[1:]: value for address, (_, value, _) in mine.items()
                    if address.startswith("A") and value in GROUPS}
            found = {}
            for row, code in rows.items():
                formula = mine.get(f"F{row}", (None,))[0]
                if not formula or not formula.startswith("ROUND("):
                    failures.append(f"{label}/{code}: the unit wage F{row} is no rounding formula "
                                    f"({formula!r})")
                    continue
                value = theirs.get(f"F{row}", (None, None))[1]
                found[code] = decimal.Decimal(value) if value is not None else None
                # The price in use follows the labour summary's current price.
                link = mine.get(f"G{row}", (None,))[0]
                used = theirs.get(f"G{row}", (None, None))[1]
                if not link or used is None or decimal.Decimal(used) != decimal.Decimal(in_use[code]):
                    failures.append(f"{label}/{code}: in use G{row} ={link}: LibreOffice {used}, "
                                    f"document {in_use[code]}")
            if found != wages:
                failures.append(f"{label}: LibreOffice {found}, exact {wages}")
            print(f"{label}: {len(found)} unit wages recalculated")
        # Each labour line's published price: linked to the wage sheet, the applied wage, and
        # the retyped level in the retyped workbook.
        mine = cells(labour)[summary][0]
        linked = {v: a[1:] for a, (_, v, _) in mine.items() if a.startswith("B") and v in GROUPS}
        for label, path, changed in (("lien-ket", labour, {}), ("go-lai", retyped, {"N02.35": 300000})):
            recalculated = os.path.join(out, os.path.basename(path))
            if not os.path.exists(recalculated):
                failures.append(f"{label}: LibreOffice did not load the workbook")
                continue
            theirs = cells(recalculated)[summary][0]
            for code, row in sorted(linked.items()):
                formula = mine.get(f"G{row}", (None,))[0] or ""
                value = theirs.get(f"G{row}", (None, None))[1]
                wanted = decimal.Decimal(changed.get(code, sample["giaThongBao"][code]))
                if f"'{SHEET}'!" not in formula or value is None or decimal.Decimal(value) != wanted:
                    failures.append(f"{label}/{code}: G{row} ={formula}: LibreOffice {value}, "
                                    f"wanted {wanted}")
        check_count = len(linked)
        if check_count != len(GROUPS):
            failures.append(f"labour summary: {check_count} of {len(GROUPS)} labour lines found")

    for failure in failures:
        print("FAIL:", failure)
    if failures:
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

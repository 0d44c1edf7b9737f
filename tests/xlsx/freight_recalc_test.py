#!/usr/bin/env python3
"""The truck freight sheet "cuoc-oto" exported with its formulas and recalculated by LibreOffice
gives the freight of every material exactly: the shifts are the sum of the converted kilometres
times the band rates, the freight ROUND(shifts × shift price × conversion; 0).

Usage: freight_recalc_test.py VELOR_PROGRAM

The expected figures are worked out with Python's decimals from the carried norms file
(tests/cli/freight_cases.py). A converted distance retyped in the workbook changes the shifts
and the freight of its row. Exits 77 (skipped) when LibreOffice is not installed.
"""

import decimal
import json
import os
import re
import sys
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "cli"))
PROGRAM = sys.argv[1] if len(sys.argv) == 2 else None
sys.argv = sys.argv[:1]
from recalc_test import cells, convert, find_soffice, private_profile, run, sheets_of  # noqa: E402
import freight_cases as fc  # noqa: E402

SHEET = "Cước ô tô"
D = decimal.Decimal
# code -> (group, truck, route, price, conversion), as the command-line cases work them out.
CEMENT_ROUTE = [(D(5), 5), (D("70.4"), 2)]
EXPECTED = {
    "V02.0001": ("AM.231", 1, [(D(12), 3)], fc.TIPPER_PRICE, D("0.1")),
    "V01.0001": ("AM.244", 1, CEMENT_ROUTE, fc.FLATBED_PRICE, D("0.0001")),
    "V04.0001": ("AM.241", 1, [(D("0.8"), 4)], fc.FLATBED_PRICE, D("0.00023")),
    "V05.0001": ("AM.245", 1, CEMENT_ROUTE, D("1700000"), D("0.0001")),
}




def rows_by_code(values):
    """{material code: row number} from column B."""
    return {v: a[1:] for a, (_, v, _) in values.items() if a.startswith("B") and v in EXPECTED}


def retyped(book, path, address, value):
    part = dict(sheets_of(book))[SHEET]
    with zipfile.ZipFile(book) as z:
        parts = {name: z.read(name) for name in z.namelist()}
    text = parts[part].decode()
    changed = re.sub(rf'(<c r="{address}"[^>]*>)(?:<f>[^<]*</f>)?<v>[^<]*</v>', rf"\g<1><v>{value}</v>", text)
    if changed == text:
        sys.exit(f"no cell {address} to retype")
    parts[part] = changed.encode()
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in parts.items():
            z.writestr(name, data)


def main():
    if PROGRAM is None:
        sys.exit(__doc__)
    soffice = find_soffice()
    if soffice is None:
        print("SKIPPED: LibreOffice (soffice) is not installed; the recalculation check needs it")
        return 77
    fc.VELOR = PROGRAM
    failures = []
    with tempfile.TemporaryDirectory(prefix="velor-cuoc-oto-") as work:
        document = json.loads(run(PROGRAM, "mau"))
        fc.with_routes(document)
        path = os.path.join(work, "cuoc.dutoan.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(document, f, ensure_ascii=False)
        book = os.path.join(work, "cuoc.xlsx")
        run(PROGRAM, "xuat-excel", path, "-o", book, "--sheet", "cuoc-oto")
        values = cells(book)[SHEET][0]
        rows = rows_by_code(values)
        # Sand's converted ≤10 km (column R) retyped from 9 to 4.
        sand = rows["V02.0001"]
        changed = os.path.join(work, "go-lai.xlsx")
        retyped(book, changed, f"R{sand}", 4)

        profile = private_profile(work)
        out = os.path.join(work, "recalculated")
        convert(soffice, profile, "xlsx", out, [book, changed])
        recalculated = os.path.join(out, "cuoc.xlsx")
        if not os.path.exists(recalculated):
            print("LibreOffice did not load the workbook")
            return 1
        theirs = cells(recalculated)[SHEET][0]
        if set(rows) != set(EXPECTED):
            failures.append(f"rows found: {sorted(rows)}")
        for code, (group, truck, route, price, conversion) in EXPECTED.items():
            if code not in rows:
                continue
            row = rows[code]
            shifts, amount = fc.freight(group, truck, route, price, conversion)
            for column, expected, prefix in (("Z", shifts, ""), ("AB", amount, "ROUND(")):
                formula = values.get(f"{column}{row}", (None,))[0]
                if not formula or not formula.startswith(prefix):
                    failures.append(f"{code}: {column}{row} holds no formula ({formula!r})")
                value = theirs.get(f"{column}{row}", (None, None))[1]
                if value is None or D(value) != expected:
                    failures.append(f"{code}: {column}{row} recalculated {value}, expected {expected}")

        # The retyped distance: 1 × 0,052 + 4 × 0,0187 + 2 × 0,0114 for the sand.
        again = cells(os.path.join(out, "go-lai.xlsx"))[SHEET][0]
        rates = [fc.rate(f"AM.2311{b}")[1] for b in (1, 2, 3)]
        shifts = D(1) * rates[0] + D(4) * rates[1] + D(2) * rates[2]
        amount = (shifts * fc.TIPPER_PRICE * D("0.1")).quantize(D(1), rounding=decimal.ROUND_HALF_UP)
        got = again.get(f"AB{sand}", (None, None))[1]
        if got is None or D(got) != amount:
            failures.append(f"retyped sand distance: freight {got}, expected {amount}")
    for failure in failures:
        print(failure)
    print("freight recalculation:", "FAILED" if failures else "ok")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

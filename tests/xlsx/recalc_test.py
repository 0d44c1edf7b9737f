#!/usr/bin/env python3
"""Exported workbooks recalculated by LibreOffice give the numbers the sheets show.

Usage: recalc_test.py XUAT_EXCEL_PROGRAM [ROWS]

ROWS is the size of the generated estimate (400 unless given); the large-document check runs it
with 10000, which takes LibreOffice a few minutes.

Exports the built-in sample, a priced copy of it (so that the cost sheets carry amounts) and a
generated estimate with many measurement formulas, in both modes, then lets LibreOffice (with a private profile that recalculates on load) load each linked
workbook and save it again. Every formula cell's recalculated value must equal the value the
plain export shows for that cell; sheet names, merges and frozen rows must survive; the plain
export must hold no formula; the ZIP container must pass zipfile's and unzip's checks.
Exits 77 (skipped) when LibreOffice is not installed.
"""

import decimal
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
PROFILE_XCU = """<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
"""

failures = []


def find_soffice():
    """LibreOffice's program, or None when it is not installed."""
    return shutil.which("soffice") or shutil.which("libreoffice")


def private_profile(work):
    """A LibreOffice user profile inside WORK that recalculates every formula on load."""
    profile = os.path.join(work, "profile")
    os.makedirs(os.path.join(profile, "user"))
    with open(os.path.join(profile, "user", "registrymodifications.xcu"), "w") as f:
        f.write(PROFILE_XCU)
    return profile


def convert(soffice, profile, kind, outdir, paths):
    """LibreOffice loads each of PATHS with PROFILE and saves it as KIND ("xlsx", "pdf") into
    OUTDIR; a file it cannot load is simply missing there."""
    subprocess.run([soffice, f"-env:UserInstallation=file://{profile}", "--headless",
                    "--convert-to", kind, "--outdir", outdir] + list(paths),
                   capture_output=True, text=True, timeout=300)


def check(condition, message):
    if not condition:
        failures.append(message)


def run(*args):
    done = subprocess.run(args, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"{' '.join(args)} failed: {done.stderr}")
    return done.stdout


def sheets_of(path):
    """[(name, part)] in workbook order."""
    with zipfile.ZipFile(path) as z:
        book = ET.fromstring(z.read("xl/workbook.xml"))
        rels = ET.fromstring(z.read("xl/_rels/workbook.xml.rels"))
    targets = {r.get("Id"): r.get("Target") for r in rels}
    out = []
    for sheet in book.find("m:sheets", NS):
        rid = sheet.get("{http://schemas.openxmlformats.org/officeDocument/2006/relationships}id")
        target = targets[rid].lstrip("/")
        out.append((sheet.get("name"), target if target.startswith("xl/") else "xl/" + target))
    return out


def cells(path):
    """{sheet name: {address: (formula or None, value text or None, type)}}, merges, frozen rows."""
    result = {}
    with zipfile.ZipFile(path) as z:
        strings = []
        if "xl/sharedStrings.xml" in z.namelist():
            for si in ET.fromstring(z.read("xl/sharedStrings.xml")).findall("m:si", NS):
                strings.append("".join(t.text or "" for t in si.iter("{%s}t" % NS["m"])))
        for name, part in sheets_of(path):
            root = ET.fromstring(z.read(part))
            values = {}
            for c in root.iter("{%s}c" % NS["m"]):
                f = c.find("m:f", NS)
                v = c.find("m:v", NS)
                kind = c.get("t", "n")
                text = v.text if v is not None else None
                if kind == "s" and text is not None:
                    text = strings[int(text)]
                values[c.get("r")] = (f.text if f is not None else None, text, kind)
            merges = {m.get("ref") for m in root.iter("{%s}mergeCell" % NS["m"])}
            pane = root.find(".//m:pane", NS)
            frozen = pane.get("ySplit") if pane is not None else None
            result[name] = (values, merges, frozen)
    return result


def print_titles(path):
    """{sheet name: (first row, last row)} of the workbook's print titles."""
    with zipfile.ZipFile(path) as z:
        book = ET.fromstring(z.read("xl/workbook.xml"))
    names = [s.get("name") for s in book.find("m:sheets", NS)]
    out = {}
    for defined in book.iter("{%s}definedName" % NS["m"]):
        if defined.get("name") != "_xlnm.Print_Titles":
            continue
        found = re.search(r"\$(\d+):\$(\d+)$", defined.text or "")
        if found:
            out[names[int(defined.get("localSheetId"))]] = (int(found[1]), int(found[2]))
    return out


def drawing_texts(path):
    """The texts of every text box of the workbook's drawings, joined."""
    with zipfile.ZipFile(path) as z:
        return "".join("".join(re.findall(r"<a:t>([^<]*)</a:t>", z.read(n).decode()))
                       for n in z.namelist()
                       if n.startswith("xl/drawings/drawing") and n.endswith(".xml"))


def comments_of(path, sheet):
    """{address: text} of the cell comments of one sheet, found through its relationships."""
    rel_ns = "http://schemas.openxmlformats.org/package/2006/relationships"
    with zipfile.ZipFile(path) as z:
        part = dict(sheets_of(path))[sheet]
        folder, name = part.rsplit("/", 1)
        rels_name = f"{folder}/_rels/{name}.rels"
        if rels_name not in z.namelist():
            return {}
        out = {}
        for rel in ET.fromstring(z.read(rels_name)).findall("{%s}Relationship" % rel_ns):
            if not rel.get("Type", "").endswith("/comments"):
                continue
            target = os.path.normpath(os.path.join(folder, rel.get("Target"))).lstrip("/")
            root = ET.fromstring(z.read(target))
            for comment in root.iter("{%s}comment" % NS["m"]):
                out[comment.get("ref")] = "".join(t.text or "" for t in comment.iter("{%s}t" % NS["m"]))
        return out


def fee_comments(label, linked, recalculated):
    """The fees on the investment total are values with their reason as a comment, which
    LibreOffice reads and writes back."""
    values = cells(linked)["TMĐT"][0]
    fees = sorted(a for a, (f, v, kind) in values.items()
                  if f is None and kind == "n" and v and a.startswith("F"))
    mine, theirs = comments_of(linked, "TMĐT"), comments_of(recalculated, "TMĐT")
    reason = "Phí tính trên tổng mức đầu tư"
    check(len(mine) == 3 and all(t.startswith(reason) for t in mine.values()),
          f"{label}: the three fees on the total carry no reason: {mine}")
    check(set(mine) <= set(fees), f"{label}: comments {sorted(mine)} not on value cells {fees}")
    check(theirs == mine, f"{label}: LibreOffice reads the comments as {theirs}, written {mine}")


def close(a, b):
    return abs(a - b) <= max(1e-9 * max(abs(a), abs(b)), 1e-7)


def compare(label, linked, plain, recalculated):
    mine, theirs, shown = cells(linked), cells(recalculated), cells(plain)
    check(list(mine) == list(theirs), f"{label}: sheet names {list(mine)} became {list(theirs)}")
    check(list(mine) == list(shown), f"{label}: plain export names {list(shown)}")
    formulas = 0
    for name, (values, merges, frozen) in mine.items():
        if name not in theirs:
            continue
        their_values, their_merges, _ = theirs[name]
        shown_values = shown[name][0]
        check(merges and merges == their_merges,
              f"{label}/{name}: merges {len(merges)} -> {len(their_merges)}")
        # LibreOffice without a window keeps no view settings, so the frozen rows are checked in
        # the written part and against the print titles LibreOffice read from the workbook. The
        # covers and the report are pages of text, with no table heading to keep.
        titles = print_titles(recalculated).get(name)
        check(name in TEXT_SHEETS or
              (frozen is not None and titles is not None and int(frozen) == titles[1]),
              f"{label}/{name}: frozen rows {frozen}, print titles {titles}")
        for address, (formula, value, kind) in values.items():
            if formula is None:
                continue
            formulas += 1
            _, recalculated_value, _ = their_values.get(address, (None, None, None))
            _, shown_value, shown_kind = shown_values.get(address, (None, None, None))
            if kind == "str":
                check(recalculated_value == shown_value,
                      f"{label}/{name}!{address} ={formula}: {recalculated_value!r} shown {shown_value!r}")
                continue
            try:
                ok = close(float(recalculated_value), float(shown_value if shown_value else 0))
            except (TypeError, ValueError):
                ok = False
            check(ok, f"{label}/{name}!{address} ={formula}: LibreOffice {recalculated_value}, "
                      f"shown {shown_value}")
    check(formulas > 0, f"{label}: no formula was exported")
    return formulas


PROJECT_SHEETS = ("TMĐT", "Tổng hợp VL,NC,M", "Hạng mục chung", "Chi phí thiết bị", "DP trượt giá",
                  "DT gói thầu XD", "DT gói thầu TB", "TH giá dự thầu")
COST_SHEETS = ("THDT hạng mục", "Công trình", "Hao phí VT", "Đơn giá chi tiết", "Phụ lục vữa",
               "Vật liệu", "Nhân công", "Máy thi công", "Dự thầu")
# The project sheets and every cost sheet of every work item, whatever the documents tick.
COST_SHEET_IDS = ("--sheet", "tmdt", "th-vl-nc-m", "hang-muc-chung", "chi-phi-tb", "dp-truot-gia",
                  "goi-thau-xd", "goi-thau-tb", "th-gia-du-thau",
                  "thdt-hang-muc", "cong-trinh", "hao-phi-vt", "don-gia-chi-tiet", "phu-luc-vua",
                  "vat-lieu", "nhan-cong", "may-thi-cong", "du-thau")


def priced_sample(program, path):
    """The built-in sample with a price for every resource its norms consume, written to path."""
    document = json.loads(run(program, "mau"))
    codes = sorted({row["ma"] for item in document["hangMuc"] for row in item.get("dong", [])
                    if row.get("loai") == "congtac" and row.get("ma")})
    base = {"VL": 85000, "NC": 260000, "M": 1450000}
    prices = {}

    def add(resources):
        for resource in resources:
            code = resource.get("maVatTu")
            if code and code not in prices:
                prices[code] = str(base.get(resource.get("nhom"), 50000) + 137 * len(prices))
            add(resource.get("capPhoi", []))

    for code in codes:
        done = subprocess.run([program, "dinh-muc", code], capture_output=True, text=True)
        if done.returncode == 0:
            add(json.loads(done.stdout).get("haoPhi", []))
    check(len(prices) > 5, f"priced sample: only {len(prices)} resources found to price")
    document["gia"] = prices
    with open(path, "w", encoding="utf-8") as f:
        json.dump(document, f, ensure_ascii=False)


# Quantity x unit price pairs whose exact amount ends in ,5 while a binary product falls just below
# it (2,3 x 173 855 = 399 866,49999999994), found by an independent search; large and negative too.
AWKWARD = [("2,3", "173855"), ("580,3", "224375"), ("64,85", "1577490"), ("307,15", "680630"),
           ("2770,7", "356945"), ("1036,1", "878965"), ("9120,3", "709945"),
           ("8332,3", "1872885"), ("-2,3", "173855"), ("-64,85", "1577490"),
           ("0,0005", "1000"), ("1,0005", "1000"), ("12,3456", "7,5"), ("4,5", "0,1")]


def priced_estimate(program, path):
    """A priced copy of the sample that uses every way a price or amount is made: published and
    base prices, machine supplements, applied freight and carry, project and task coefficients,
    typed quantities, unit prices and amounts, a consumption override, cost rates with decimals,
    and a work item of awkward products."""
    priced_sample(program, path)
    with open(path, encoding="utf-8") as f:
        document = json.load(f)
    codes = sorted(document["gia"])
    machines = [c for c in codes if int(document["gia"][c]) >= 1450000]
    materials = [c for c in codes if int(document["gia"][c]) < 200000]
    document["giaThongBao"] = {c: str(int(document["gia"][c]) + 2345) for c in codes[::3]}
    document["buGiaMay"] = {c: "12.345" for c in machines[:3]}
    document["cuocOto"] = {"daAp": {c: "1234,5" for c in materials[:4]}}
    document["cuocBo"] = {"daAp": {c: "355" for c in materials[2:6]}}
    document["heSoDinhMuc"] = {"vl": "1,05", "nc": "1,125", "m": "0,95"}
    document["tyLeChiPhi"] = {"c": "6.5", "tt": "2.5", "tl": "5.5", "gtgt": "8", "lt": "1.1"}
    tasks = [row for item in document["hangMuc"] for row in item["dong"]
             if row.get("loai") == "congtac" and row.get("ma")]
    tasks[0]["heSo"] = {"vl": "1,15", "nc": "1,2", "m": "1,07"}
    tasks[1]["klNhap"] = "12,3457"
    tasks[2]["donGiaNhap"] = {"vl": "173855", "nc": "86.927,5"}
    tasks[3]["thanhTienNhap"] = {"m": "1.234.567"}
    tasks[4]["heSo"] = {"nc": "0,85"}
    norm = json.loads(run(program, "dinh-muc", tasks[5]["ma"]))
    tasks[5]["haoPhiSua"] = {norm["haoPhi"][0]["maVatTu"]: "0.0125"}
    # The investment total with a cost of every kind: by table, on the survey, on the consultancy
    # above, typed before and after tax, with limits and coefficients, on the total itself, and
    # both contingencies.
    document["tmdt"] = {
        "loai": "cong-nghiep", "cap": "II",
        "bat": ["khao-sat", "nv-khao-sat", "bc-kha-thi", "thiet-ke-kt", "thiet-ke-bvtc-3b",
                "tham-tra-bcktkt", "tham-tra-tk", "hsmt-xd", "giam-sat-tc", "giam-sat-ks", "tv-khac",
                "hsmt-tv", "bao-hiem", "tham-dinh-da", "kiem-toan", "tham-dinh-dt", "pccc",
                "tham-dinh-bcktkt", "dp-khoi-luong", "dp-truot-gia"],
        "tyLe": {"nv-khao-sat": "3", "bao-hiem": "0,08", "dp-khoi-luong": "5"},
        "heSo": {"tham-dinh-dt": "0,5"},
        "giaTri": {"khao-sat": "123.456.789", "tv-khac": "7.654.321"},
        "giaTriSau": {"hsmt-xd": "10.000.001"},
    }
    # Package contingencies at a rate with decimals and a typed escalation.
    document["goiThau"] = {"xd": {"tyLeKL": "4,375", "truotGia": "12.345.678"},
                           "tb": {"tyLeKL": "2,5"}}
    rows = [{"id": "awk0", "loai": "nhom", "ten": "Các tích khó làm tròn"}]
    for k, (quantity, price) in enumerate(AWKWARD):
        rows.append({"id": f"awk{k + 1}", "loai": "congtac", "ma": "AB.11112",
                     "ten": f"Công tác {k + 1}", "klNhap": quantity,
                     "donGiaNhap": {"vl": price, "nc": price, "m": price}})
    rows.append({"id": "awkt", "loai": "tongnhom", "ten": "TỔNG ĐẦU MỤC", "dauMuc": "awk0"})
    document["hangMuc"].append({"id": "awkward", "ten": "Tích khó tròn", "dong": rows})
    with open(path, "w", encoding="utf-8") as f:
        json.dump(document, f, ensure_ascii=False)


# Every sheet of the dossier at once, as "every sheet" in the export dialog writes it: the
# opening pages, the project and bid sheets, the transport, wage and machine sheets and every work
# item's sheets, with their links to one another.
ALL_SHEET_IDS = ("--sheet", "bia-ngoai", "bia-trong", "thuyet-minh") + COST_SHEET_IDS[1:] + (
    "cuoc-oto", "cuoc-bo", "boc-xep", "vl-len-cao", "luong-nc", "tinh-gia-ca-may", "nhien-lieu")
TEXT_SHEETS = ("Bìa ngoài", "Bìa trong", "Thuyết minh")
# Sheets exported without the sheets they read: what they read from a sheet not written is a
# number, never a reference to a missing sheet.
PART_SHEET_IDS = {"tong-muc": ("--sheet", "tmdt"), "vat-tu": ("--sheet", "vat-lieu", "th-vl-nc-m"),
                  "du-thau": ("--sheet", "du-thau", "th-gia-du-thau"),
                  "ca-may": ("--sheet", "may-thi-cong", "nhien-lieu")}


def references_written(label, linked):
    """Every sheet a formula names is a sheet of the workbook."""
    mine = cells(linked)
    for name, (values, _, _) in mine.items():
        for address, (formula, _, _) in values.items():
            if not formula:
                continue
            quoted = [n.replace("''", "'") for n in re.findall(r"'((?:[^']|'')+)'!", formula)]
            unquoted = re.sub(r"'(?:[^']|'')+'!", "", formula)
            bare = re.findall(r"(?<![\w'])([^\W\d][\w.]*)!", unquoted)
            for sheet in quoted + bare:
                check(sheet in mine, f"{label}/{name}!{address} ={formula}: no sheet {sheet!r}")
            check("#REF" not in formula, f"{label}/{name}!{address} ={formula}")


# The machine shift price sheet with the fuel summary it reads and the machine summaries that read
# its applied prices.
MACHINE_SHEET_IDS = ("--sheet", "tinh-gia-ca-may", "nhien-lieu", "th-vl-nc-m", "may-thi-cong")


def machine_estimate(program, path):
    """The sample with diesel typed (base price 18 000), one machine's inputs corrected by hand and
    a crew of two, the machine shift prices applied as the sheet's button applies them."""
    document = json.loads(run(program, "mau"))
    document["caMay"] = {"giaNL": {"diezel": "20.500"}, "giaGocNL": {"diezel": "18000"},
                         "sua": {"M101.0101": {"nguyenGia": "812.345.678", "heSoNLP": "1,035"},
                                 "M104.0101": {"nhanCong": "1 nhân công vận hành + 1 lái xe",
                                               "soCaNam": "237"}}}
    source = path + ".nhap.json"
    with open(source, "w", encoding="utf-8") as f:
        json.dump(document, f, ensure_ascii=False)
    run(program, "ap-dung", "gia-ca-may", source, "-o", path)


def machine_sheets(label, linked):
    """The shift prices are formulas over the inputs, the fuel costs read the fuel summary's
    prices and the machine summaries read the applied shift prices."""
    mine = cells(linked)
    machines = mine.get("Tính giá ca máy", ({},))[0]
    formulas = [f for f, _, _ in machines.values() if f]
    check(sum(1 for f in formulas if f.startswith("ROUND(")) >= 10,
          f"{label}: shift prices are not formulas: {formulas[:6]}")
    check(any("Tổng hợp nhiên liệu" in f for f in formulas),
          f"{label}: no fuel cost reads the fuel summary: {formulas[:6]}")
    check(any("%*(1-" in f for f in formulas), f"{label}: no depreciation formula")
    fuel = [f for f, _, _ in mine.get("Tổng hợp nhiên liệu", ({},))[0].values() if f]
    check(any(f.startswith("SUM(") for f in fuel), f"{label}: no fuel total: {fuel}")
    summaries = [f for name, (values, _, _) in mine.items()
                 if name.startswith(("Máy thi công", "Tổng hợp VL,NC,M"))
                 for f, _, _ in values.values() if f]
    check(any("Tính giá ca máy" in f for f in summaries),
          f"{label}: no resource summary reads an applied shift price")


def exact_formulas(label, linked, recalculated):
    """Every formula cell recalculated by LibreOffice equals the program's exact value (the cached
    value of the linked export) to the 15 significant digits a spreadsheet number carries."""
    mine, theirs = cells(linked), cells(recalculated)

    def fifteen(text):
        value = decimal.Decimal(text)
        if value == 0:
            return decimal.Decimal(0)
        return value.quantize(decimal.Decimal(1).scaleb(value.adjusted() - 14),
                              rounding=decimal.ROUND_HALF_EVEN)

    checked = 0
    for name, (values, _, _) in mine.items():
        their_values = theirs.get(name, ({},))[0]
        for address, (formula, value, kind) in values.items():
            if formula is None or kind == "str":
                continue
            checked += 1
            theirs_value = their_values.get(address, (None, None, None))[1]
            try:
                ok = fifteen(theirs_value) == fifteen(value)
                # A quotient without an end (a shift's share of a yearly cost) has no 15-digit
                # form: a binary number may fall on either side of its 15th digit's half, so
                # there one unit of that digit is all the spreadsheet can keep.
                if not ok and len(decimal.Decimal(value).as_tuple().digits) > 15:
                    exact = fifteen(value)
                    ok = abs(fifteen(theirs_value) - exact) <= decimal.Decimal(1).scaleb(
                        exact.adjusted() - 14)
            except (TypeError, decimal.InvalidOperation):
                ok = False
            check(ok, f"{label}/{name}!{address} ={formula}: LibreOffice {theirs_value}, "
                      f"program {value}")
    return checked


def retyped_quantities(linked, path):
    """The awkward products' workbook with each quantity retyped, as a user would, to a 4-decimal
    value whose product with its price lies just below a half (x,45 to x,5). Returns
    {address: exact amount} of the amount cells, worked out here with Python's decimals."""
    awkward = "Công trình - Tích khó tròn"
    part = dict(sheets_of(linked))[awkward]
    values = cells(linked)[awkward][0]
    with zipfile.ZipFile(linked) as z:
        parts = {name: z.read(name) for name in z.namelist()}
    xml = parts[part].decode()
    expected = {}
    for address, (formula, _, _) in values.items():
        found = re.fullmatch(r"ROUND\(ROUND\(L(\d+)\*([MNO])\1,\d+\),0\)", formula or "")
        if not found:
            continue
        row = found[1]
        quantity = decimal.Decimal(values[f"L{row}"][1])
        price = decimal.Decimal(values[f"{found[2]}{row}"][1])
        for step in range(1, 20000):
            retyped = (quantity + decimal.Decimal(step).scaleb(-4)).quantize(
                decimal.Decimal("0.0001"))
            fraction = abs(retyped * price) % 1
            if decimal.Decimal("0.45") <= fraction < decimal.Decimal("0.5"):
                break
        else:
            continue
        if found[2] == "M":
            xml = re.sub(rf'(<c r="L{row}"[^>]*><v>)[^<]*(</v>)', rf"\g<1>{retyped}\g<2>", xml)
        expected[address] = (row, found[2])
    # One quantity per row serves its three amounts.
    chosen = {}
    for row in {r for r, _ in expected.values()}:
        chosen[row] = decimal.Decimal(re.search(rf'<c r="L{row}"[^>]*><v>([^<]*)</v>', xml)[1])
    amounts = {}
    for address, (row, column) in expected.items():
        price = decimal.Decimal(values[f"{column}{row}"][1])
        amounts[address] = (chosen[row] * price).quantize(decimal.Decimal(1),
                                                          rounding=decimal.ROUND_HALF_UP)
    parts[part] = xml.encode()
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in parts.items():
            z.writestr(name, data)
    return amounts


def cost_sheets(label, linked, plain, priced):
    """Every work item's sheets, in export order, the links between them and, when the estimate
    is priced, the summary's amounts."""
    mine, shown = cells(linked), cells(plain)
    names = list(mine)
    check(names[:len(PROJECT_SHEETS)] == list(PROJECT_SHEETS),
          f"{label}: project sheets not first, in export order: {names}")
    names = names[len(PROJECT_SHEETS):]
    check(len(names) % len(COST_SHEETS) == 0 and
          all(name.startswith(COST_SHEETS[k % len(COST_SHEETS)]) for k, name in enumerate(names)),
          f"{label}: sheets not in export order: {names}")

    def formulas_of(prefix):
        return [f for name, (values, _, _) in mine.items() if name.startswith(prefix)
                for f, _, _ in values.values() if f]

    check(any("Đơn giá chi tiết" in f for f in formulas_of("Công trình")),
          f"{label}: no worksheet unit cost refers to the unit price sheet")
    check(any("Công trình" in f for f in formulas_of("THDT hạng mục")),
          f"{label}: no summary line refers to the worksheet")
    # The resource summaries sum the consumption sheet, the unit prices read their current
    # prices, and the project summary sums the work items' quantities.
    check(any("SUMIF(" in f and "Hao phí VT" in f for f in formulas_of("Vật liệu")),
          f"{label}: no material quantity sums the consumption sheet")
    check(any("Vật liệu" in f for f in formulas_of("Đơn giá chi tiết")),
          f"{label}: no unit price reads the material summary")
    check(any("Vật liệu" in f for f in formulas_of("Tổng hợp VL,NC,M")),
          f"{label}: no project resource quantity sums the material summaries")
    # The sample carries equipment and a price escalation schedule: their sheets keep their sums,
    # chain indices, factors and yearly sums as formulas.
    equipment = formulas_of("Chi phí thiết bị")
    check(any(f.startswith("ROUND(") and "%" in f for f in equipment),
          f"{label}: no equipment VAT formula: {equipment[:5]}")
    escalation = formulas_of("DP trượt giá")
    for piece in ("SUM(", ")^2", ")/3"):
        check(any(piece in f for f in escalation),
              f"{label}: no escalation formula with {piece!r}: {escalation[:8]}")
    # The investment total links the work items' summaries, the equipment and, where it is chosen
    # (the full estimate), the escalation.
    total = formulas_of("TMĐT")
    for piece in ("Chi phí thiết bị", "THDT hạng mục") + (("DP trượt giá",) if label == "du" else ()):
        check(any(piece in f for f in total), f"{label}: no investment total formula refers to "
                                              f"{piece!r}: {total[:8]}")
    # The bid prices read the worksheet's quantities and the unit price analysis; the bid summary
    # reads each item's bid total; the packages read the item summaries and the equipment sheet.
    bids = formulas_of("Dự thầu")
    for piece in ("Công trình", "Đơn giá chi tiết", "SUM("):
        check(any(piece in f for f in bids), f"{label}: no bid price formula with {piece!r}: "
                                             f"{bids[:6]}")
    check(any("Dự thầu" in f for f in formulas_of("TH giá dự thầu")),
          f"{label}: no bid summary line refers to a bid price sheet")
    check(any("THDT hạng mục" in f for f in formulas_of("DT gói thầu XD")),
          f"{label}: no construction package line refers to an item summary")
    check(any("Chi phí thiết bị" in f for f in formulas_of("DT gói thầu TB")),
          f"{label}: no supply package line refers to the equipment sheet")
    if priced:
        check(any("THDT hạng mục" in f for f in formulas_of("Hạng mục chung")),
              f"{label}: no general item refers to a work item's summary")
    for name, (values, _, _) in shown.items():
        if not priced or not name.startswith("THDT hạng mục"):
            continue
        texts = [v for _, v, _ in values.values() if v]
        check(any("Bằng chữ" in t and len(t) > len("Bằng chữ: ") + 5 for t in texts),
              f"{label}/{name}: no amount in words")
        amounts = [float(v) for _, v, kind in values.values() if kind == "n" and v]
        check(any(a > 1000 for a in amounts), f"{label}/{name}: no non-zero amount")


def no_formulas(label, path):
    with zipfile.ZipFile(path) as z:
        for name in z.namelist():
            if name.startswith("xl/worksheets/sheet"):
                check(b"<f>" not in z.read(name), f"{label}: {name} holds a formula")


def container(label, path):
    with zipfile.ZipFile(path) as z:
        check(z.testzip() is None, f"{label}: zipfile finds a bad CRC")
        for info in z.infolist():
            check(info.compress_type == zipfile.ZIP_DEFLATED, f"{label}: {info.filename} stored")
            check(info.date_time[:3] == (2026, 1, 1), f"{label}: {info.filename} date {info.date_time}")
    if shutil.which("unzip"):
        done = subprocess.run(["unzip", "-t", path], capture_output=True, text=True)
        check(done.returncode == 0, f"{label}: unzip -t: {done.stdout[-300:]}")


def pdf_pages(path):
    """The text of each page of a PDF file."""
    text = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True,
                          text=True).stdout
    return text.rstrip("\f").split("\f")


def prints_like_the_pdf(program, soffice, profile, work):
    """A workbook printed by LibreOffice has the pages of the program's PDF: the same count, and
    the item summary's total on the page of its signatures."""
    if shutil.which("pdftotext") is None:
        return
    source = os.path.join(work, "trang.dutoan.json")
    with open(source, "w", encoding="utf-8") as f:
        f.write(run(program, "mau"))
    with open(source, encoding="utf-8") as f:
        item = json.load(f)["hangMuc"][0]["id"]
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    books = []
    for sheet in ("cong-trinh", "hao-phi-vt", "thdt-hang-muc"):
        book = os.path.join(work, f"trang-{sheet}.xlsx")
        pdf = os.path.join(work, f"trang-{sheet}.pdf")
        run(program, "xuat-excel", source, "-o", book, "--sheet", f"{sheet}:{item}")
        done = subprocess.run([program, "xuat-pdf", source, "-o", pdf, "--sheet",
                               f"{sheet}:{item}"], capture_output=True, text=True, env=env)
        check(done.returncode == 0, f"xuat-pdf {sheet}: {done.stderr}")
        books.append((sheet, book, pdf))
    out = os.path.join(work, "printed")
    convert(soffice, profile, "pdf", out, [b for _, b, _ in books])
    for sheet, book, pdf in books:
        printed = os.path.join(out, os.path.basename(book)[:-5] + ".pdf")
        if not os.path.exists(printed):
            failures.append(f"{sheet}: LibreOffice did not print the workbook")
            continue
        theirs, mine = pdf_pages(printed), pdf_pages(pdf)
        check(len(mine) > 1 and len(theirs) == len(mine),
              f"{sheet}: LibreOffice prints {len(theirs)} pages, the program {len(mine)}")
        if sheet == "thdt-hang-muc":
            for label, pages in (("LibreOffice", theirs), ("program", mine)):
                check("Tổng cộng" in pages[-1] and "NGƯỜI LẬP" in pages[-1],
                      f"{label}: the summary's total is not with its signatures: {pages[-1]!r}")
        print(f"{sheet}: {len(mine)} pages, {len(theirs)} printed from the workbook")


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    program = sys.argv[1]
    rows = int(sys.argv[2]) if len(sys.argv) == 3 else 400
    soffice = find_soffice()
    if soffice is None:
        print("SKIPPED: LibreOffice (soffice) is not installed; the recalculation check needs it")
        return 77
    with tempfile.TemporaryDirectory(prefix="velor-xlsx-") as work:
        generated = os.path.join(work, f"large-{rows}.dutoan.json")
        run(sys.executable, os.path.join(ROOT, "bench", "make-large-document"),
            "--norms", os.path.join(ROOT, "data", "du-lieu", "tt38-chot", "tt38-dinh-muc.json"),
            "--out", work, "--rows", str(rows))
        with open(generated, encoding="utf-8") as f:
            document = json.load(f)
        item = document["hangMuc"][0]["id"]
        document["chuKy"] = {f"cong-trinh:{item}": {"khoi": [
            {"id": "k1", "x": 0, "rong": 0.5, "y": 26, "cao": 78,
             "chucDanh": "NGƯỜI LẬP", "ten": "Nguyễn Văn An"},
            {"id": "k2", "x": 0.5, "rong": 0.5, "y": 0, "cao": 78,
             "chucDanh": "CHỦ TRÌ", "ten": "Trần Bình", "ngay": True}]}}
        with open(generated, "w", encoding="utf-8") as f:
            json.dump(document, f, ensure_ascii=False)
        priced = os.path.join(work, "mau-co-gia.dutoan.json")
        priced_sample(program, priced)
        full = os.path.join(work, "du-toan-co-gia.dutoan.json")
        priced_estimate(program, full)
        machines = os.path.join(work, "ca-may.dutoan.json")
        machine_estimate(program, machines)
        books = {"mau": [], "gia": [priced], "lon": [generated], "du": [full],
                 "may": [machines], "tat-ca": [full], "tat-ca-lon": [generated]}
        sheet_ids = {"may": MACHINE_SHEET_IDS, "tat-ca": ALL_SHEET_IDS,
                     "tat-ca-lon": ALL_SHEET_IDS}
        for part, ids in PART_SHEET_IDS.items():
            books[part] = [full]
            sheet_ids[part] = ids
        linked_paths = []
        for label, source in books.items():
            linked = os.path.join(work, f"{label}.xlsx")
            plain = os.path.join(work, f"{label}-so-chet.xlsx")
            ids = sheet_ids.get(label, COST_SHEET_IDS)
            message = run(program, "xuat-excel", *source, "-o", linked, *ids)
            check(message.startswith("Đã lưu "), f"{label}: result text {message!r}")
            check("ô giữ công thức." in message, f"{label}: no formula counted: {message!r}")
            plain_message = run(program, "xuat-excel", *source, "-o", plain, "--so-chet",
                                *ids)
            check("ô giữ công thức" not in plain_message, f"{label}: plain export counted formulas")
            check(not os.path.exists(linked + ".tam") and
                  not os.path.exists(os.path.splitext(linked)[0] + ".xlsx.tam"),
                  f"{label}: scratch file left behind")
            no_formulas(label, plain)
            container(label, linked)
            container(label + " so-chet", plain)
            linked_paths.append((label, linked, plain))

        profile = private_profile(work)
        out = os.path.join(work, "recalculated")
        retyped = os.path.join(work, "go-lai.xlsx")
        retyped_amounts = retyped_quantities(dict((l, p) for l, p, _ in linked_paths)["du"],
                                             retyped)
        convert(soffice, profile, "xlsx", out, [path for _, path, _ in linked_paths] + [retyped])
        # Quantities retyped in the workbook with 4 decimals still give exact amounts.
        check(len(retyped_amounts) >= 3 * 8, f"retyped: only {len(retyped_amounts)} amounts")
        got = cells(os.path.join(out, "go-lai.xlsx"))["Công trình - Tích khó tròn"][0]
        for address, amount in sorted(retyped_amounts.items()):
            value = got.get(address, (None, None, None))[1]
            check(value is not None and decimal.Decimal(value) == amount,
                  f"retyped {address} ={got.get(address, (None,))[0]}: LibreOffice {value}, "
                  f"exact {amount}")
        prints_like_the_pdf(program, soffice, profile, work)
        for label, linked, plain in linked_paths:
            recalculated = os.path.join(out, os.path.basename(linked))
            if not os.path.exists(recalculated):
                failures.append(f"{label}: LibreOffice did not load the workbook")
                continue
            count = compare(label, linked, plain, recalculated)
            references_written(label, linked)
            exact = exact_formulas(label, linked, recalculated)
            if label in ("mau", "gia"):
                cost_sheets(label, linked, plain, priced=label == "gia")
            if label == "may":
                machine_sheets(label, linked)
            if label == "lon":
                texts = drawing_texts(recalculated)
                for wanted in ("NGƯỜI LẬP", "Nguyễn Văn An", "CHỦ TRÌ", "Trần Bình"):
                    check(wanted in texts, f"{label}: signature text {wanted!r} lost: {texts!r}")
            if label == "du":
                fee_comments(label, linked, recalculated)
                awkward = cells(linked).get("Công trình - Tích khó tròn", ({},))[0]
                check(sum(1 for f, _, _ in awkward.values() if f) >= 3 * len(AWKWARD),
                      f"{label}: the awkward products are not all formulas")
            print(f"{label}: {count} formula cells recalculated by LibreOffice, {exact} exactly")

    for failure in failures[:40]:
        print("FAIL:", failure)
    if failures:
        print(f"{len(failures)} failures")
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

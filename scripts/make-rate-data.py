#!/usr/bin/env python3
"""Writes the rate tables of the investment total: the percentage tables by kind of works and scale,
the design tables by level, the fee tables, the settlement tables and the drawings shares.

    scripts/make-rate-data.py [DATA_FOLDER]

DATA_FOLDER defaults to data/du-lieu of this checkout; the files go to its ty-le-tt38/ folder: the
tables (ty-le-tt38.json, "ty-le-tt38/1") and their seal (ban-chot.json, the SHA-256 of the tables).
The output is the same bytes on every run.

The rows of the "dan-dung" kind, the rows shared by all kinds, "Bảng 2.7", the fee rows of TT28,
the "dan-dung" rows of TT27, the three PCCC rows and the settlement rows are the published figures.
Every other row is sample data derived from a published row of the same table by a fixed factor per
kind, so that the program can be tried on every kind; each such row is named in the table's `mau`
list, and replacing it by the official row needs no change of the program.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from data_files import write_sealed  # noqa: E402
from decimal import ROUND_HALF_UP, Decimal

KINDS = ["dan-dung", "cong-nghiep", "giao-thong", "nong-nghiep", "ha-tang-ky-thuat"]
LEVELS = ["dac-biet", "I", "II", "III", "IV"]

# Sample rows: the published "dan-dung" row times these factors, to 3 significant decimals.
SAMPLE_FACTOR = {"cong-nghiep": "1.08", "giao-thong": "0.93", "nong-nghiep": "0.96", "ha-tang-ky-thuat": "0.9"}

SAMPLE_NOTE = ("Các dòng ghi trong `mau` là dữ liệu mẫu do nhóm phát triển chương trình tự soạn (suy từ dòng "
               "công trình dân dụng của cùng bảng) để chạy thử; thay bằng số của văn bản khi có, không cần "
               "sửa chương trình. Các dòng khác chép đúng văn bản.")


def pts(text):
    return [p.strip() for p in text.split(";")]


def canon(text):
    """A number as the tables print it ("2,61") in canonical form ("2.61")."""
    return text.strip().replace(",", ".")


def row(text):
    return [canon(v) for v in text.split(";")]


def scaled(values, factor, places=3):
    out = []
    for v in values:
        if v is None:
            out.append(None)
            continue
        d = Decimal(v)
        q = Decimal(1).scaleb(-max(places, -d.as_tuple().exponent))
        out.append(format((d * Decimal(factor)).quantize(q, rounding=ROUND_HALF_UP).normalize(), "f"))
    return out


# key, table, points, "dan-dung" row, per kind (False: one row for all kinds)
RATE_TABLES = [
    ("qlda", "Bảng 1.1", "10; 20; 50; 100; 200; 500; 1000; 2000; 5000; 10000; 20000; 30000",
     "3,446; 2,923; 2,61; 2,017; 1,886; 1,514; 1,239; 0,958; 0,711; 0,51; 0,381; 0,305", True),
    ("de-xuat-cttd", "Bảng 2.1", "15; 50; 100; 500; 800; 1000; 1500; 2300; 3000; 4000; 4600",
     "0,301; 0,169; 0,108; 0,045; 0,041; 0,039; 0,036; 0,032; 0,029; 0,024; 0,021", True),
    ("bc-tien-kha-thi", "Bảng 2.2", "15; 20; 50; 100; 200; 500; 1000; 2000; 5000; 10000; 20000; 30000",
     "0,668; 0,503; 0,376; 0,24; 0,161; 0,1; 0,086; 0,073; 0,05; 0,04; 0,026; 0,022", True),
    ("bc-kha-thi", "Bảng 2.3", "15; 20; 50; 100; 200; 500; 1000; 2000; 5000; 10000; 20000; 30000",
     "1,114; 0,914; 0,751; 0,534; 0,402; 0,287; 0,246; 0,209; 0,167; 0,134; 0,102; 0,086", True),
    ("bcktkt-2.4", "Bảng 2.4", "1; 3; 7; 15; 20; 40", "6,5; 4,7; 4,2; 3,6; 2,9; 2,4", True),
    ("bcktkt-2.5", "Bảng 2.5", "1; 3; 5; 10; 20; 50; 100; 150; 200; 240",
     "5,31; 3,96; 3,87; 3,41; 2,7; 1,98; 1,8; 1,73; 1,65; 1,62", True),
    ("bcktkt-2.6", "Bảng 2.6", "1; 3; 5; 10; 20; 50; 100; 150; 200; 240",
     "2,82; 1,92; 1,9; 1,72; 1,66; 1,09; 0,99; 0,95; 0,87; 0,86", False),
    ("tham-tra-tkt", "Bảng 2.17", "15; 20; 50; 100; 200; 500; 1000; 2000; 5000; 10000; 20000; 30000",
     "0,071; 0,059; 0,048; 0,034; 0,025; 0,016; 0,014; 0,012; 0,009; 0,007; 0,005; 0,004", True),
    ("tham-tra-kt", "Bảng 2.18", "15; 20; 50; 100; 200; 500; 1000; 2000; 5000; 10000; 20000; 30000",
     "0,204; 0,168; 0,138; 0,097; 0,07; 0,046; 0,041; 0,034; 0,026; 0,019; 0,015; 0,012", True),
    ("tham-tra-tk", "Bảng 2.19", "10; 20; 50; 100; 200; 500; 1000; 2000; 5000; 8000; 10000",
     "0,258; 0,223; 0,172; 0,143; 0,108; 0,083; 0,068; 0,044; 0,033; 0,028; 0,026", True),
    ("tham-tra-dt", "Bảng 2.20", "10; 20; 50; 100; 200; 500; 1000; 2000; 5000; 8000; 10000",
     "0,25; 0,219; 0,166; 0,14; 0,105; 0,077; 0,064; 0,043; 0,032; 0,027; 0,025", True),
    ("hsmt-tv", "Bảng 2.21", "1; 3; 5; 10; 20; 50; 100", "0,816; 0,583; 0,505; 0,389; 0,311; 0,176; 0,114", False),
    ("hsmt-xd", "Bảng 2.22", "10; 20; 50; 100; 200; 500; 1000; 2000",
     "0,432; 0,346; 0,195; 0,127; 0,078; 0,057; 0,04; 0,032", True),
    ("hsmt-tb", "Bảng 2.23", "10; 20; 50; 100; 200; 500; 1000; 2000",
     "0,367; 0,346; 0,181; 0,113; 0,102; 0,081; 0,055; 0,043", True),
    ("giam-sat-tc", "Bảng 2.24", "10; 20; 50; 100; 200; 500; 1000; 2000; 5000; 8000; 10000",
     "3,285; 2,853; 2,435; 1,845; 1,546; 1,188; 0,797; 0,694; 0,62; 0,53; 0,478", True),
    ("giam-sat-tb", "Bảng 2.25", "10; 20; 50; 100; 200; 500; 1000; 2000; 5000; 8000; 10000",
     "0,844; 0,715; 0,596; 0,394; 0,305; 0,261; 0,176; 0,153; 0,132; 0,112; 0,11", True),
    ("giam-sat-ks", "Bảng 2.26", "1; 5; 10; 20; 50", "4,072; 3,541; 3,079; 2,707; 2,381", False),
]

DESIGN_POINTS = "10; 20; 50; 100; 200; 500; 1000; 2000; 5000; 8000; 10000"
# "Bảng 2.7": per scale point the cells of the five levels ("" where the level does not exist).
TABLE_2_7 = [
    "3,22; 2,93; 2,67; 2,36; 2,07",
    "2,81; 2,55; 2,33; 2,07; 1,81",
    "2,36; 2,14; 1,96; 1,74; 1,48",
    "2,15; 1,94; 1,77; 1,57; 1,3",
    "1,96; 1,78; 1,62; 1,43; 1,06",
    "1,65; 1,5; 1,37; 1,21; 0,89",
    "1,36; 1,22; 1,11; 0,98; ",
    "1,16; 1,05; 0,94; 0,83; ",
    "0,89; 0,8; 0,73; 0,64; ",
    "0,68; 0,61; 0,55; 0,48; ",
    "0,61; 0,55; 0,5; 0,44; ",
]
DESIGN_TABLES = {  # kind -> (technical design, drawings without technical design)
    "dan-dung": ("Bảng 2.7", "Bảng 2.8"),
    "cong-nghiep": ("Bảng 2.9", "Bảng 2.10"),
    "giao-thong": ("Bảng 2.11", "Bảng 2.12"),
    "nong-nghiep": ("Bảng 2.13", "Bảng 2.14"),
    "ha-tang-ky-thuat": ("Bảng 2.15", "Bảng 2.16"),
}
# Sample drawings tables: the technical design of the kind times this factor.
SAMPLE_DRAWINGS_FACTOR = "1.1"
PHAN_BVTC = {"dan-dung": "0.55", "cong-nghiep": "0.6", "giao-thong": "0.55", "nong-nghiep": "0.55",
             "ha-tang-ky-thuat": "0.55"}

TT27_POINTS = "15; 50; 100; 200; 500; 1000; 2000; 5000; 8000"
FEE_TABLES = [
    # key, name, basis, points, rows {row: text}, per kind (kind -> row), sample kinds
    ("tt28", "Phí thẩm định dự án", "Thông tư 28/2023/TT-BTC, Biểu mức thu phí",
     "15; 25; 50; 100; 200; 500; 1000; 2000; 5000; 10000",
     {"*": "0,019; 0,017; 0,015; 0,0125; 0,01; 0,0075; 0,0047; 0,0025; 0,002; 0,001"}, None),
    ("tt27-tk", "Phí thẩm định thiết kế", "Thông tư 27/2023/TT-BTC, Biểu mức thu phí thẩm định thiết kế",
     TT27_POINTS, {"dan-dung": "0,165; 0,11; 0,085; 0,065; 0,05; 0,041; 0,029; 0,022; 0,019"}, "kind"),
    ("tt27-dt", "Phí thẩm định dự toán", "Thông tư 27/2023/TT-BTC, Biểu mức thu phí thẩm định dự toán",
     TT27_POINTS, {"dan-dung": "0,16; 0,106; 0,083; 0,062; 0,046; 0,038; 0,028; 0,021; 0,018"}, "kind"),
    ("pccc", "Phí thẩm định thiết kế PCCC", "Thông tư 70/2025/TT-BTC, Biểu tỷ lệ tính phí",
     "15; 100; 500; 1000; 5000; 10000",
     {"dan-dung": "0,00484; 0,00262; 0,00146; 0,00097; 0,00054; 0,00036",
      "ha-tang": "0,00336; 0,00182; 0,00101; 0,00068; 0,00038; 0,00025",
      "khac": "0,00444; 0,0024; 0,00134; 0,00089; 0,0005; 0,00033"},
     {"dan-dung": "dan-dung", "cong-nghiep": "dan-dung", "giao-thong": "ha-tang", "ha-tang-ky-thuat": "ha-tang",
      "nong-nghiep": "khac"}),
]

SETTLEMENT_POINTS = "5; 10; 50; 100; 500; 1000; 10000"
SETTLEMENT_TABLES = [
    ("kiem-toan", "0,96; 0,645; 0,45; 0,345; 0,195; 0,129; 0,069", "1000000"),
    ("tham-tra-qt", "0,57; 0,39; 0,285; 0,225; 0,135; 0,09; 0,048", "500000"),
]


def rate_tables():
    out = {}
    for key, name, points, given, per_kind in RATE_TABLES:
        base = row(given)
        if per_kind:
            rows = {"dan-dung": base}
            for kind in KINDS[1:]:
                rows[kind] = scaled(base, SAMPLE_FACTOR[kind])
            out[key] = {"bang": name, "moc": [canon(p) for p in pts(points)], "dong": rows, "mau": KINDS[1:]}
        else:
            out[key] = {"bang": name, "moc": [canon(p) for p in pts(points)], "dong": {"*": base}, "mau": []}
    return out


def design_tables():
    technical = [[canon(c) if c.strip() else None for c in line.split(";")] for line in TABLE_2_7]
    out = {}
    for kind in KINDS:
        kt_name, bvtc_name = DESIGN_TABLES[kind]
        if kind == "dan-dung":
            kt = technical
        else:
            kt = [scaled(cells, SAMPLE_FACTOR[kind], 2) for cells in technical]
        bvtc = [scaled(cells, SAMPLE_DRAWINGS_FACTOR, 2) for cells in kt]
        out[kind] = {
            "kt": {"bang": kt_name, "o": kt, "mau": kind != "dan-dung"},
            "bvtc": {"bang": bvtc_name, "o": bvtc, "mau": True},
        }
    return {"moc": [canon(p) for p in pts(DESIGN_POINTS)], "cap": LEVELS, "theoLoai": out, "phanBvtc": PHAN_BVTC}


def fee_tables():
    out = {}
    for key, name, basis, points, rows, kinds in FEE_TABLES:
        table = {"ten": name, "canCu": basis, "moc": [canon(p) for p in pts(points)],
                 "dong": {k: row(v) for k, v in rows.items()}, "mau": []}
        if kinds == "kind":
            for kind in KINDS[1:]:
                table["dong"][kind] = scaled(row(rows["dan-dung"]), SAMPLE_FACTOR[kind], 3)
            table["mau"] = KINDS[1:]
        elif kinds is not None:
            table["theoLoai"] = kinds
        table["toiThieu"] = "500000"
        table["toiDa"] = "150000000"
        out[key] = table
    return out


def settlement_tables():
    return {key: {"moc": [canon(p) for p in pts(SETTLEMENT_POINTS)], "dong": {"*": row(values)}, "toiThieu": minimum,
                  "canCu": "Nghị định 193/2026/NĐ-CP, Điều 20", "mau": []}
            for key, values, minimum in SETTLEMENT_TABLES}


def tables():
    return {
        "dinhDang": "ty-le-tt38/1",
        "ghiChu": SAMPLE_NOTE,
        "donVi": "Tỷ lệ tính bằng %; mốc quy mô tính bằng tỷ đồng.",
        "bangTyLe": rate_tables(),
        "bangThietKe": design_tables(),
        "bangPhi": fee_tables(),
        "bangQuyetToan": settlement_tables(),
    }


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                               "data", "du-lieu")
    folder = os.path.join(root, "ty-le-tt38")
    write_sealed(folder, "ty-le-tt38.json", tables(), "ty-le-tt38/1", SAMPLE_NOTE)


if __name__ == "__main__":
    main()

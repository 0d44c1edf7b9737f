"""The built-in sample project: a two-storey classroom block of a primary school, with sample
equipment and price escalation data.

Measurement texts are written as a user types them (comma decimals, "x" for multiplication,
a label before ":" and the result after "="), and each line's `kl` is the value of its formula.
"""

import hashlib
import json
import os
import re
from decimal import Decimal, ROUND_HALF_UP, localcontext

from .resources import VAT_TU

NAME = "Trường Tiểu học xã Tân Hòa - Nhà lớp học 2 tầng 6 phòng"
# The site lies in a commune of the carried commune list, so the location picker and the wage
# region follow from the address.
SITE = "Thôn Tân Hòa, xã Hà Trung, tỉnh Thanh Hóa"
SITE_COMMUNE = "Hà Trung"
WAGE_PROVINCE = "thanh-hoa"

# Who prepared the dossier and for whom (sample names), so the covers, the note and the signature
# blocks show filled-in information.
INFO = {
    "chuDauTu": "Ủy ban nhân dân xã Hà Trung",
    "donViTuVan": "Công ty Cổ phần Tư vấn Xây dựng Sông Mã (đơn vị mẫu)",
    "diaChiTuVan": "Số 12 đường Lê Lai, phường Hạc Thành, tỉnh Thanh Hóa",
    "dienThoaiTuVan": "0237 3850 123",
    "giamDocTuVan": "Lê Văn Thành",
    "chuTri": "Trần Thị Hương",
    "kySuLap": "Nguyễn Văn Minh",
    "ngayLap": "Thanh Hóa, ngày 20 tháng 07 năm 2026",
}
# The works' level and the appraisal and design texts as the total investment sheet's dialogs
# write them for a small public school building (an economic-technical report, one design step).
INVESTMENT = {
    "cap": "III",
    "capCongTrinh": "Cấp III",
    "loaiThietKe": "Thiết kế 1 bước (thiết kế bản vẽ thi công)",
    "cachThamDinh": "Người quyết định đầu tư thẩm định Báo cáo kinh tế - kỹ thuật",
    # The default costs and both contingencies, in catalogue order: the escalation sheet's
    # contingency is then part of the investment total.
    "bat": ["bcktkt-2.5", "tham-tra-bcktkt", "giam-sat-tc", "dp-khoi-luong", "dp-truot-gia"],
    # The volume contingency has no rate table: 5 % as typed by the estimator.
    "tyLe": {"dp-khoi-luong": "5"},
}

# work item -> groups -> tasks: (code, measurement lines [(label, formula)], typed quantity or None)
ITEMS = [
    ("NHÀ LỚP HỌC 2 TẦNG 6 PHÒNG", [
        ("PHẦN MÓNG", [
            ("AB.25113", [("Đào móng bằng máy, trục A-C", "36,6x3,2x1,6/100"),
                          ("Đào móng hành lang, trục C-D", "36,6x1,4x1,2/100")], None),
            ("AB.11112", [("Đào sửa hố móng thủ công, 10%", "(36,6x3,2x1,6+36,6x1,4x1,2)x0,1")], None),
            ("AF.11112", [("Lót móng M1", "2,2x1,4x0,1x14"), ("Lót móng M2", "1,8x1,2x0,1x8"),
                          ("Lót giằng móng", "(36,6x3+6,8x8)x0,32x0,1")], None),
            ("AF.11211", [("Móng M1", "2x1,2x0,8x14"), ("Móng M2", "1,6x1x0,7x8"),
                          ("Cổ móng", "0,22x0,3x1,1x22")], None),
            ("AF.81011", [("Móng M1", "(2+1,2)x2x0,8x14/100"), ("Móng M2", "(1,6+1)x2x0,7x8/100")], 0.75),
            ("AF.71111", [("Thép đai, thép cấu tạo móng", "412,6/1000")], None),
            ("AF.71211", [("Thép chịu lực móng M1, M2", "1865,4/1000")], None),
            ("AE.21202", [("Tường móng trục A, C, D", "36,6x3x0,33x0,6"), ("Tường móng trục 1-7", "6,8x7x0,22x0,6")],
             None),
            ("AB.13112", [("Lấp đất hố móng", "(36,6x3,2x1,6+36,6x1,4x1,2)x0,62")], None),
        ]),
        ("PHẦN THÂN", [
            ("AF.13113", [("Cột tầng 1 C1", "0,22x0,3x3,6x22")], None),
            ("AF.13213", [("Cột tầng 2 C1", "0,22x0,3x3,4x22")], None),
            ("AF.14113", [("Dầm tầng 2 D1", "0,22x0,45x6,8x7"), ("Dầm dọc D2", "0,22x0,35x36,6x3")], None),
            ("AF.15213", [("Sàn mái, sàn tầng 2", "36,6x8,2x0,1"), ("Trừ ô cầu thang", "-3,6x2,4x0,1")], None),
            ("AF.81031", [("Ván khuôn cột tầng 1", "(0,22+0,3)x2x3,6x22/100")], None),
            ("AF.81071", [("Ván khuôn dầm tầng 2", "(0,45x2+0,22)x(6,8x7+36,6x3)/100")], None),
            ("AF.81101", [("Ván khuôn sàn", "(36,6x8,2-3,6x2,4)/100")], None),
            ("AF.72111", [("Thép đai cột", "286,3/1000")], None),
            ("AF.72211", [("Thép dọc cột", "1124,8/1000")], None),
            ("AF.73211", [("Thép dầm", "2310,5/1000")], None),
            ("AF.74121", [("Thép sàn D8, D10", "3652,7/1000")], None),
            ("AE.22212", [("Tường 220 tầng 1", "(36,6x2+6,8x7)x3,2x0,22"),
                          ("Trừ cửa", "-(1,2x2,2x12+1,5x1,8x12)x0,22")],
             None),
            ("AE.22222", [("Tường 220 tầng 2", "(36,6x2+6,8x7)x3,1x0,22"),
                          ("Trừ cửa", "-(1,2x2,2x12+1,5x1,8x12)x0,22")],
             None),
            ("AL.12210", [("Mái tôn", "38,2x10,4x1,05/100")], None),
        ]),
        ("PHẦN HOÀN THIỆN", [
            ("AK.12220", [("Trát tường trong tầng 1", "(6,8+8,2)x2x3,2x6"),
                          ("Trát tường trong tầng 2", "(6,8+8,2)x2x3,1x6"),
                          ("Trừ cửa", "-(1,2x2,2x12+1,5x1,8x12)x2")], None),
            ("AK.11220", [("Trát tường ngoài", "(36,6+8,2)x2x7,2"), ("Trừ cửa", "-(1,2x2,2x12+1,5x1,8x12)")], None),
            ("AK.15120", [("Trát trần", "36,6x8,2x2")], None),
            ("AK.31120", [("Lát nền phòng học", "6,8x6x12"), ("Lát hành lang", "36,6x1,8x2")], None),
            ("AK.51110", [("Bả tường trong", "(6,8+8,2)x2x(3,2+3,1)x6")], None),
            ("AK.52111", [("Sơn tường trong", "(6,8+8,2)x2x(3,2+3,1)x6")], None),
            ("AK.52211", [("Sơn tường ngoài", "(36,6+8,2)x2x7,2")], None),
            ("AK.71110", [("Cửa đi D1", "1,2x2,2x12"), ("Cửa sổ S1", "1,5x1,8x12")], None),
        ]),
    ]),
    ("NHÀ VỆ SINH HỌC SINH", [
        ("PHẦN MÓNG, THÂN", [
            ("AB.11112", [("Đào móng băng", "(8,4x2+4,2x3)x0,8x1,1")], None),
            ("AF.11212", [("Móng băng", "(8,4x2+4,2x3)x0,6x0,3")], None),
            ("AE.22112", [("Tường ngăn 110", "(4,2x3+2,1x4)x2,8x0,11")], None),
            ("AL.51110", [("Chống thấm sàn vệ sinh", "8,4x4,2/100")], None),
        ]),
        ("PHẦN HOÀN THIỆN, ĐIỆN NƯỚC", [
            ("AK.32111", [("Ốp tường khu vệ sinh", "(8,4+4,2)x2x1,8")], None),
            ("AK.31110", [("Lát nền vệ sinh", "8,4x4,2")], None),
            ("BB.11104", [("Ống cấp nước D42", "36,5/100")], None),
            ("BB.11109", [("Ống thoát nước D110", "24/100")], None),
            ("BA.21121", [("Dây điện 2,5 mm²", "(12+8+6)x2/100")], None),
        ]),
    ]),
    ("SÂN BÊ TÔNG, TƯỜNG RÀO", [
        ("SÂN BÊ TÔNG", [
            ("AB.21111", [("San nền sân", "42x18x0,3/100")], 2.3),
            ("AB.66112", [("Đắp cát nền sân", "42x18x0,15/100")], None),
            ("AF.11311", [("Bê tông nền sân", "42x18x0,1")], None),
            ("AB.41142", [], 2.35),
        ]),
        ("TƯỜNG RÀO", [
            ("AE.21202", [("Móng tường rào", "120x0,33x0,5")], None),
            ("AE.24012", [("Trụ tường rào", "0,33x0,33x1,8x41")], None),
            ("AK.11220", [("Trát tường rào hai mặt", "120x1,8x2")], None),
        ]),
    ]),
]

NUMBER = re.compile(r"\d+(?:,\d+)?")


def evaluate(formula):
    """Exact value of a measurement formula of numbers, + - x / and parentheses."""
    expr = formula.replace("×", "x")
    expr = NUMBER.sub(lambda m: "D('%s')" % m.group(0).replace(",", "."), expr)
    expr = expr.replace("x", "*")
    if re.search(r"[^D()'\d.+\-*/ ]", expr):
        raise ValueError("unexpected character in " + formula)
    return eval(expr, {"__builtins__": {}}, {"D": Decimal})  # the text is ours, built above


def round4(value):
    return value.quantize(Decimal("0.0001"), rounding=ROUND_HALF_UP)


def vn(value):
    """Vietnamese number text: comma decimals, no grouping."""
    text = format(round4(value).normalize(), "f")
    return text.replace(".", ",")


def number(value):
    d = round4(value).normalize()
    return int(d) if d == d.to_integral_value() else float(d)


def task(book, code, lines, typed):
    row = book.codes.get(code)
    if row is None:
        raise SystemExit("sample project uses an unknown norm code " + code)
    measures = []
    total = Decimal(0)
    for label, formula in lines:
        value = round4(evaluate(formula))
        total += value
        measures.append({"text": "%s: %s = %s" % (label, formula, vn(value)), "kl": number(value)})
    quantity = Decimal(str(typed)) if typed is not None else total
    return {"ma": code, "ten": row[1], "donVi": row[2], "khoiLuong": number(quantity), "dienGiai": measures}


# Equipment of the classroom block (sample prices): item 1 bought, item 2 made to the design;
# lines (item, code, name, unit, quantity, pre-tax unit price, VAT rate or None for the default).
EQUIPMENT = [
    (1, "TB.01", "Bàn ghế học sinh tiểu học 2 chỗ ngồi, khung thép, mặt gỗ", "bộ", "108", "1.850.000", None),
    (1, "TB.02", "Bàn ghế giáo viên", "bộ", "6", "2.400.000", None),
    (1, "TB.03", "Bảng chống lóa 1,2x3,6 m", "cái", "6", "3.200.000", None),
    (1, "TB.04", "Quạt trần sải cánh 1,4 m", "cái", "24", "1.150.000", None),
    (1, "TB.05", "Máy chiếu đa năng kèm màn chiếu", "bộ", "6", "14.500.000", None),
    (1, "TB.06", "Bình chữa cháy bột ABC 4 kg", "bình", "12", "450.000", "8"),
    (2, "GC.01", "Tủ đựng hồ sơ lớp học bằng gỗ, gia công theo thiết kế", "cái", "6", "4.200.000", None),
]

# Typed values of the items without lines: item -> (pre-tax value, VAT rate or None).
EQUIPMENT_ITEMS = {"6": ("12.500.000", None), "8": ("4.800.000", None)}

# Price escalation: four base years of sample construction price indices, a two-year schedule
# with the first year's share typed and the second left to take the rest.
ESCALATION = {
    "coSoTu": "2022", "coSoDen": "2025",
    "chiSo": {"2022": "100", "2023": "103,62", "2024": "106,95", "2025": "110,21"},
    "tienDoTu": "2026", "tienDoDen": "2027",
    "phanBo": {"2026": "60"},
}


def equipment():
    lines = []
    for k, (item, code, name, unit, quantity, price, rate) in enumerate(EQUIPMENT, 1):
        line = {"id": "tb%d" % k, "khoan": item, "ma": code, "ten": name, "donVi": unit,
                "soLuong": quantity, "donGia": price}
        if rate is not None:
            line["thue"] = rate
        lines.append(line)
    items = {}
    for number, (value, rate) in EQUIPMENT_ITEMS.items():
        items[number] = {"truoc": value} if rate is None else {"truoc": value, "thue": rate}
    return {"dong": lines, "khoan": items}


def prices():
    """The sample's price records: its materials priced as applying the sample material table of
    sample_prices.json (sample data) records them (labour and machines are priced by the wage and
    shift price sheets, see applied_wages and applied_machines)."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "sample_prices.json"),
              encoding="utf-8") as f:
        data = json.load(f)
    source = data["bangGia"]
    lines = [{"id": k, "ten": name, "donVi": unit, "giaTruocThue": price}
             for k, (_, name, unit, price) in enumerate(source["gia"], 1)]
    table = {"thongTin": source["thongTin"], "khuVuc": source["khuVuc"], "gia": lines}
    sha = hashlib.sha256((json.dumps(table, ensure_ascii=False, indent=1) + "\n")
                         .encode("utf-8")).hexdigest()
    info = source["thongTin"]
    reference = {"maTinh": info["maTinh"], "tenTinh": info["tenTinh"], "ky": info["ky"],
                 "sha256": sha, "vanBan": info["vanBan"], "ngay": info["ngay"]}
    published, applied, matches = {}, {}, {}
    for (code, _, _, price), line in zip(source["gia"], lines):
        published[code] = price
        applied[code] = {"gia": price, "sha256": sha}
        matches[code] = {"id": line["id"], "ten": line["ten"], "donVi": line["donVi"]}
    year, month = info["ky"].split("-")
    return {"giaThongBao": published,
            "giaVL": {"dangDung": reference, "ban": [reference], "khop": matches, "daAp": applied},
            "bangGia": "%s, kỳ %s/%s" % (info["tenTinh"], month, year)}


GROUP = re.compile(r"nhóm ?([1-4])(?![\w])")


def worker_group(name):
    """The worker group of the sample's labour names ("... - nhóm 2"), the only form it uses."""
    lower = name.lower()
    match = GROUP.search(lower)
    if "nhân công" not in lower or match is None:
        raise SystemExit("sample project uses labour without a worker group: " + name)
    return "nhom-" + match.group(1)


def region_of(wages, commune):
    """The code of the region whose published list names the commune, else the remaining one."""
    remaining = None
    for region in wages["vung"]:
        if "còn lại" in region["diaBan"]:
            remaining = region["ma"]
            continue
        for piece in re.split(r",| và ", region["diaBan"]):
            name = re.sub(r"^(các xã|các phường|xã|phường) ", "", piece.strip(), flags=re.IGNORECASE)
            if name == commune:
                return region["ma"]
    return remaining


def applied_wages(book, price_folder):
    """The wage settings and published wages of the sample as the wage sheet's "Áp dụng" writes
    them: the carried wage period of the province, the region of the site's commune, coefficient 1
    and no rounding, for every labour resource the sample's tasks consume."""
    with open(os.path.join(price_folder, "danh-sach.json"), encoding="utf-8") as f:
        catalogue = json.load(f)
    entry = next(e for e in catalogue["ky"] if e["maTinh"] == WAGE_PROVINCE and e["loai"] == "nhan-cong")
    with open(os.path.join(price_folder, entry["tep"]), "rb") as f:
        data = f.read()
    if hashlib.sha256(data).hexdigest() != entry["sha256"]:
        raise SystemExit("the carried wage period does not match its catalogue entry")
    wages = json.loads(data)
    region_code = region_of(wages, SITE_COMMUNE)
    region = next(r for r in wages["vung"] if r["ma"] == region_code)
    labour = set()
    for _item, groups in ITEMS:
        for _group, tasks in groups:
            for code, _lines, _typed in tasks:
                for line in book.codes[code][7]:
                    if len(line) == 2 and VAT_TU.get(line[0], [None])[0] == "NC":
                        labour.add(line[0])
    published = {code: region["gia"][worker_group(VAT_TU[code][1])] for code in sorted(labour)}
    record = {"maTinh": entry["maTinh"], "ky": entry["ky"], "sha256": entry["sha256"], "maVung": region_code,
              "diaBan": SITE_COMMUNE, "daAp": published}
    return record, dict(published), region["gia"]


# The crews of the sample's machines and the worker group each is paid as.
CREW_GROUPS = {"nhân công vận hành": "van-hanh-may", "lái xe": "lai-xe"}
FUEL_FACTORS = {"xang": Decimal("1.02"), "diezel": Decimal("1.03"), "dien": Decimal("1.05")}


def newest_period(catalogue, kind):
    return max((e for e in catalogue["ky"] if e["maTinh"] == "toan-quoc" and e["loai"] == kind),
               key=lambda e: e["ky"])


def applied_machines(book, price_folder, wages, trucks=()):
    """The machine shift prices of the sample as the shift price sheet's "Áp dụng giá ca máy"
    writes them, from the carried machine data and mapping, the operators' wages of the site's
    region and the newest electricity period. The site's commune is not in the region-2 list of
    its partly listed province, so the sheet leaves the fuel region open and the estimator types
    the diesel price: the newest fuel period's region-1 price without its 8 % tax, to the đồng."""
    root = os.path.dirname(os.path.abspath(price_folder))
    with open(os.path.join(root, "may-tt37", "may-thi-cong.json"), encoding="utf-8") as f:
        data = {m["ma"]: m for m in json.load(f)["may"]}
    with open(os.path.join(root, "may-tt38", "ghep-tt37.json"), encoding="utf-8") as f:
        mapping = json.load(f)["ghep"]
    with open(os.path.join(price_folder, "danh-sach.json"), encoding="utf-8") as f:
        catalogue = json.load(f)

    def period(kind):
        with open(os.path.join(price_folder, newest_period(catalogue, kind)["tep"]),
                  encoding="utf-8") as f:
            return json.load(f)

    fuel = period("xang-dau")
    diesel = next(p for p in fuel["matHang"] if p["loai"] == "diezel" and
                  re.search(r"0[,.]05 *s", p["ten"].lower()))
    typed = (Decimal(diesel["vung1"]) / Decimal("1.08")).quantize(Decimal(1), rounding=ROUND_HALF_UP)
    prices = {"diezel": typed, "dien": Decimal(period("dien")["giaBinhQuan"])}
    machines = set()
    for _item, groups in ITEMS:
        for _group, tasks in groups:
            for code, _lines, _typed in tasks:
                for line in book.codes[code][7]:
                    if len(line) == 2 and VAT_TU.get(line[0], [None])[0] == "M":
                        machines.add(line[0])
    # The shift price sheet lists the trucks of the truck freight too.
    machines.update(trucks)
    applied = {}
    with localcontext() as exact:
        exact.prec = 50
        for code in sorted(machines):
            m = data[mapping[code]]
            purchase = Decimal(m["nguyenGiaNghinDong"]) * 1000
            salvage = Decimal("0.1") if purchase >= 30000000 else Decimal(0)
            shifts = Decimal(m["soCaNam"])
            total = purchase * Decimal(m["khauHao"]) / 100 * (1 - salvage) / shifts
            total += purchase * (Decimal(m["suaChua"]) + Decimal(m["chiPhiKhac"])) / 100 / shifts
            for item in m["nhienLieu"]["goc"].split("+"):
                amount, unit = item.strip().split(" ", 1)
                kind = "dien" if unit == "kWh" else unit.split()[-1]
                if kind not in prices:
                    raise SystemExit("sample machine burns a fuel without a price: " + code)
                total += Decimal(amount.replace(",", ".")) * prices[kind] * FUEL_FACTORS[kind]
            for part in m["nhanCong"].split("+"):
                count, name = part.strip().split(" ", 1)
                if name not in CREW_GROUPS:
                    raise SystemExit("sample machine with an unknown crew: " + code)
                total += Decimal(count) * Decimal(wages[CREW_GROUPS[name]])
            applied[code] = str(total.quantize(Decimal(1), rounding=ROUND_HALF_UP))
    return {"giaNL": {"diezel": str(typed)}, "daAp": applied}


# The sample's sources and routes (sample data): material code -> source and settings; source ->
# segments (name, km, road class). Sand, stone, cement, steel and bricks come by truck.
FREIGHT_SOURCES = {
    "V02.0001": ("Mỏ cát sông Mã, Hoằng Hóa", {}),
    "V02.0002": ("Mỏ cát sông Mã, Hoằng Hóa", {}),
    "V02.0004": ("Mỏ cát sông Mã, Hoằng Hóa", {}),
    "V03.0001": ("Mỏ đá Hà Long", {}),
    "V03.0003": ("Mỏ đá Hà Long", {}),
    "V01.0001": ("Nhà máy xi măng Bỉm Sơn", {}),
    "V01.0002": ("Nhà máy xi măng Bỉm Sơn", {}),
    "V05.0001": ("Đại lý thép Đông Sơn", {}),
    "V05.0002": ("Đại lý thép Đông Sơn", {}),
    "V04.0001": ("Lò gạch Hà Lĩnh", {"trongLuong": "0,0023"}),
}
FREIGHT_ROUTES = {
    "Mỏ cát sông Mã, Hoằng Hóa": [("Đường vào mỏ", "1,2", 5), ("QL10", "18,5", 2), ("ĐT.522", "6,3", 3)],
    "Mỏ đá Hà Long": [("ĐT.522B", "7,4", 4)],
    "Nhà máy xi măng Bỉm Sơn": [("QL1A, Bỉm Sơn - Hà Trung", "12,6", 2), ("Đường xã Hà Trung", "2,1", 5)],
    "Đại lý thép Đông Sơn": [("QL1A", "35", 1), ("ĐT.522", "4", 3)],
    "Lò gạch Hà Lĩnh": [("Đường liên xã", "5,5", 4)],
}
ROAD_COEFFICIENT = {1: Decimal("0.57"), 2: Decimal("0.68"), 3: Decimal(1), 4: Decimal("1.35"),
                    5: Decimal("1.5"), 6: Decimal("1.8")}
# Per-ton groups (10 tấn) and the units' weights in tons; the others are per 10 m³.
FREIGHT_GROUP = {"V02": "AM.231", "V03": "AM.234", "V01": "AM.244", "V05": "AM.245", "V04": "AM.241"}
PER_TON = {"AM.241", "AM.244", "AM.245"}
UNIT_TONS = {"kg": Decimal("0.001"), "tấn": Decimal(1)}


def freight_truck(book, group):
    """The truck of size 1 of a group: the machine of its band-1 norm."""
    return next(line[0] for line in book.codes[group + "11"][7] if VAT_TU[line[0]][0] == "M")


def freight_rates(book, group):
    rates = []
    for band in (1, 2, 3):
        rates.append(next(Decimal(line[1]) for line in book.codes["%s1%d" % (group, band)][7]
                          if VAT_TU[line[0]][0] == "M" and len(line) == 2))
    return rates + [rates[2] * Decimal("0.95")]


def converted_per_band(segments):
    limits = [Decimal(1), Decimal(10), Decimal(60)]
    bands = [Decimal(0)] * 4
    at = Decimal(0)
    for _name, km, road in segments:
        end = at + Decimal(km.replace(",", "."))
        while at < end:
            band = next((k for k, limit in enumerate(limits) if at < limit), 3)
            to = min(end, limits[band]) if band < 3 else end
            bands[band] += (to - at) * ROAD_COEFFICIENT[road]
            at = to
    return bands


def freight_trucks(book):
    return sorted({freight_truck(book, FREIGHT_GROUP[code[:3]]) for code in FREIGHT_SOURCES})


def applied_freight(book, truck_prices):
    """The truck freight of the sample as "Áp dụng cước" writes it: per material the shifts of the
    group's first truck over its source's route, × the truck's applied shift price × the unit
    conversion (10 m³ per m³, or the weight in tons × 0,1), to the đồng."""
    settings, routes, applied = {}, {}, {}
    with localcontext() as exact:
        exact.prec = 50
        for code, (source, extra) in FREIGHT_SOURCES.items():
            settings[code] = {"nguon": source, **extra}
            segments = FREIGHT_ROUTES[source]
            routes["nguon:" + source] = [{"ten": name, "dai": km, "loai": str(road), "uocTinh": False}
                                         for name, km, road in segments]
            group = FREIGHT_GROUP[code[:3]]
            unit = VAT_TU[code][2]
            if group in PER_TON:
                tons = Decimal(extra["trongLuong"].replace(",", ".")) if "trongLuong" in extra \
                    else UNIT_TONS[unit]
                conversion = tons * Decimal("0.1")
            else:
                if unit not in ("m3", "m³"):
                    raise SystemExit("sample material trucked by volume in another unit: " + code)
                conversion = Decimal("0.1")
            shifts = sum(c * r for c, r in zip(converted_per_band(segments), freight_rates(book, group)))
            price = Decimal(truck_prices[freight_truck(book, group)])
            amount = (shifts * price * conversion).quantize(Decimal(1), rounding=ROUND_HALF_UP)
            if amount:
                applied[code] = str(amount)
    return {"dong": settings, "tuyen": routes, "daAp": applied}


# Site transport of the sample (sample data). Manual carry from the trucks' drop point by the gate
# to the mixing yard and brick stack: material -> its carry group and legs (metres, slope index,
# surface index); the stone goes up the ramp to the raised yard.
CARRY = {
    "V02.0001": ("AM.2101", [("45", 0, 0)]),
    "V03.0001": ("AM.2103", [("38", 0, 0), ("24", 1, 0)]),
    "V01.0001": ("AM.2108", [("30", 0, 0)]),
    "V04.0001": ("AM.2105", [("55", 0, 0), ("15", 0, 1)]),
}
SLOPE_COEFFICIENT = [Decimal(1), Decimal("1.2"), Decimal("1.35"), Decimal("1.7"), Decimal(2),
                     Decimal("2.5")]
SURFACE_COEFFICIENT = [Decimal(1), Decimal("1.5"), Decimal("2.5")]
# The norm unit of the carry groups the sample uses.
GROUP_UNITS = {"AM.2101": "m3", "AM.2103": "m3", "AM.2105": "1000vien", "AM.2108": "tan",
               "AM.2112": "tan"}
# The handling group of each trucked material family and its loading and unloading norms.
HANDLING = {"V02": ("AM.2101", "AM.11101", "AM.11101"),
            "V03": ("AM.2103", "AM.11103", "AM.11103"),
            "V01": ("AM.2108", "AM.11241", "AM.11242"),
            "V05": ("AM.2112", "AM.11281", "AM.11282"),
            "V04": ("AM.2105", "AM.11211", "AM.11212")}
# Lifting to the upper floor of the two-storey school by the stairs: material -> carry group,
# metres inside the building, share used on floor 1 and floor 2.
FLOORS = 2
LIFT = {
    "V04.0001": ("AM.2105", "18", ["55", "45"]),
    "V01.0001": ("AM.2108", "15", ["1", "1"]),
    "V02.0002": ("AM.2101", "15", ["40", "60"]),
}
CARRY_UNITS = {"m3": {"m³": Decimal(1), "m3": Decimal(1)}, "tan": UNIT_TONS,
               "1000vien": {"viên": Decimal("0.001")}}


def labour_rate(book, code):
    return next(Decimal(line[1]) for line in book.codes[code][7]
                if len(line) == 2 and VAT_TU[line[0]][0] == "NC")


def per_norm_unit(group_unit, code):
    conversion = CARRY_UNITS[group_unit].get(VAT_TU[code][2])
    if conversion is None:
        raise SystemExit("sample material without a unit conversion for its site transport: " + code)
    return conversion


def carry_labour(book, group, legs):
    """The labour of a carry route per norm unit: the first 10 m count once, shared among the
    legs by their metres within them, every further metre a tenth of the further-10-m norm; each
    part × its leg's slope and surface coefficients."""
    first, further = labour_rate(book, group + "1"), labour_rate(book, group + "2")
    labour, at = Decimal(0), Decimal(0)
    for metres, slope, surface in legs:
        end = at + Decimal(metres)
        within = max(Decimal(0), min(end, Decimal(10)) - at)
        beyond = end - max(at, Decimal(10))
        part = first * within / 10 + further * max(beyond, Decimal(0)) / 10
        labour += part * SLOPE_COEFFICIENT[slope] * SURFACE_COEFFICIENT[surface]
        at = end
    return labour


def applied_site_transport(book, wages):
    """The manual carry, loading and lifting records of the sample as each sheet's "Áp dụng"
    writes them, worked out here from the norms: cost per material unit, to the đồng."""
    wage = Decimal(wages["nhom-1"])
    whole = lambda value: str(value.quantize(Decimal(1), rounding=ROUND_HALF_UP))
    with localcontext() as exact:
        exact.prec = 50
        carry = {"giaNC": str(wage), "dong": {}, "tuyen": {}, "daAp": {}}
        for code, (group, legs) in CARRY.items():
            carry["dong"][code] = {"nhom": group}
            carry["tuyen"]["vl:" + code] = [{"dai": m, "doDoc": str(s), "matDuong": str(t)}
                                            for m, s, t in legs]
            carry["daAp"][code] = whole(carry_labour(book, group, legs) * wage *
                                        per_norm_unit(GROUP_UNITS[group], code))
        # Loading follows the sheet's suggestion: a box truck (freight by the ton) is unloaded by
        # hand, a dump truck tips its load; a material carried on site is loaded onto the barrows.
        handling = {"giaNC": str(wage), "dong": {}, "daAp": {}}
        for code in FREIGHT_SOURCES:
            group, loading, unloading = HANDLING[code[:3]]
            handling["dong"][code] = {"nhom": group}
            labour = Decimal(0)
            if FREIGHT_GROUP[code[:3]] in PER_TON and loading != unloading:
                labour += labour_rate(book, unloading)
            if code in CARRY:
                labour += labour_rate(book, loading)
            if labour:
                handling["daAp"][code] = whole(labour * wage *
                                               per_norm_unit(GROUP_UNITS[group], code))
        lifting = {"soTang": str(FLOORS), "giaNC": str(wage), "dong": {}, "daAp": {}}
        for code, (group, metres, shares) in LIFT.items():
            lifting["dong"][code] = {"cach": "cauThang", "nhomBo": group, "cuLy": metres,
                                     "phanBo": shares}
            further = max(Decimal(0), (Decimal(metres) - 10) / 10)
            weights = [Decimal(s) for s in shares]
            floors = sum(w * Decimal("1.1") ** k for k, w in enumerate(weights)) / sum(weights)
            labour = (labour_rate(book, group + "1") + labour_rate(book, group + "2") * further)
            lifting["daAp"][code] = whole(labour * floors * wage *
                                          per_norm_unit(GROUP_UNITS[group], code))
    return carry, handling, lifting


def build(book, price_folder):
    project = {"ten": NAME, "diaDiem": SITE, "hangMuc": [
        {"ten": item, "nhom": [{"ten": group, "congTac": [task(book, *t) for t in tasks]}
                               for group, tasks in groups]}
        for item, groups in ITEMS],
        "thietBi": equipment(), "truotGia": ESCALATION,
        "thongTin": INFO, "tmdt": INVESTMENT}
    project.update(prices())
    # The wage sheet prices the labour: its applied wages replace typed ones.
    record, published, wages = applied_wages(book, price_folder)
    project["giaThongBao"].update(published)
    project["luongNC"] = record
    # The shift price sheet prices the machines: its applied prices replace typed ones.
    machines = applied_machines(book, price_folder, wages, freight_trucks(book))
    project["giaThongBao"].update(machines["daAp"])
    project["caMay"] = machines
    # The truck freight sheet adds each trucked material's freight to its price.
    project["cuocOto"] = applied_freight(book, machines["daAp"])
    # The site transport sheets add the manual carry, loading and lifting costs to the prices.
    project["cuocBo"], project["bocXep"], project["lenCao"] = applied_site_transport(book, wages)
    return project

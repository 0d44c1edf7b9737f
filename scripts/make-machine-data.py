#!/usr/bin/env python3
"""Writes the sample machine data (may-tt37), its seal and the norms-to-machine mapping (may-tt38).

    scripts/make-machine-data.py [DATA_FOLDER]

DATA_FOLDER defaults to data/du-lieu of this checkout. The machines of the carried norms are read
from tt38-chot/tt38-dinh-muc.json; the output is the same bytes on every run.
"""

import hashlib
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from data_files import pretty, write  # noqa: E402

NOTE = ("Dữ liệu mẫu do nhóm phát triển chương trình tự soạn để chạy thử: số ca năm, nguyên giá, "
        "định mức khấu hao, sửa chữa, chi phí khác, nhiên liệu và thợ điều khiển máy là số minh họa, "
        "không phải số liệu của 37/2026/TT-BXD đã ban hành, không dùng để lập dự toán thật. "
        "Máy M101.0101 mang đúng số của ví dụ tính giá ca máy.")
MAPPED_ON = "2026-07-20"

# Machines whose figures are fixed: the worked example and one of every kind the price rule treats
# on its own (no salvage, heavy oil, two energies, energy only, sea crew, two-man crew).
FIXED = {
    "M101.0101": ("280", "809944", "17", "5.80", "5", "43 lít diezel", "1 nhân công vận hành"),
    "M101.0501": ("220", "18500", "20", "6.50", "5", "3 lít xăng", "1 nhân công vận hành"),
    "M104.0101": ("250", "42600", "14", "4.20", "5", "5,5 kWh", "1 nhân công vận hành"),
    "M104.0501": ("250", "1456000", "17", "6.20", "6", "39 lít diezel", "1 nhân công vận hành + 1 lái xe"),
    "M106.0301": ("260", "5820000", "12", "4.60", "5", "24 lít diezel + 14 kWh", "1 nhân công vận hành"),
}
EXTRA_FIXED = [
    ("M112.0101", "Trạm trộn bê tông nhựa, năng suất 80 T/h",
     ("200", "9850000", "11", "3.80", "5", "130 kg mazut + 180 kWh", "3 nhân công vận hành")),
    ("M110.0301", "Tàu kéo biển, công suất 360 CV",
     ("220", "6240000", "8", "3.10", "5", "152 lít diezel", "1 thuyền trưởng + 1 thủy thủ")),
    ("M101.0115", "Máy đào một gầu, bánh xích, dung tích gầu 2,3 m³",
     ("280", "4120000", "17", "5.60", "5", "113 lít diezel", "1 nhân công vận hành")),
]

# Sizes added to families of the norms' machines, for a list of realistic length.
FAMILIES = [
    ("M101.01", "Máy đào một gầu, bánh xích, dung tích gầu {} m³",
     ["0,5", "0,65", "1,0", "2,0", "3,6", "4,0"], 280, 420000, 17, "diezel", 30),
    ("M101.02", "Máy ủi, công suất {} CV", ["75", "180", "240", "320"], 260, 520000, 15, "diezel", 38),
    ("M101.03", "Máy san tự hành, công suất {} CV", ["140", "180"], 250, 900000, 14, "diezel", 42),
    ("M101.04", "Máy lu rung tự hành, trọng lượng {} T", ["8", "12", "16", "18"], 240, 610000, 16, "diezel", 24),
    ("M102.01", "Cần trục ô tô, sức nâng {} T", ["5", "6", "40", "50", "65", "90"], 240, 950000, 12, "diezel", 30),
    ("M102.02", "Cần trục bánh xích, sức nâng {} T", ["10", "16", "40", "63", "100"], 250, 1400000, 11, "diezel", 40),
    ("M102.03", "Cần trục tháp, sức nâng {} T", ["3", "5", "8", "10", "12", "15", "20"], 280, 1100000, 10, "kWh", 60),
    ("M103.01", "Vận thăng lồng, sức nâng {} T", ["1", "2"], 260, 380000, 13, "kWh", 25),
    ("M104.01", "Máy trộn bê tông, dung tích {} lít", ["100", "150", "800", "1150"], 220, 35000, 16, "kWh", 9),
    ("M104.04", "Máy bơm bê tông, năng suất {} m³/h", ["30", "90", "120"], 230, 1900000, 14, "diezel", 45),
    ("M104.05", "Ô tô chuyển trộn bê tông, dung tích {} m³", ["4", "8", "10", "12"], 250, 1300000, 17, "diezel", 36),
    ("M105.01", "Ô tô tự đổ, trọng tải {} T", ["2,5", "15", "20", "22", "25", "27", "30"], 260, 450000, 17, "diezel", 40),
    ("M105.02", "Ô tô vận tải thùng, trọng tải {} T", ["1,5", "2", "2,5", "12", "15", "20"], 260, 330000, 17, "diezel", 28),
    ("M106.01", "Máy đóng cọc, trọng lượng đầu búa {} T", ["0,6", "3,5", "4,5", "6"], 230, 1500000, 14, "diezel", 42),
    ("M106.02", "Máy ép cọc, lực ép {} T", ["80", "130", "200", "300"], 220, 420000, 13, "kWh", 35),
    ("M106.04", "Búa rung, công suất {} kW", ["50", "60", "90", "170"], 200, 900000, 14, "kWh", 60),
    ("M107.01", "Máy khoan bê tông cầm tay, công suất {} kW", ["0,62", "0,75", "1,0", "2,5"], 150, 9000, 25, "kWh", 4),
    ("M107.02", "Máy nén khí, năng suất {} m³/h", ["300", "360", "420", "1200"], 240, 280000, 15, "diezel", 22),
    ("M107.03", "Máy bơm nước, công suất {} kW", ["0,75", "1,1", "2,8", "4,5", "7", "10", "14", "20"], 200, 12000, 18, "kWh", 6),
    ("M107.04", "Máy rải bê tông nhựa, công suất {} CV", ["50", "80", "250"], 200, 2500000, 14, "diezel", 40),
    ("M108.03", "Máy hàn điện, công suất {} kW", ["5", "10", "14", "27,5", "33", "40", "50"], 200, 14000, 18, "kWh", 12),
    ("M108.05", "Máy hàn nhiệt ống nhựa, công suất {} kW", ["0,8", "1,2", "3", "4"], 180, 25000, 20, "kWh", 4),
    ("M109.01", "Máy thủy bình, độ chính xác {} mm", ["0,5", "1", "2"], 220, 38000, 15, None, 0),
    ("M110.01", "Sà lan, trọng tải {} T", ["100", "150", "250", "400", "600"], 250, 800000, 9, None, 0),
    ("M110.02", "Tàu kéo, công suất {} CV", ["90", "200", "360", "600"], 250, 2100000, 9, "diezel", 60),
    ("M111.01", "Máy phát điện lưu động, công suất {} kVA", ["5", "10", "15", "20", "30", "45", "60", "75"], 220, 60000, 14, "diezel", 8),
    ("M111.02", "Máy biến thế hàn xoay chiều, công suất {} kW", ["10", "16", "24", "36"], 200, 11000, 18, "kWh", 20),
    ("M111.03", "Máy cắt bê tông, công suất {} CV", ["7,5", "12", "20"], 200, 32000, 20, "xăng", 5),
    ("M111.04", "Máy khoan đứng, công suất {} kW", ["2,5", "4,5", "7"], 200, 30000, 16, "kWh", 7),
    ("M111.05", "Xe nâng, chiều cao nâng {} m", ["12", "18", "24", "36"], 240, 1200000, 14, "diezel", 20),
    ("M111.06", "Máy cắt cỏ cầm tay, công suất {} CV", ["0,8", "1,5", "2,5"], 180, 7500, 25, "xăng", 2),
    ("M111.07", "Máy bơm nước động cơ diezel, công suất {} CV", ["5", "7", "10", "20", "30", "45"], 200, 22000, 17, "diezel", 4),
]

CREW = "1 nhân công vận hành"


def decimal_comma(x):
    text = ("%.2f" % x).rstrip("0").rstrip(".")
    return text.replace(".", ",")


def size_value(text):
    return float(text.replace(",", "."))


def family_machines(taken):
    out = []
    for prefix, name, sizes, shifts, base_price, depreciation, fuel, fuel_base in FAMILIES:
        known = [size_value(s) for s in sizes]
        smallest = min(known)
        number = 50
        for size in sizes:
            number += 1
            code = "%s%02d" % (prefix, number)
            while code in taken:
                number += 1
                code = "%s%02d" % (prefix, number)
            taken.add(code)
            scale = (size_value(size) / smallest) ** 0.6
            price = int(round(base_price * scale / 10.0)) * 10
            if fuel is None:
                burn = None
            else:
                amount = decimal_comma(max(0.5, fuel_base * scale ** 0.8))
                burn = "%s kWh" % amount if fuel == "kWh" else "%s lít %s" % (amount, fuel)
            crew = CREW if fuel is not None else None
            if prefix == "M105.01" or prefix == "M105.02":
                crew = "1 lái xe"
            if prefix == "M110.01":
                crew = "1 thuyền trưởng + 2 thủy thủ"
            repair = "%.2f" % (3.5 + (number % 7) * 0.35)
            out.append(machine(code, name.format(size),
                               (str(shifts), str(price), str(depreciation), repair, "5", burn, crew)))
    return out


def machine(code, name, figures):
    shifts, price, depreciation, repair, other, burn, crew = figures
    return {"ma": code, "ten": name, "soCaNam": shifts, "khauHao": depreciation, "suaChua": repair,
            "chiPhiKhac": other, "nhienLieu": {"goc": burn} if burn else None, "nhanCong": crew,
            "nguyenGiaNghinDong": price}


def norms_machine(code, name, index):
    if code in FIXED:
        return machine(code, name, FIXED[code])
    lowered = name.lower()
    electric = any(w in lowered for w in ("kw", "cần trục tháp", "vận thăng", "máy trộn", "trạm trộn",
                                          "máy ép", "máy hàn", "máy cắt", "máy mài", "máy khoan bê tông",
                                          "máy bơm nước", "máy phun"))
    survey = any(w in lowered for w in ("máy toàn đạc", "máy thủy bình", "gnss", "máy vi tính", "máy in",
                                        "thí nghiệm", "bộ thiết bị"))
    price = 30000 + (index * 7919) % 1900000
    if survey:
        price = 9000 + (index * 3571) % 180000
        burn, crew = None, None
    elif electric:
        burn, crew = "%s kWh" % decimal_comma(3 + (index * 37) % 140 / 4.0), CREW
    elif "sà lan" in lowered:
        burn, crew = None, "1 thuyền trưởng + 2 thủy thủ"
    elif "tàu kéo" in lowered:
        burn, crew = "%s lít diezel" % decimal_comma(60 + index % 40), "1 thuyền trưởng + 1 máy trưởng + 2 thủy thủ"
    elif lowered.startswith("ô tô"):
        burn, crew = "%s lít diezel" % decimal_comma(28 + (index * 13) % 40), "1 lái xe"
    else:
        burn, crew = "%s lít diezel" % decimal_comma(20 + (index * 17) % 90), CREW
    if survey and "máy khoan địa chất" in lowered:
        burn, crew = "12 lít diezel", "1 nhân công vận hành"
    shifts = 200 + (index * 11) % 100
    repair = "%.2f" % (3.2 + (index % 9) * 0.4)
    return machine(code, name, (str(shifts), str(price), str(12 + index % 8), repair, "5", burn, crew))


# Norms machines the mapping cannot pair with one machine of the data, with the reason shown.
UNMATCHED = {
    "M109.0401": "Máy vi tính không có trong bảng giá ca máy TT37; chọn máy tương đương hoặc gõ giá máy",
    "M109.0402": "Máy in không có trong bảng giá ca máy TT37; chọn máy tương đương hoặc gõ giá máy",
    "M199.0001": "Máy khác tính bằng tỷ lệ phần trăm của chi phí máy, không có giá ca",
}
# Norms machines that the mapping pairs with a machine of another code (the same machine, recoded).
RECODED = {"M102.0302": "M102.0351", "M109.0103": "M109.0151", "M110.0102": "M110.0251"}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "du-lieu")
    with open(os.path.join(root, "tt38-chot", "tt38-dinh-muc.json"), encoding="utf-8") as f:
        norms = json.load(f)
    machines_of_norms = sorted((code, v[1]) for code, v in norms["vatTu"].items()
                               if v[0] == "M" and v[2] != "%")
    all_norms_codes = sorted(code for code, v in norms["vatTu"].items() if v[0] == "M")

    machines = {}
    for index, (code, name) in enumerate(machines_of_norms):
        if code in UNMATCHED:
            continue
        data_code = RECODED.get(code, code)
        machines[data_code] = norms_machine(data_code, name, index)
    for code, name, figures in EXTRA_FIXED:
        machines[code] = machine(code, name, figures)
    for m in family_machines(set(machines)):
        machines[m["ma"]] = m
    listed = [machines[c] for c in sorted(machines)]
    # The source leaves these fields blank; the seal lists them.
    blanks = {}
    for m in listed:
        empty = [k for k in ("nhienLieu", "nhanCong") if m[k] is None]
        if empty:
            blanks[m["ma"]] = empty

    data = {"dinhDang": "du-lieu-du-toan/1", "loai": "may-tt37", "vanBan": "37/2026/TT-BXD",
            "phuLuc": "IV, mục V", "file": "mau-gia-ca-may-tt37.pdf", "sha256": "",
            "donViNguyenGia": "1.000 đồng", "soMay": len(listed), "ghiChu": NOTE, "may": listed}
    folder = os.path.join(root, "may-tt37")
    written = write(os.path.join(folder, "may-thi-cong.json"), pretty(data))
    seal = {"dinhDang": "du-lieu-du-toan/1", "loai": "may-tt37",
            "nguon": {"ten": "mau-gia-ca-may-tt37.pdf", "sha256": "", "soTrang": 0},
            "tep": {"may-thi-cong.json": hashlib.sha256(written).hexdigest()},
            "oTrong": blanks, "mau": True, "ghiChu": NOTE}
    write(os.path.join(folder, "ban-chot.json"), pretty(seal))

    ghep = {}
    khong = {}
    for code in all_norms_codes:
        if code in UNMATCHED:
            khong[code] = UNMATCHED[code]
        else:
            ghep[code] = RECODED.get(code, code)
    # Two norms codes of one machine (a norm's second variant of the same excavator).
    ghep["M101.0115"] = "M101.0115"
    ghep["M101.0115-2"] = "M101.0115"
    mapping = {"dinhDang": "ghep-may-tt38-tt37/1", "ngay": MAPPED_ON, "ghiChu": NOTE,
               "ghep": dict(sorted(ghep.items())), "khongKhop": dict(sorted(khong.items()))}
    write(os.path.join(root, "may-tt38", "ghep-tt37.json"), pretty(mapping))
    print("%d machines, %d mapped, %d unmatched" % (len(listed), len(ghep), len(khong)))


if __name__ == "__main__":
    main()

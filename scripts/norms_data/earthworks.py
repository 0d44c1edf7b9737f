"""Chapters AA (site preparation) and AB (earthworks) of appendix PL2."""

from . import Line, pct
from .resources import K

CH_AA = "CHƯƠNG I: CÔNG TÁC CHUẨN BỊ MẶT BẰNG XÂY DỰNG"
CH_AB = "CHƯƠNG II: CÔNG TÁC ĐÀO, ĐẮP ĐẤT, ĐÁ, CÁT"

SOILS = ["đất cấp I", "đất cấp II", "đất cấp III", "đất cấp IV"]
SOIL_HAND = [1.0, 1.45, 2.1, 3.2]
SOIL_MACHINE = [1.0, 1.14, 1.33, 1.58]

HAND_KINDS = [
    ("Đào móng băng", "ĐÀO MÓNG BĂNG", 0.58),
    ("Đào móng cột, trụ, hố kiểm tra", "ĐÀO MÓNG CỘT, TRỤ, HỐ KIỂM TRA", 0.64),
    ("Đào kênh mương, rãnh thoát nước", "ĐÀO KÊNH MƯƠNG, RÃNH THOÁT NƯỚC", 0.61),
    ("Đào đất đặt đường ống, đường cáp", "ĐÀO ĐẤT ĐẶT ĐƯỜNG ỐNG, ĐƯỜNG CÁP", 0.66),
    ("Đào nền đường", "ĐÀO NỀN ĐƯỜNG", 0.52),
]
HAND_SIZES = [("rộng ≤ 3 m, sâu ≤ 1 m", 1.0), ("rộng ≤ 3 m, sâu ≤ 2 m", 1.12),
              ("rộng ≤ 3 m, sâu ≤ 3 m", 1.25), ("rộng > 3 m, sâu ≤ 1 m", 0.92),
              ("rộng > 3 m, sâu ≤ 2 m", 1.03), ("rộng > 3 m, sâu ≤ 3 m", 1.15)]

DIGGERS = [("dao08", "≤ 0,8 m³", 1.0), ("dao125", "≤ 1,25 m³", 0.72), ("dao16", "≤ 1,6 m³", 0.6)]
TRUCKS = [("td5", "5 T", 1.0), ("td7", "7 T", 0.74), ("td10", "10 T", 0.55), ("td12", "12 T", 0.47)]


def site_preparation(book):
    muc = "PHÁT RỪNG, CHẶT CÂY, ĐÀO GỐC CÂY"
    densities = ["mật độ cây tiêu chuẩn ≤ 2 cây/100 m²", "mật độ ≤ 3 cây/100 m²",
                 "mật độ ≤ 5 cây/100 m²", "mật độ > 5 cây/100 m²"]
    for m, (ways, unit) in enumerate([("bằng thủ công", 1.0), ("bằng máy ủi 110 CV", 0.0)]):
        for d, density in enumerate(densities):
            lines = [Line(K["nc1_30"], (6.2 if unit else 0.9) * (1 + 0.35 * d), places=3)]
            if not unit:
                lines.append(Line(K["ui110"], 0.082 * (1 + 0.3 * d), places=4))
            book.add("AA.111%d%d" % (m + 1, d + 1), "Phát rừng tạo mặt bằng %s, %s" % (ways, density),
                     "100m²", "PL2", CH_AA, muc, lines)
    muc = "PHÁ DỠ KẾT CẤU CÔNG TRÌNH"
    for s, (what, labour, air) in enumerate([
            ("kết cấu gạch đá", 1.6, 0.0), ("kết cấu bê tông không cốt thép", 2.9, 0.21),
            ("kết cấu bê tông cốt thép", 4.1, 0.34), ("nền gạch lát, nền láng vữa", 0.28, 0.0)]):
        for m, (ways, factor) in enumerate([("bằng thủ công", 1.0), ("bằng máy khoan cầm tay", 0.55)]):
            lines = [Line(K["nc2_30"], labour * factor, places=3)]
            if m:
                lines += [Line(K["khoan_bt"], labour * 0.21, places=3),
                          Line(K["nen_khi"], air, places=3)]
            book.add("AA.221%d%d" % (s + 1, m + 1), "Phá dỡ %s %s" % (what, ways),
                     "1 m³" if s < 3 else "1 m²", "PL2", CH_AA, muc, lines)
    muc = "VẬN CHUYỂN PHẾ THẢI"
    for t, (truck, size, factor) in enumerate(TRUCKS):
        book.add("AA.3111%d" % (t + 1), "Vận chuyển phế thải xây dựng bằng ô tô tự đổ %s, cự ly ≤ 1 km"
                 % size, "10 m³", "PL2", CH_AA, muc,
                 [Line(K["nc1_30"], 0.45, places=3), Line(K[truck], 0.21 * factor, places=4)])


def hand_excavation(book):
    for k, (name, muc, base) in enumerate(HAND_KINDS):
        for s, (size, size_factor) in enumerate(HAND_SIZES):
            for soil, soil_factor in enumerate(SOIL_HAND):
                code = "AB.11%d%d%d" % (k + 1, s + 1, soil + 1)
                labour = base * size_factor * soil_factor
                book.add(code, "%s, %s, %s" % (name, size, SOILS[soil]), "1 m³", "PL2", CH_AB,
                         muc + " BẰNG THỦ CÔNG", [Line(K["nc1_30"], labour, places=3)])
    for soil, soil_factor in enumerate(SOIL_HAND):
        book.add("AB.1161%d" % (soil + 1), "Đào san đất tạo mặt bằng bằng thủ công, %s" % SOILS[soil],
                 "1 m³", "PL2", CH_AB, "ĐÀO SAN ĐẤT TẠO MẶT BẰNG BẰNG THỦ CÔNG",
                 [Line(K["nc1_30"], 0.47 * soil_factor, places=3)])
    muc = "ĐÀO BÙN BẰNG THỦ CÔNG"
    for m, (mud, labour) in enumerate([("bùn đặc", 1.1), ("bùn lỏng", 0.86), ("bùn lẫn rác", 1.32)]):
        for d, (depth, factor) in enumerate([("sâu ≤ 1 m", 1.0), ("sâu ≤ 2 m", 1.15), ("sâu > 2 m", 1.3)]):
            book.add("AB.121%d%d" % (m + 1, d + 1), "Đào %s trong mọi điều kiện, %s" % (mud, depth),
                     "1 m³", "PL2", CH_AB, muc, [Line(K["nc1_30"], labour * factor, places=3)])
    muc = "ĐẮP ĐẤT, CÁT BẰNG THỦ CÔNG"
    for m, (what, material, qty) in enumerate([("đất", "dat_dap", 1.16), ("cát", "cat_nen", 1.22)]):
        for d, (density, labour) in enumerate([("0,85", 0.56), ("0,90", 0.67), ("0,95", 0.81)]):
            book.add("AB.131%d%d" % (m + 1, d + 1),
                     "Đắp %s nền móng công trình bằng thủ công, độ chặt yêu cầu K = %s" % (what, density),
                     "1 m³", "PL2", CH_AB, muc,
                     [Line(K[material], qty + 0.03 * d, places=3), Line(K["nc1_30"], labour, places=3)])
    for d, (density, labour) in enumerate([("0,85", 0.61), ("0,90", 0.73), ("0,95", 0.88)]):
        book.add("AB.1313%d" % (d + 1), "Đắp bờ kênh mương bằng thủ công, độ chặt yêu cầu K = %s"
                 % density, "1 m³", "PL2", CH_AB, muc, [Line(K["nc1_30"], labour, places=3)])


def machine_excavation(book):
    families = [
        (1, "Đào san đất tạo mặt bằng bằng máy đào %s", [""], 0.29, "ĐÀO SAN ĐẤT BẰNG MÁY ĐÀO"),
        (2, "Đào nền đường bằng máy đào %s", [", đào mới", ", mở rộng"], 0.31, "ĐÀO NỀN ĐƯỜNG"),
        (3, "Đào kênh mương bằng máy đào %s", [", chiều rộng ≤ 6 m", ", chiều rộng ≤ 10 m",
                                               ", chiều rộng > 10 m"], 0.34, "ĐÀO KÊNH MƯƠNG"),
        (5, "Đào móng công trình bằng máy đào %s", [", chiều rộng móng ≤ 6 m",
                                                    ", chiều rộng móng ≤ 10 m",
                                                    ", chiều rộng móng ≤ 20 m",
                                                    ", chiều rộng móng > 20 m"], 0.36,
         "ĐÀO MÓNG CÔNG TRÌNH BẰNG MÁY ĐÀO"),
    ]
    for op, pattern, classes, shifts, muc in families:
        for m, (digger, size, factor) in enumerate(DIGGERS):
            for c, cls in enumerate(classes):
                for soil, soil_factor in enumerate(SOIL_MACHINE):
                    width = 1 - 0.04 * c
                    lines = [Line(K["nc1_30"], (0.62 + 0.4 * op / 5) * SOIL_HAND[soil] ** 0.5, places=3),
                             Line(K[digger], shifts * factor * soil_factor * width, places=4)]
                    if op in (2, 5):
                        lines.append(Line(K["ui110"], 0.048 * soil_factor, places=4))
                    book.add("AB.2%d%d%d%d" % (op, m + 1, c + 1, soil + 1),
                             (pattern % size) + cls + ", " + SOILS[soil], "100m³", "PL2", CH_AB,
                             muc, lines)
    muc = "ĐÀO XÚC ĐẤT BẰNG MÁY ỦI"
    for m, (dozer, size, factor) in enumerate([("ui110", "110 CV", 1.0), ("ui140", "140 CV", 0.8)]):
        for c, reach in enumerate(["≤ 50 m", "≤ 70 m", "≤ 100 m"]):
            for soil, soil_factor in enumerate(SOIL_MACHINE):
                book.add("AB.24%d%d%d" % (m + 1, c + 1, soil + 1),
                         "Đào xúc đất bằng máy ủi %s, phạm vi %s, %s" % (size, reach, SOILS[soil]),
                         "100m³", "PL2", CH_AB, muc,
                         [Line(K["nc1_30"], 0.35, places=3),
                          Line(K[dozer], 0.41 * factor * soil_factor * (1 + 0.38 * c), places=4)])


def earth_transport(book):
    muc = "VẬN CHUYỂN ĐẤT BẰNG Ô TÔ TỰ ĐỔ"
    ranges = ["≤ 300 m", "≤ 500 m", "≤ 700 m", "≤ 1000 m"]
    classes = ["đất cấp I, II", "đất cấp III, IV"]
    for t, (truck, size, factor) in enumerate(TRUCKS):
        for r, reach in enumerate(ranges):
            for c, soil in enumerate(classes):
                book.add("AB.41%d%d%d" % (t + 1, r + 1, c + 1),
                         "Vận chuyển đất bằng ô tô tự đổ %s trong phạm vi %s, %s" % (size, reach, soil),
                         "100m³", "PL2", CH_AB, muc,
                         [Line(K[truck], 0.62 * factor * (1 + 0.22 * r) * (1 + 0.08 * c), places=4)])
    reaches = ["cự ly ≤ 2 km", "cự ly ≤ 4 km", "cự ly ≤ 7 km", "cự ly > 7 km"]
    for t, (truck, size, factor) in enumerate(TRUCKS):
        for r, reach in enumerate(reaches):
            for c, soil in enumerate(classes):
                book.add("AB.42%d%d%d" % (t + 1, r + 1, c + 1),
                         "Vận chuyển tiếp 1 km đất bằng ô tô tự đổ %s, %s, %s" % (size, reach, soil),
                         "100m³/1km", "PL2", CH_AB, muc,
                         [Line(K[truck], 0.19 * factor * (1 - 0.12 * r) * (1 + 0.08 * c), places=4)])


def machine_fill(book):
    muc = "ĐẮP ĐẤT, CÁT CÔNG TRÌNH BẰNG MÁY"
    rollers = [("dam_coc", "đầm cóc", 2.9), ("lu85", "máy lu 8,5 T", 0.36),
               ("dam9", "máy đầm bánh hơi 9 T", 0.3), ("lu_rung25", "máy lu rung 25 T", 0.19)]
    for m, (machine, name, shifts) in enumerate(rollers):
        for d, density in enumerate(["0,90", "0,95", "0,98"]):
            lines = [Line(K["nc1_30"], 1.6 if m == 0 else 1.2, places=3),
                     Line(K[machine], shifts * (1 + 0.28 * d), places=4)]
            if m:
                lines += [Line(K["ui110"], 0.21, places=4), Line(K["tuoi_nuoc"], 0.08, places=4)]
            book.add("AB.6%d1%d%d" % (3 + m // 2, m % 2 + 1, d + 1),
                     "Đắp đất nền móng công trình bằng %s, độ chặt yêu cầu K = %s" % (name, density),
                     "100m³", "PL2", CH_AB, muc, lines)
    for d, density in enumerate(["0,90", "0,95", "0,98"]):
        book.add("AB.6611%d" % (d + 1),
                 "Đắp cát công trình bằng máy đầm, độ chặt yêu cầu K = %s" % density, "100m³", "PL2",
                 CH_AB, muc, [Line(K["cat_nen"], 122 + 3 * d, places=2),
                              Line(K["nc1_30"], 1.9, places=3),
                              Line(K["dam9"], 0.31 * (1 + 0.25 * d), places=4),
                              Line(K["tuoi_nuoc"], 0.09, places=4), pct(K["mk"], 1.5)])


def build(book):
    site_preparation(book)
    hand_excavation(book)
    machine_excavation(book)
    earth_transport(book)
    machine_fill(book)

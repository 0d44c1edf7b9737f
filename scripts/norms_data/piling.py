"""Chapter AC of appendix PL2: driving, pressing and bored piles."""

from . import Line, pct
from .resources import K

CH = "CHƯƠNG III: CÔNG TÁC ĐÓNG CỌC, ÉP CỌC, KHOAN TẠO LỖ CỌC KHOAN NHỒI"
SOILS = [("đất cấp I", 1.0), ("đất cấp II", 1.28)]
LENGTHS = [("chiều dài cọc ≤ 24 m", 1.0), ("chiều dài cọc > 24 m", 1.12)]
SECTIONS = [("20x20 cm", "coc20", 0.8), ("25x25 cm", "coc25", 1.0), ("30x30 cm", "coc30", 1.25),
            ("35x35 cm", "coc35", 1.5)]


def bamboo(book):
    muc = "ĐÓNG CỌC TRE, CỪ TRÀM BẰNG THỦ CÔNG"
    for k, (what, material, count, labour) in enumerate([("cọc tre", "coc_tre", 400, 6.2),
                                                         ("cừ tràm", "cu_tram", 222, 7.9)]):
        for length_index, (length, factor) in enumerate([("chiều dài ≤ 2,5 m", 1.0), ("chiều dài > 2,5 m", 1.3)]):
            for s, (soil, soil_factor) in enumerate(SOILS):
                book.add("AC.11%d%d%d" % (k + 1, length_index + 1, s + 1),
                         "Đóng %s bằng thủ công, %s, %s" % (what, length, soil), "100 m", "PL2", CH,
                         muc, [Line(K[material], count, places=1),
                               Line(K["nc1_35"], labour * factor * soil_factor, places=3)])


def driven(book):
    hammers = [("bua12", "1,2 T", 1.0), ("bua18", "1,8 T", 0.78), ("bua25", "2,5 T", 0.63)]
    muc = "ĐÓNG CỌC BÊ TÔNG CỐT THÉP BẰNG MÁY"
    for h, (hammer, weight, speed) in enumerate(hammers):
        for s, (section, pile, size) in enumerate(SECTIONS):
            for n, (length, long_factor) in enumerate(LENGTHS):
                for d, (soil, soil_factor) in enumerate(SOILS):
                    work = size * long_factor * soil_factor
                    book.add("AC.1%d%d%d%d" % (h + 3, s + 1, n + 1, d + 1),
                             "Đóng cọc bê tông cốt thép trên mặt đất bằng máy đóng cọc %s, cọc %s, %s, %s"
                             % (weight, section, length, soil), "100 m", "PL2", CH, muc,
                             [Line(K[pile], 101, places=1), pct(K["vlk"], 1.5),
                              Line(K["nc3_35"], 9.6 * work * speed, places=3),
                              Line(K[hammer], 3.1 * work * speed, places=3), pct(K["mk"], 2)])


def pressed(book):
    presses = [("ep60", "60 T", 1.0), ("ep100", "100 T", 0.82), ("ep150", "150 T", 0.7)]
    muc = "ÉP TRƯỚC CỌC BÊ TÔNG CỐT THÉP"
    for p, (press, force, speed) in enumerate(presses):
        for s, (section, pile, size) in enumerate(SECTIONS):
            for n, (length, long_factor) in enumerate(LENGTHS):
                for d, (soil, soil_factor) in enumerate(SOILS):
                    work = size * long_factor * soil_factor
                    book.add("AC.2%d%d%d%d" % (p + 1, s + 1, n + 1, d + 1),
                             "Ép trước cọc bê tông cốt thép bằng máy ép %s, cọc %s, %s, %s"
                             % (force, section, length, soil), "100 m", "PL2", CH, muc,
                             [Line(K[pile], 100.5, places=1), pct(K["vlk"], 1),
                              Line(K["nc3_35"], 8.1 * work * speed, places=3),
                              Line(K[press], 2.6 * work * speed, places=3),
                              Line(K["ct_oto10"], 1.3 * work * speed, places=3), pct(K["mk"], 2)])
    muc = "NỐI CỌC BÊ TÔNG CỐT THÉP"
    for s, (section, _pile, size) in enumerate(SECTIONS):
        book.add("AC.31%d11" % (s + 1), "Nối cọc bê tông cốt thép bằng hàn, cọc %s" % section,
                 "1 mối nối", "PL2", CH, muc,
                 [Line(K["thep_tam"], 6.8 * size, places=2), Line(K["que_han"], 1.2 * size, places=3),
                  Line(K["nc3_40"], 0.41 * size, places=3), Line(K["han23"], 0.2 * size, places=3)])


def bored(book):
    muc = "KHOAN TẠO LỖ CỌC KHOAN NHỒI TRÊN CẠN"
    diameters = [600, 800, 1000, 1200, 1500]
    for i, dia in enumerate(diameters):
        area = (dia / 1000.0) ** 2 * 0.785
        for z, (depth, depth_factor) in enumerate([("chiều sâu ≤ 30 m", 1.0), ("chiều sâu > 30 m", 1.15)]):
            for s, (soil, soil_factor) in enumerate([("đất cấp I, II", 1.0), ("đất cấp III, IV", 1.35)]):
                work = depth_factor * soil_factor
                book.add("AC.41%d%d%d" % (i + 1, z + 1, s + 1),
                         "Khoan tạo lỗ cọc khoan nhồi trên cạn, đường kính %d mm, %s, %s"
                         % (dia, depth, soil), "1 m", "PL2", CH, muc,
                         [Line(K["bentonit"], 39 * area, places=2), Line(K["nuoc"], 0.42 * area, places=3),
                          Line(K["thep_tam"], 0.9 * area, places=3), pct(K["vlk"], 3),
                          Line(K["nc3_40"], 0.21 * work * (0.7 + area), places=3),
                          Line(K["khoan_nhoi"], 0.028 * work * (0.7 + area), places=4),
                          Line(K["bom_bentonit"], 0.021 * work * (0.7 + area), places=4),
                          Line(K["ct_xich25"], 0.015 * work * (0.7 + area), places=4), pct(K["mk"], 3)])


def sheet_piles(book):
    muc = "ĐÓNG, NHỔ CỪ THÉP BẰNG BÚA RUNG"
    for n, (length, factor) in enumerate([("chiều dài cừ ≤ 12 m", 1.0), ("chiều dài cừ > 12 m", 1.2)]):
        for s, (soil, soil_factor) in enumerate(SOILS):
            book.add("AC.61%d%d1" % (n + 1, s + 1),
                     "Đóng cừ thép bằng búa rung trên mặt đất, %s, %s" % (length, soil), "100 m", "PL2",
                     CH, muc, [Line(K["thep_hinh"], 12.5, places=2), pct(K["vlk"], 2),
                               Line(K["nc3_35"], 4.2 * factor * soil_factor, places=3),
                               Line(K["rung_cu"], 1.15 * factor * soil_factor, places=3),
                               Line(K["ct_xich25"], 1.15 * factor * soil_factor, places=3)])
        book.add("AC.62%d11" % (n + 1), "Nhổ cừ thép bằng búa rung, %s" % length, "100 m", "PL2", CH, muc,
                 [Line(K["nc3_35"], 3.4 * factor, places=3), Line(K["rung_cu"], 0.95 * factor, places=3),
                  Line(K["ct_xich25"], 0.95 * factor, places=3)])


def build(book):
    bamboo(book)
    driven(book)
    pressed(book)
    bored(book)
    sheet_piles(book)

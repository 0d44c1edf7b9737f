"""Appendix PL3 (building services installation) and PL6 (tunnels and waterway works)."""

from . import Line, pct
from .resources import K, add_resource

CH_BA = "CHƯƠNG I: LẮP ĐẶT HỆ THỐNG ĐIỆN TRONG CÔNG TRÌNH"
CH_BB = "CHƯƠNG II: LẮP ĐẶT HỆ THỐNG CẤP THOÁT NƯỚC TRONG CÔNG TRÌNH"
CH_HA = "CHƯƠNG I: CÔNG TÁC ĐÀO HẦM BẰNG KHOAN NỔ"
CH_HB = "CHƯƠNG II: CÔNG TÁC THI CÔNG DƯỚI NƯỚC"


def sized(alias, family, index, name, unit):
    key = "%s.%04d" % (family, index)
    return add_resource(alias, key, "VL", name, unit)


def electrical(book):
    muc = "LẮP ĐẶT ỐNG LUỒN, DÂY DẪN"
    for w, (way, factor) in enumerate([("đặt nổi", 1.0), ("đặt chìm", 1.35)]):
        for d, dia in enumerate([20, 25, 32, 40]):
            conduit = sized(None, "V13", 100 + d, "Ống luồn dây điện PVC D%d" % dia, "m")
            book.add("BA.11%d%d1" % (w + 1, d + 1), "Lắp đặt ống luồn dây điện PVC %s, đường kính %d mm" % (way, dia),
                     "100 m", "PL3", CH_BA, muc,
                     [Line(conduit, 102, places=1), Line(K["bang_dinh"], 2, places=1), pct(K["vlk"], 3),
                      Line(K["nc3_40"], (3.1 + 0.4 * d) * factor, places=3)])
    for w, (way, factor) in enumerate([("luồn trong ống", 1.0), ("đi nổi trên puli", 1.2)]):
        for s, size in enumerate(["1,5", "2,5", "4", "6", "10"]):
            wire = sized(None, "V13", 200 + s, "Dây điện Cu/PVC 1x%s mm²" % size, "m")
            book.add("BA.21%d%d1" % (w + 1, s + 1), "Kéo rải dây điện Cu/PVC %s, tiết diện 1x%s mm²" % (way, size),
                     "100 m", "PL3", CH_BA, muc,
                     [Line(wire, 102, places=1), Line(K["bang_dinh"], 0.5, places=1), pct(K["vlk"], 2),
                      Line(K["nc3_40"], (1.1 + 0.25 * s) * factor, places=3)])
    for s, size in enumerate([16, 35, 70, 120, 240]):
        cable = sized(None, "V13", 300 + s, "Cáp điện Cu/XLPE/PVC 4x%d mm²" % size, "m")
        book.add("BA.31%d11" % (s + 1), "Lắp đặt cáp điện Cu/XLPE/PVC trong ống, tiết diện 4x%d mm²" % size,
                 "100 m", "PL3", CH_BA, muc,
                 [Line(cable, 101.5, places=1), pct(K["vlk"], 2), Line(K["nc3_40"], 4.2 + 1.6 * s, places=3),
                  Line(K["ct_oto10"], 0.05 * s, places=3)])
    muc = "LẮP ĐẶT THIẾT BỊ ĐIỆN"
    for n, (what, material, labour) in enumerate([("ổ cắm đôi", "o_cam", 0.12), ("công tắc", "o_cam", 0.1),
                                                  ("đèn LED ốp trần", "den", 0.18),
                                                  ("đèn huỳnh quang 1,2 m", "den", 0.22)]):
        book.add("BA.41%d11" % (n + 1), "Lắp đặt %s" % what, "1 bộ", "PL3", CH_BA, muc,
                 [Line(K[material], 1, places=0), pct(K["vlk"], 5), Line(K["nc3_40"], labour, places=3)])


PVC = [21, 27, 34, 42, 48, 60, 75, 90, 110, 140, 160, 200]
PPR = [20, 25, 32, 40, 50, 63, 75, 90, 110]
GALV = [15, 20, 25, 32, 40, 50, 65, 80, 100]


def plumbing(book):
    muc = "LẮP ĐẶT ỐNG NHỰA uPVC"
    for w, (where, factor) in enumerate([("trong nhà", 1.0), ("ngoài nhà", 0.85)]):
        for d, dia in enumerate(PVC):
            pipe = sized(None, "V14", 100 + d, "Ống nhựa uPVC D%d" % dia, "m")
            book.add("BB.11%d%02d" % (w + 1, d + 1),
                     "Lắp đặt ống nhựa uPVC %s, nối bằng keo, đường kính %d mm" % (where, dia), "100 m", "PL3",
                     CH_BB, muc, [Line(pipe, 101.5, places=1), Line(K["keo_ong"], 0.05 + 0.012 * d, places=3),
                                  pct(K["vlk"], 2), Line(K["nc3_40"], (1.6 + 0.45 * d) * factor, places=3)])
    for d, dia in enumerate(PVC):
        fitting = sized(None, "V14", 300 + d, "Cút, tê nhựa uPVC D%d" % dia, "cái")
        book.add("BB.14%02d1" % (d + 1), "Lắp đặt phụ kiện nhựa uPVC nối bằng keo, đường kính %d mm" % dia,
                 "1 cái", "PL3", CH_BB, muc,
                 [Line(fitting, 1, places=0), Line(K["keo_ong"], 0.002 + 0.001 * d, places=4),
                  Line(K["nc3_40"], 0.04 + 0.012 * d, places=3)])
    muc = "LẮP ĐẶT ỐNG NHỰA PPR"
    for d, dia in enumerate(PPR):
        pipe = sized(None, "V14", 200 + d, "Ống nhựa PPR D%d" % dia, "m")
        book.add("BB.21%02d1" % (d + 1), "Lắp đặt ống nhựa PPR nối bằng hàn nhiệt, đường kính %d mm" % dia,
                 "100 m", "PL3", CH_BB, muc,
                 [Line(pipe, 101.5, places=1), pct(K["vlk"], 2), Line(K["nc3_40"], 1.9 + 0.5 * d, places=3),
                  Line(K["han_ong"], 0.3 + 0.08 * d, places=3)])
    muc = "LẮP ĐẶT ỐNG THÉP TRÁNG KẼM"
    for d, dia in enumerate(GALV):
        pipe = sized(None, "V14", 400 + d, "Ống thép tráng kẽm D%d" % dia, "m")
        book.add("BB.31%02d1" % (d + 1), "Lắp đặt ống thép tráng kẽm nối bằng ren, đường kính %d mm" % dia,
                 "100 m", "PL3", CH_BB, muc,
                 [Line(pipe, 101, places=1), Line(K["phu_kien"], 12 + d, places=0), pct(K["vlk"], 3),
                  Line(K["nc3_40"], 4.1 + 0.9 * d, places=3), Line(K["mai"], 0.2 + 0.05 * d, places=3)])


ROCK_CLASSES = [("đá cấp I", 1.35), ("đá cấp II", 1.15), ("đá cấp III", 1.0), ("đá cấp IV", 0.86)]


def tunnels(book):
    muc = "ĐÀO HẦM NGANG BẰNG KHOAN NỔ"
    for s, (section, factor) in enumerate([("tiết diện ≤ 10 m²", 1.3), ("tiết diện ≤ 30 m²", 1.0),
                                           ("tiết diện > 30 m²", 0.82)]):
        for r, (rock, hardness) in enumerate(ROCK_CLASSES):
            work = factor * hardness
            book.add("HA.11%d%d1" % (s + 1, r + 1), "Đào hầm ngang bằng khoan nổ, %s, %s" % (section, rock),
                     "100 m³", "PL6", CH_HA, muc,
                     [Line(K["mui_khoan"], 4.2 * work, places=2), Line(K["thep_tam"], 35 * work, places=1),
                      Line(K["dien"], 820 * work, places=1), Line(K["diezel"], 96 * work, places=1),
                      pct(K["vlk"], 4), Line(K["ham_lo"], 62 * work, places=2),
                      Line(K["co_dien_mo"], 8.5 * work, places=2), Line(K["nen_khi"], 4.1 * work, places=3),
                      Line(K["dao_mini"], 1.9 * work, places=3), pct(K["mk"], 5)])


def waterway(book):
    muc = "CÔNG TÁC LẶN VÀ ĐỊNH VỊ DƯỚI NƯỚC"
    for d, (depth, factor) in enumerate([("độ sâu ≤ 10 m", 1.0), ("độ sâu ≤ 20 m", 1.4), ("độ sâu > 20 m", 1.9)]):
        book.add("HB.11%d11" % (d + 1), "Lặn kiểm tra, khảo sát kết cấu công trình dưới nước, %s" % depth,
                 "1 ca lặn", "PL6", CH_HB, muc,
                 [Line(K["oxy"], 0.5 * factor, places=2), Line(K["tho_lan"], 1.0, places=2),
                  Line(K["tho_lan2"], 1.0, places=2), Line(K["nc2_35"], 2.0, places=2),
                  Line(K["tau_keo"], 0.5 * factor, places=3)])
    for w, (where, coastal) in enumerate([("trên sông", False), ("trên biển", True)]):
        crew = [Line(K["thuyen_truong"], 0.25, places=3), Line(K["thuyen_pho"], 0.25, places=3),
                Line(K["mt_bien" if coastal else "mt_song"], 0.25, places=3),
                Line(K["thuy_thu"], 0.75, places=3), Line(K["tho_may"], 0.25, places=3)]
        book.add("HB.21%d11" % (w + 1), "Thả, định vị phao tiêu báo hiệu %s" % where, "1 phao", "PL6", CH_HB,
                 muc, [Line(K["thep_tam"], 8.5, places=2), Line(K["son_gi"], 1.2, places=2)] + crew
                 + [Line(K["nc2_35"], 1.5, places=3), Line(K["lai_xe"], 0.1, places=3),
                    Line(K["nc_vhm"], 0.2, places=3),
                    Line(K["sa_lan"], 0.3, places=3), Line(K["tau_keo"], 0.3, places=3)])


HDPE = [32, 40, 50, 63, 75, 90, 110, 160, 200, 250, 315, 400]


def pipes_fixtures(book):
    muc = "LẮP ĐẶT ỐNG NHỰA HDPE"
    for j, (joint, factor, machine) in enumerate([("nối bằng măng sông", 1.0, None),
                                                  ("nối bằng hàn nhiệt", 1.15, "han_ong")]):
        for d, dia in enumerate(HDPE):
            pipe = sized(None, "V14", 500 + d, "Ống nhựa HDPE D%d" % dia, "m")
            lines = [Line(pipe, 101, places=1), pct(K["vlk"], 2 if machine else 4),
                     Line(K["nc3_40"], (1.4 + 0.55 * d) * factor, places=3)]
            if machine:
                lines.append(Line(K[machine], 0.25 + 0.1 * d, places=3))
            if dia >= 250:
                lines.append(Line(K["ct_oto10"], 0.1 * (d - 8), places=3))
            book.add("BB.41%d%02d" % (j + 1, d + 1), "Lắp đặt ống nhựa HDPE %s, đường kính %d mm" % (joint, dia),
                     "100 m", "PL3", CH_BB, muc, lines)
    muc = "LẮP ĐẶT THIẾT BỊ VỆ SINH"
    for n, (what, material, labour) in enumerate([("xí bệt", "xi_bet", 1.2), ("chậu rửa lavabo", "lavabo", 0.9),
                                                  ("tiểu nam treo tường", "tieu_nam", 0.8),
                                                  ("vòi rửa", "voi_rua", 0.15)]):
        book.add("BB.51%d11" % (n + 1), "Lắp đặt %s" % what, "1 bộ", "PL3", CH_BB, muc,
                 [Line(K[material], 1, places=0), Line(K["phu_kien"], 2, places=0), pct(K["vlk"], 3),
                  Line(K["nc3_40"], labour, places=3)])
    for d, dia in enumerate([15, 20, 25, 32, 40, 50]):
        valve = sized(None, "V14", 600 + d, "Van đồng ren D%d" % dia, "cái")
        book.add("BB.52%d11" % (d + 1), "Lắp đặt van đồng nối ren, đường kính %d mm" % dia, "1 cái", "PL3", CH_BB,
                 muc, [Line(valve, 1, places=0), pct(K["vlk"], 5), Line(K["nc3_40"], 0.12 + 0.05 * d, places=3)])


def switchgear(book):
    muc = "LẮP ĐẶT APTOMAT, QUẠT"
    for p, poles in enumerate(["1 pha", "3 pha"]):
        for a, amps in enumerate([10, 50, 100, 200]):
            breaker = sized(None, "V13", 400 + 4 * p + a, "Aptomat %s %d A" % (poles, amps), "cái")
            book.add("BA.51%d%d1" % (p + 1, a + 1), "Lắp đặt aptomat %s, cường độ dòng điện ≤ %d A" % (poles, amps),
                     "1 cái", "PL3", CH_BA, muc,
                     [Line(breaker, 1, places=0), pct(K["vlk"], 5),
                      Line(K["nc3_40"], 0.2 + 0.12 * a + 0.2 * p, places=3)])
    book.add("BA.52111", "Lắp đặt quạt trần", "1 cái", "PL3", CH_BA, muc,
             [Line(K["quat_tran"], 1, places=0), pct(K["vlk"], 5), Line(K["nc3_40"], 0.45, places=3)])


def build_pl3(book):
    electrical(book)
    switchgear(book)
    plumbing(book)
    pipes_fixtures(book)


def build_pl6(book):
    tunnels(book)
    waterway(book)

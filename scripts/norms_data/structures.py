"""Chapters AD (roads), AG (precast concrete), AH (timber) and AI (steel) of appendix PL2."""

from . import Line, pct
from .mixes import concrete, mortar
from .resources import K

CH_AD = "CHƯƠNG IV: CÔNG TÁC LÀM ĐƯỜNG"
CH_AG = "CHƯƠNG VII: CÔNG TÁC SẢN XUẤT VÀ LẮP DỰNG CẤU KIỆN BÊ TÔNG ĐÚC SẴN"
CH_AH = "CHƯƠNG VIII: CÔNG TÁC SẢN XUẤT, LẮP DỰNG CẤU KIỆN GỖ"
CH_AI = "CHƯƠNG IX: CÔNG TÁC SẢN XUẤT, LẮP DỰNG CẤU KIỆN SẮT THÉP"


def roads(book):
    muc = "LÀM MÓNG ĐƯỜNG"
    for m, (material, name) in enumerate([("cpda1", "cấp phối đá dăm loại 1"), ("cpda2", "cấp phối đá dăm loại 2")]):
        for w, (work, factor) in enumerate([("đường làm mới", 1.0), ("đường mở rộng", 1.18)]):
            for layer, (where, layer_factor) in enumerate([("lớp dưới", 1.0), ("lớp trên", 1.08)]):
                f = factor * layer_factor
                book.add("AD.11%d%d%d" % (m + 1, w + 1, layer + 1), "Làm móng %s, %s, %s" % (name, where, work),
                         "100m³", "PL2", CH_AD, muc,
                         [Line(K[material], 142, places=1), Line(K["nc3_35"], 3.6 * f, places=3),
                          Line(K["lu10"], 0.21 * f, places=3), Line(K["lu_rung25"], 0.21 * f, places=3),
                          Line(K["lu_lop16"], 0.34 * f, places=3), Line(K["san110"], 0.08 * f, places=3),
                          Line(K["tuoi_nuoc"], 0.21 * f, places=3), pct(K["mk"], 0.5)])
    muc = "LÀM MẶT ĐƯỜNG"
    for r, rate in enumerate(["0,5", "1,0"]):
        book.add("AD.211%d1" % (r + 1), "Tưới lớp dính bám mặt đường bằng nhũ tương nhựa đường, lượng nhựa %s kg/m²"
                 % rate, "100m²", "PL2", CH_AD, muc,
                 [Line(K["nhu_tuong"], 52.5 * (r + 1), places=2), Line(K["nc3_35"], 0.18, places=3),
                  Line(K["tuoi_nhua"], 0.022 * (1 + 0.5 * r), places=4), Line(K["nen_khi"], 0.015, places=4)])
    for m, (mix_key, name) in enumerate([("btn_c125", "hạt trung"), ("btn_c95", "hạt mịn")]):
        for t, cm in enumerate([4, 5, 6, 7]):
            book.add("AD.23%d%d1" % (m + 1, t + 1),
                     "Rải thảm mặt đường bê tông nhựa chặt %s, chiều dày mặt đường đã lèn ép %d cm" % (name, cm),
                     "100m²", "PL2", CH_AD, muc,
                     [Line(K[mix_key], 2.35 * cm * 1.0, places=3), Line(K["diezel"], 0.6, places=2),
                      Line(K["nc3_40"], 1.6 + 0.25 * cm, places=3),
                      Line(K["rai_btn"], 0.025 + 0.003 * cm, places=4), Line(K["lu10"], 0.045 + 0.004 * cm, places=4),
                      Line(K["lu_lop16"], 0.032 + 0.003 * cm, places=4), pct(K["mk"], 2)])
    for n, kg in enumerate([1.5, 3.0, 4.5]):
        name = "Láng nhựa mặt đường %d lớp, lượng nhựa %s kg/m²" % (n + 1, str(kg).replace(".", ","))
        book.add("AD.241%d1" % (n + 1), name,
                 "100m²", "PL2", CH_AD, muc,
                 [Line(K["nhua"], 100 * kg * 1.02, places=1), Line(K["da_mat"], 1.4 * (n + 1), places=3),
                  Line(K["mazut"], 4.2 * (n + 1), places=2), Line(K["nc3_35"], 2.1 * (n + 1), places=3),
                  Line(K["tuoi_nhua"], 0.05 * (n + 1), places=4), Line(K["lu85"], 0.06 * (n + 1), places=4)])
    muc = "LẮP ĐẶT ỐNG CỐNG, RẢI VẢI ĐỊA KỸ THUẬT"
    for p, (pipe, dia, crane) in enumerate([("ong_cong60", 600, 0.02), ("ong_cong80", 800, 0.028),
                                            ("ong_cong100", 1000, 0.036)]):
        book.add("AD.411%d1" % (p + 1), "Lắp đặt ống cống bê tông đúc sẵn, đường kính %d mm" % dia, "1 m",
                 "PL2", CH_AD, muc,
                 [Line(K[pipe], 1.005, places=3), Line(mortar(100, "cát vàng"), 0.005 * (p + 1), places=4),
                  Line(K["nc3_35"], 0.32 + 0.11 * p, places=3), Line(K["ct_oto10"], crane, places=4)])
    for w, (where, labour) in enumerate([("mặt bằng", 0.21), ("mái taluy", 0.3)]):
        book.add("AD.511%d1" % (w + 1), "Rải vải địa kỹ thuật trên %s" % where, "100m²", "PL2", CH_AD, muc,
                 [Line(K["vai_dia"], 110, places=1), pct(K["vlk"], 1), Line(K["nc2_30"], labour * 10, places=3)])


PRECAST = [("cọc", 2.1, "dam_dui"), ("cột", 2.6, "dam_dui"), ("dầm, xà", 2.4, "dam_dui"),
           ("tấm đan, mái hắt, lanh tô", 2.2, "dam_ban"), ("panen", 2.0, "dam_ban"),
           ("ống cống, ống buy", 3.0, "dam_dui")]


def precast(book):
    muc = "BÊ TÔNG CẤU KIỆN ĐÚC SẴN"
    for e, (element, labour, vibrator) in enumerate(PRECAST):
        for g, grade in enumerate([200, 250, 300]):
            book.add("AG.11%d1%d" % (e + 1, g + 1),
                     "Bê tông cấu kiện đúc sẵn %s, đá 1x2, mác %d" % (element, grade), "1 m³", "PL2", CH_AG,
                     muc, [Line(concrete("1x2", grade), 1.015, places=4), Line(K["nuoc"], 0.05, places=3),
                           Line(K["nc3_35"], labour, places=3), Line(K["tron250"], 0.095, places=4),
                           Line(K[vibrator], 0.089, places=4)])
    muc = "VÁN KHUÔN CẤU KIỆN ĐÚC SẴN"
    for e, (element, labour, _vibrator) in enumerate(PRECAST):
        book.add("AG.31%d11" % (e + 1), "Ván khuôn gỗ cấu kiện đúc sẵn %s" % element, "100m²", "PL2", CH_AG,
                 muc, [Line(K["go_van"], 0.52, places=3), Line(K["go_da"], 0.17, places=3),
                       Line(K["dinh"], 9.5, places=2), Line(K["nc2_40"], 10 * labour, places=3)])
    muc = "LẮP DỰNG CẤU KIỆN BÊ TÔNG ĐÚC SẴN"
    for w, (weight, labour, crane) in enumerate([("≤ 50 kg", 0.08, 0.0), ("≤ 200 kg", 0.16, 0.0),
                                                 ("≤ 500 kg", 0.29, 0.012), ("≤ 1 tấn", 0.41, 0.018),
                                                 ("≤ 2 tấn", 0.58, 0.027)]):
        book.add("AG.41%d11" % (w + 1), "Lắp dựng tấm đan, mái hắt, lanh tô đúc sẵn, trọng lượng %s" % weight,
                 "1 cấu kiện", "PL2", CH_AG, muc,
                 [Line(mortar(75, "cát mịn ML 1,5 ÷ 2,0"), 0.004 * (w + 1), places=4),
                  Line(K["nc3_35"], labour, places=3), Line(K["ct_oto10"], crane, places=4)])


def precast_members(book):
    muc = "LẮP DỰNG CỘT, DẦM BÊ TÔNG CỐT THÉP ĐÚC SẴN"
    for m, (member, material) in enumerate([("cột bê tông cốt thép đúc sẵn", "cot_bt"),
                                            ("dầm bê tông cốt thép đúc sẵn", "dam_bt")]):
        for w, (weight, crane, shifts) in enumerate([("≤ 1 tấn", "ct_oto10", 0.05), ("≤ 2 tấn", "ct_oto16", 0.07),
                                                     ("≤ 5 tấn", "ct_oto25", 0.11), ("≤ 10 tấn", "ct_xich25", 0.16)]):
            book.add("AG.42%d%d1" % (m + 1, w + 1), "Lắp dựng %s, trọng lượng %s" % (member, weight),
                     "1 cấu kiện", "PL2", CH_AG, muc,
                     [Line(K[material], 1, places=0), Line(concrete("1x2", 300), 0.02 * (w + 1), places=4),
                      Line(K["thep_tam"], 2.5 * (w + 1), places=2), Line(K["que_han"], 0.6 * (w + 1), places=2),
                      Line(K["nc3_40"], 0.8 + 0.45 * w + 0.2 * m, places=3), Line(K["han23"], 0.1 * (w + 1),
                                                                                  places=3),
                      Line(K[crane], shifts, places=3)])


def timber(book):
    muc = "SẢN XUẤT, LẮP DỰNG CẤU KIỆN GỖ"
    for s, span in enumerate([6, 9, 12]):
        book.add("AH.111%d1" % (s + 1), "Sản xuất vì kèo gỗ, khẩu độ ≤ %d m" % span, "1 m³", "PL2", CH_AH, muc,
                 [Line(K["go_nhom4"], 1.12, places=3), Line(K["bulong"], 6 + 2 * s, places=0),
                  Line(K["dinh"], 1.8, places=2), Line(K["nc3_40"], 9.5 + 1.5 * s, places=3)])
        book.add("AH.121%d1" % (s + 1), "Lắp dựng vì kèo gỗ, khẩu độ ≤ %d m" % span, "1 m³", "PL2", CH_AH, muc,
                 [Line(K["nc3_40"], 2.8 + 0.6 * s, places=3), Line(K["ct_oto10"], 0.04 * s, places=3)])
    book.add("AH.13111", "Làm xà gồ, cầu phong, li tô gỗ", "1 m³", "PL2", CH_AH, muc,
             [Line(K["go_nhom4"], 1.08, places=3), Line(K["dinh"], 6.2, places=2), Line(K["nc3_40"], 7.4, places=3)])


STEEL_PARTS = [("cột thép, trọng lượng ≤ 1 tấn", 18.2), ("cột thép, trọng lượng ≤ 5 tấn", 14.6),
               ("dầm thép", 15.8), ("vì kèo thép, khẩu độ ≤ 18 m", 17.1), ("vì kèo thép, khẩu độ ≤ 36 m", 15.2),
               ("xà gồ thép", 11.3), ("lan can, tay vịn thép", 24.5), ("hoa sắt cửa, hàng rào", 27.9)]


def steel(book):
    muc = "SẢN XUẤT CẤU KIỆN SẮT THÉP"
    for p, (part, labour) in enumerate(STEEL_PARTS):
        book.add("AI.11%d11" % (p + 1), "Sản xuất %s" % part, "1 tấn", "PL2", CH_AI, muc,
                 [Line(K["thep_hinh"], 865, places=1), Line(K["thep_tam"], 155, places=1),
                  Line(K["que_han"], 18.5 + p, places=2), Line(K["oxy"], 3.1, places=2),
                  Line(K["dat_den"], 12.4, places=2), Line(K["son_gi"], 6.1, places=2), pct(K["vlk"], 2),
                  Line(K["nc3_40"], labour, places=3), Line(K["han23"], 3.9 + 0.2 * p, places=3),
                  Line(K["han_hoi"], 0.62, places=3), Line(K["mai"], 1.2, places=3),
                  Line(K["ct_oto10"], 0.18, places=3), pct(K["mk"], 3)])
    muc = "LẮP DỰNG CẤU KIỆN SẮT THÉP"
    for p, (part, labour) in enumerate(STEEL_PARTS[:6]):
        for h, (height, factor, crane) in enumerate([("chiều cao ≤ 6 m", 1.0, "ct_oto16"),
                                                     ("chiều cao ≤ 28 m", 1.15, "ct_oto25"),
                                                     ("chiều cao > 28 m", 1.3, "ct_thap40")]):
            book.add("AI.6%d1%d1" % (p + 1, h + 1), "Lắp dựng %s, %s" % (part, height), "1 tấn", "PL2", CH_AI,
                     muc, [Line(K["bulong"], 12, places=0), Line(K["que_han"], 4.2, places=2), pct(K["vlk"], 5),
                           Line(K["nc3_40"], labour * 0.42 * factor, places=3),
                           Line(K["han23"], 0.9, places=3), Line(K[crane], 0.21 * factor, places=3)])


def build_roads(book):
    roads(book)


def build_structures(book):
    precast(book)
    precast_members(book)
    timber(book)
    steel(book)

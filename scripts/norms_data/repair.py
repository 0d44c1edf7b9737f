"""Appendix PL4 (repair and upkeep of buildings) and PL5 (tests of building materials)."""

from . import Line, pct
from .mixes import lime_mortar, mortar
from .resources import K

CH_SA = "CHƯƠNG I: CÔNG TÁC PHÁ DỠ, THÁO DỠ, LÀM SẠCH"
CH_SB = "CHƯƠNG II: CÔNG TÁC SỬA CHỮA KẾT CẤU VÀ HOÀN THIỆN"
CH_SC = "CHƯƠNG III: CÔNG TÁC TU BỔ, PHỤC HỒI DI TÍCH"
CH_EA = "CHƯƠNG I: THÍ NGHIỆM VẬT LIỆU XÂY DỰNG"
CH_EB = "CHƯƠNG II: THÍ NGHIỆM CẤU KIỆN VÀ KẾT CẤU"
SAND = "cát mịn ML 1,5 ÷ 2,0"
HEIGHTS = [("chiều cao ≤ 4 m", 1.0), ("chiều cao ≤ 16 m", 1.15), ("chiều cao > 16 m", 1.3)]


def removal(book):
    works = [("Đục tẩy lớp vữa trát tường", "1 m²", 0.11), ("Đục tẩy lớp vữa trát trần", "1 m²", 0.16),
             ("Cạo bỏ lớp sơn, vôi cũ trên tường", "1 m²", 0.05), ("Tháo dỡ mái ngói", "1 m²", 0.09),
             ("Tháo dỡ mái tôn", "1 m²", 0.05), ("Tháo dỡ cửa", "1 m²", 0.13),
             ("Cạo rỉ kết cấu thép bằng bàn chải sắt", "1 m²", 0.08)]
    for w, (name, unit, labour) in enumerate(works):
        for h, (height, factor) in enumerate(HEIGHTS):
            book.add("SA.1%d1%d1" % (w + 1, h + 1), "%s, %s" % (name, height), unit, "PL4", CH_SA,
                     "PHÁ DỠ, THÁO DỠ, LÀM SẠCH BỀ MẶT", [Line(K["nc2_30"], labour * factor, places=4)])


def dismantling(book):
    muc = "THÁO DỠ KẾT CẤU"
    works = [("Tháo dỡ kết cấu gạch xây", "1 m³", 1.3, None),
             ("Tháo dỡ kết cấu bê tông cốt thép", "1 m³", 3.6, "khoan_bt"),
             ("Tháo dỡ kết cấu thép", "1 tấn", 5.2, "han_hoi"), ("Tháo dỡ kết cấu gỗ", "1 m³", 1.8, None),
             ("Tháo dỡ trần thạch cao", "1 m²", 0.08, None), ("Tháo dỡ gạch ốp, lát", "1 m²", 0.12, None)]
    for w, (name, unit, labour, machine) in enumerate(works):
        for h, (height, factor) in enumerate(HEIGHTS):
            lines = [Line(K["nc2_35"], labour * factor, places=3)]
            if machine:
                lines.append(Line(K[machine], labour * 0.2, places=3))
            if h == 2:
                lines.append(Line(K["van_thang08"], 0.02 * labour, places=4))
            book.add("SA.2%d1%d1" % (w + 1, h + 1), "%s, %s" % (name, height), unit, "PL4", CH_SA, muc, lines)


def patching(book):
    muc = "SỬA CHỮA BẰNG VỮA"
    works = [("Trát vá tường", 0.018, 0.31), ("Trát vá trần", 0.018, 0.46), ("Trát vá trụ, cột", 0.02, 0.52),
             ("Láng vá nền, sàn", 0.03, 0.21)]
    for w, (name, qty, labour) in enumerate(works):
        for g, grade in enumerate([50, 75, 100]):
            for h, (height, factor) in enumerate(HEIGHTS):
                book.add("SB.1%d%d%d1" % (w + 1, g + 1, h + 1),
                         "%s, vữa xi măng mác %d, %s" % (name, grade, height), "1 m²", "PL4", CH_SB, muc,
                         [Line(mortar(grade, SAND), qty, places=4),
                          Line(K["nc3_35"], labour * factor, places=3)])
    muc = "SỬA CHỮA BÊ TÔNG, CỐT THÉP"
    book.add("SB.21111", "Vá sửa bề mặt bê tông bằng vữa sửa chữa gốc xi măng", "1 m²", "PL4", CH_SB, muc,
             [Line(K["chong_tham"], 4.5, places=2), pct(K["vlk"], 5), Line(K["nc3_40"], 0.42, places=3),
              Line(K["mai"], 0.03, places=3)])
    book.add("SB.22111", "Thay thế cốt thép bị ăn mòn, đường kính ≤ 18 mm", "1 tấn", "PL4", CH_SB, muc,
             [Line(K["thep18"], 1020, places=1), Line(K["que_han"], 8.2, places=2),
              Line(K["nc3_40"], 18.4, places=3), Line(K["han23"], 1.9, places=3), Line(K["mai"], 0.8, places=3)])
    muc = "SỬA CHỮA MÁI, CỬA"
    for h, (height, factor) in enumerate(HEIGHTS):
        book.add("SB.31%d11" % (h + 1), "Thay ngói vỡ mái ngói 22 viên/m², %s" % height, "1 m²", "PL4", CH_SB, muc,
                 [Line(K["ngoi22"], 8, places=0), Line(mortar(50, SAND), 0.002, places=4),
                  Line(K["nc3_35"], 0.16 * factor, places=3)])
        book.add("SB.32%d11" % (h + 1), "Sơn sửa cửa gỗ, 1 nước lót 2 nước phủ, %s" % height, "1 m²", "PL4",
                 CH_SB, muc, [Line(K["son_dau"], 0.28, places=3), Line(K["giay_ram"], 0.3, places=3),
                              Line(K["nc3_35"], 0.12 * factor, places=3)])


def heritage(book):
    muc = "PHỤC HỒI TRANG TRÍ"
    works = [("Phục hồi hoa văn, phù điêu đắp vữa", lime_mortar(25), 2.6),
             ("Phục hồi câu đối, hoành phi chạm khắc gỗ", K["go_nhom4"], 4.1),
             ("Phục hồi mái đao, đầu đao đắp vữa", lime_mortar(25), 3.3)]
    for w, (name, material, labour) in enumerate(works):
        for c, (complexity, factor) in enumerate([("đơn giản", 1.0), ("phức tạp", 1.6)]):
            book.add("SC.11%d%d1" % (w + 1, c + 1), "%s, hoa văn %s" % (name, complexity), "1 m²", "PL4", CH_SC,
                     muc, [Line(material, 0.03, places=4), pct(K["vlk"], 10),
                           Line(K["nghe_nhan"], labour * factor * 0.4, places=3),
                           Line(K["nc4_40"], labour * factor * 0.6, places=3)])


MATERIAL_TESTS = [
    ("Thí nghiệm xi măng", ["Xác định độ mịn", "Xác định thời gian đông kết", "Xác định cường độ nén",
                            "Xác định độ ổn định thể tích"]),
    ("Thí nghiệm cát", ["Xác định thành phần hạt và mô đun độ lớn", "Xác định hàm lượng bùn, bụi, sét",
                        "Xác định khối lượng thể tích xốp"]),
    ("Thí nghiệm đá dăm", ["Xác định thành phần hạt", "Xác định độ nén dập trong xi lanh",
                           "Xác định hàm lượng hạt thoi dẹt"]),
    ("Thí nghiệm bê tông", ["Nén mẫu bê tông lập phương 150x150x150 mm", "Xác định độ sụt của hỗn hợp bê tông",
                            "Xác định độ chống thấm nước"]),
    ("Thí nghiệm thép", ["Thử kéo thép tròn", "Thử uốn thép tròn"]),
    ("Thí nghiệm gạch xây", ["Xác định cường độ nén", "Xác định độ hút nước"]),
]


def testing(book):
    for t, (family, items) in enumerate(MATERIAL_TESTS):
        for i, item in enumerate(items):
            effort = 1 + 0.3 * i + 0.1 * t
            press = "may_nen" if "nén" in item or "kéo" in item else "thi_nghiem"
            book.add("EA.1%d%d11" % (t + 1, i + 1), "%s, %s" % (family, item[0].lower() + item[1:]), "1 chỉ tiêu",
                     "PL5", CH_EA, family.upper(),
                     [Line(K["hoa_chat"], 0.01 * effort, places=3), Line(K["mau_thu"], 0.05, places=3),
                      Line(K["dien"], 2.5 * effort, places=2), pct(K["vlk"], 5),
                      Line(K["ky_su6"], 0.12 * effort, places=3), Line(K["ky_su4"], 0.18 * effort, places=3),
                      Line(K[press], 0.08 * effort, places=3)])
    muc = "THÍ NGHIỆM CẤU KIỆN, KẾT CẤU TẠI HIỆN TRƯỜNG"
    for n, (name, labour, machine) in enumerate([("Thí nghiệm nén tĩnh cọc bằng tải trọng, tải trọng ≤ 100 T", 12, "ct_oto25"),
                                                 ("Thí nghiệm nén tĩnh cọc bằng tải trọng, tải trọng ≤ 300 T", 19, "ct_oto25"),
                                                 ("Thí nghiệm biến dạng lớn cọc (PDA)", 4.5, "ct_oto16"),
                                                 ("Thí nghiệm siêu âm cọc khoan nhồi", 2.2, "may_tinh"),
                                                 ("Thí nghiệm xác định cường độ bê tông bằng súng bật nẩy", 0.3, "may_tinh")]):
        book.add("EB.11%d11" % (n + 1), name, "1 cọc" if n < 4 else "1 cấu kiện", "PL5", CH_EB, muc,
                 [Line(K["thep_hinh"], 5 * (n < 2), places=1), pct(K["vlk"], 5),
                  Line(K["ky_su6"], labour * 0.3, places=3), Line(K["nc3_35"], labour * 0.7, places=3),
                  Line(K[machine], labour * 0.08, places=3)])


def build_pl4(book):
    removal(book)
    dismantling(book)
    patching(book)
    heritage(book)


def build_pl5(book):
    testing(book)

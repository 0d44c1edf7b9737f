"""Appendix PL1: surveying (CA), geotechnical drilling (CB) and soil, rock and water tests (CC)."""

from . import Line, pct, roman
from .resources import K

CH_CA = "CHƯƠNG I: CÔNG TÁC ĐO ĐẠC ĐỊA HÌNH"
CH_CB = "CHƯƠNG II: CÔNG TÁC KHOAN, ĐÀO THĂM DÒ ĐỊA CHẤT"
CH_CC = "CHƯƠNG III: CÔNG TÁC THÍ NGHIỆM ĐẤT, ĐÁ, NƯỚC"
TERRAIN = [1.0, 1.22, 1.5, 1.86, 2.3, 2.85]


def terrain(t):
    return "cấp địa hình " + roman(t + 1)


def control(book):
    kinds = [("Lưới khống chế mặt bằng, đường chuyền hạng IV", 2.9, "toan_dac"),
             ("Lưới khống chế mặt bằng, đường chuyền cấp 1", 1.9, "toan_dac"),
             ("Lưới khống chế mặt bằng, đường chuyền cấp 2", 1.4, "toan_dac"),
             ("Lưới khống chế mặt bằng bằng công nghệ GNSS, hạng IV", 2.2, "gps")]
    for k, (name, labour, machine) in enumerate(kinds):
        for t, factor in enumerate(TERRAIN):
            book.add("CA.1%d1%d0" % (k + 1, t + 1), "%s, %s" % (name, terrain(t)), "1 điểm", "PL1", CH_CA,
                     "KHỐNG CHẾ MẶT BẰNG",
                     [Line(K["moc_bt"], 1, places=0), Line(K["son_do"], 0.1, places=3),
                      Line(K["so_do"], 0.2, places=3), pct(K["vlk"], 5),
                      Line(K["ky_su4"], labour * factor * 0.4, places=3),
                      Line(K["nc2_35"], labour * factor * 0.6, places=3),
                      Line(K[machine], 0.35 * factor * (1.6 if machine == "gps" else 1), places=3),
                      Line(K["may_tinh"], 0.12, places=3)])
    kinds = [("Thủy chuẩn hạng III", 3.1), ("Thủy chuẩn hạng IV", 2.2), ("Thủy chuẩn kỹ thuật", 1.3)]
    for k, (name, labour) in enumerate(kinds):
        for t, factor in enumerate(TERRAIN):
            book.add("CA.2%d1%d0" % (k + 1, t + 1), "%s, %s" % (name, terrain(t)), "1 km", "PL1", CH_CA,
                     "KHỐNG CHẾ ĐỘ CAO",
                     [Line(K["coc_go"], 4, places=0), Line(K["son_do"], 0.05, places=3),
                      Line(K["so_do"], 0.5, places=3), pct(K["vlk"], 5),
                      Line(K["ky_su4"], labour * factor * 0.4, places=3),
                      Line(K["nc2_35"], labour * factor * 0.6, places=3),
                      Line(K["thuy_binh"], 0.42 * factor, places=3)])


def mapping(book):
    scales = [("tỷ lệ 1/200, đường đồng mức 0,5 m", 3.4), ("tỷ lệ 1/500, đường đồng mức 0,5 m", 1.8),
              ("tỷ lệ 1/1000, đường đồng mức 1 m", 1.0), ("tỷ lệ 1/2000, đường đồng mức 1 m", 0.55)]
    for s, (scale, factor) in enumerate(scales):
        for t, t_factor in enumerate(TERRAIN):
            work = factor * t_factor
            book.add("CA.3%d1%d0" % (s + 1, t + 1),
                     "Đo vẽ chi tiết bản đồ địa hình trên cạn, %s, %s" % (scale, terrain(t)), "1 ha",
                     "PL1", CH_CA, "ĐO VẼ CHI TIẾT BẢN ĐỒ ĐỊA HÌNH",
                     [Line(K["coc_go"], 6, places=0), Line(K["giay_ve"], 0.3, places=3),
                      Line(K["so_do"], 0.2, places=3), pct(K["vlk"], 5),
                      Line(K["ky_su4"], 2.3 * work, places=3), Line(K["nc2_35"], 3.1 * work, places=3),
                      Line(K["toan_dac"], 0.9 * work, places=3), Line(K["may_tinh"], 0.5 * work, places=3),
                      Line(K["may_in"], 0.05, places=3)])
    cuts = [("Đo vẽ mặt cắt dọc", 1.0), ("Đo vẽ mặt cắt ngang", 0.85)]
    for c, (name, factor) in enumerate(cuts):
        for w, (where, where_factor) in enumerate([("trên cạn", 1.0), ("dưới nước", 1.65)]):
            for t, t_factor in enumerate(TERRAIN):
                work = factor * where_factor * t_factor
                lines = [Line(K["coc_go"], 3, places=0), Line(K["so_do"], 0.3, places=3),
                         pct(K["vlk"], 5), Line(K["ky_su4"], 1.1 * work, places=3),
                         Line(K["nc2_35"], 1.7 * work, places=3), Line(K["toan_dac"], 0.4 * work, places=3)]
                if w:
                    lines.append(Line(K["tau_keo"], 0.2 * work, places=3))
                book.add("CA.4%d%d%d0" % (c + 1, w + 1, t + 1), "%s %s, %s" % (name, where, terrain(t)),
                         "100 m", "PL1", CH_CA, "ĐO VẼ MẶT CẮT ĐỊA HÌNH", lines)


def staking(book):
    works = [("Cắm tuyến công trình theo đồ án thiết kế", "1 km", 2.4),
             ("Cắm mốc giải phóng mặt bằng", "1 mốc", 0.35),
             ("Cắm mốc chỉ giới đường đỏ", "1 mốc", 0.42)]
    for w, (name, unit, labour) in enumerate(works):
        for t, factor in enumerate(TERRAIN):
            book.add("CA.5%d1%d0" % (w + 1, t + 1), "%s, %s" % (name, terrain(t)), unit, "PL1", CH_CA,
                     "CẮM TUYẾN, CẮM MỐC",
                     [Line(K["coc_go"] if w == 0 else K["moc_bt"], 12 if w == 0 else 1, places=0),
                      Line(K["son_do"], 0.1, places=3), pct(K["vlk"], 5),
                      Line(K["ky_su4"], labour * factor * 0.35, places=3),
                      Line(K["nc2_35"], labour * factor * 0.65, places=3),
                      Line(K["toan_dac"], labour * factor * 0.15, places=3)])


ROCKS = ["cấp đất đá I-III", "cấp đất đá IV-VI", "cấp đất đá VII-VIII", "cấp đất đá IX-X"]
DEPTHS = ["độ sâu hố khoan từ 0 m đến 30 m", "độ sâu hố khoan từ 0 m đến 60 m",
          "độ sâu hố khoan từ 0 m đến 100 m"]


def drilling(book):
    muc = "KHOAN XOAY BƠM RỬA BẰNG ỐNG MẪU"
    for w, (where, factor) in enumerate([("ở trên cạn", 1.0), ("ở dưới nước", 1.45)]):
        for z, depth in enumerate(DEPTHS):
            for r, rock in enumerate(ROCKS):
                work = factor * (1 + 0.18 * z) * (1 + 0.55 * r)
                lines = [Line(K["mui_khoan"], 0.04 * (1 + r), places=3), Line(K["ong_chong"], 0.05, places=3),
                         Line(K["can_khoan"], 0.03, places=3), Line(K["hop_mau"], 0.5, places=2),
                         Line(K["bentonit"], 6.5, places=2), pct(K["vlk"], 8),
                         Line(K["ky_su4"], 0.32 * work, places=3), Line(K["nc2_35"], 1.05 * work, places=3)]
                if w:
                    lines.append(Line(K["tho_lan2"], 0.08 * work, places=3))
                lines += [Line(K["khoan_xy1"], 0.28 * work, places=3), Line(K["bom_nuoc"], 0.2 * work, places=3)]
                if w:
                    lines.append(Line(K["sa_lan"], 0.28 * work, places=3))
                ok = 0 if (z == 2 and r == 3) else 1
                book.add("CB.1%d%d%d0" % (w + 1, z + 1, r + 1),
                         "Khoan xoay bơm rửa bằng ống mẫu %s, %s, %s" % (where, depth, rock), "1 m", "PL1",
                         CH_CB, muc, lines, ok=ok)
    muc = "KHOAN TAY, ĐÀO HỐ THĂM DÒ"
    for z, depth in enumerate(["độ sâu ≤ 10 m", "độ sâu ≤ 20 m"]):
        for s, soil in enumerate(["đất cấp I-II", "đất cấp III-IV"]):
            book.add("CB.31%d%d0" % (z + 1, s + 1), "Khoan tay, %s, %s" % (depth, soil), "1 m", "PL1",
                     CH_CB, muc, [Line(K["hop_mau"], 0.5, places=2), Line(K["ong_mau"], 0.2, places=2),
                                  pct(K["vlk"], 5), Line(K["ky_su4"], 0.12, places=3),
                                  Line(K["nc2_35"], 0.75 * (1 + 0.3 * z) * (1 + 0.5 * s), places=3)])
    for z, depth in enumerate(["sâu ≤ 2 m", "sâu ≤ 4 m", "sâu ≤ 6 m"]):
        for s, soil in enumerate(["đất cấp I-II", "đất cấp III-IV"]):
            book.add("CB.41%d%d0" % (z + 1, s + 1), "Đào hố thăm dò, %s, %s" % (depth, soil), "1 m³",
                     "PL1", CH_CB, muc, [Line(K["go_chong"], 0.01 * (z + 1), places=3),
                                         Line(K["ky_su4"], 0.08, places=3),
                                         Line(K["nc1_35"], 1.4 * (1 + 0.25 * z) * (1 + 0.6 * s), places=3)])


FIELD_TESTS = [("Thí nghiệm xuyên tĩnh", "xuyen_tinh", 0.21), ("Thí nghiệm xuyên tiêu chuẩn SPT", "xuyen_spt", 0.3),
               ("Thí nghiệm cắt cánh hiện trường", "xuyen_tinh", 0.26)]
SOIL_TESTS = {
    "CC.211": ("THÍ NGHIỆM CHỈ TIÊU VẬT LÝ CỦA ĐẤT", ["Xác định độ ẩm của đất", "Xác định khối lượng riêng của đất",
                                                      "Xác định khối lượng thể tích của đất",
                                                      "Xác định giới hạn chảy, giới hạn dẻo của đất",
                                                      "Xác định thành phần hạt của đất bằng phương pháp rây",
                                                      "Xác định thành phần hạt của đất bằng phương pháp tỷ trọng kế"]),
    "CC.212": ("THÍ NGHIỆM CHỈ TIÊU CƠ HỌC CỦA ĐẤT", ["Thí nghiệm nén một trục nở hông tự do",
                                                      "Thí nghiệm cắt phẳng, sơ đồ nhanh",
                                                      "Thí nghiệm cắt phẳng, sơ đồ cố kết nhanh",
                                                      "Thí nghiệm đầm nén tiêu chuẩn"]),
    "CC.213": ("THÍ NGHIỆM ĐẤT ĐẮP", ["Xác định hệ số thấm của đất trong phòng",
                                      "Xác định chỉ số CBR trong phòng"]),
    "CC.216": ("THÍ NGHIỆM NÉN BA TRỤC", ["Thí nghiệm nén ba trục, sơ đồ không cố kết không thoát nước (UU)",
                                         "Thí nghiệm nén ba trục, sơ đồ cố kết không thoát nước (CU)",
                                         "Thí nghiệm nén ba trục, sơ đồ cố kết thoát nước (CD)"]),
    "CC.217": ("THÍ NGHIỆM NÉN CỐ KẾT", ["Thí nghiệm nén cố kết theo cấp tải trọng tiêu chuẩn",
                                        "Thí nghiệm nén cố kết với tốc độ biến dạng không đổi"]),
    "CC.221": ("THÍ NGHIỆM MẪU ĐÁ", ["Xác định khối lượng riêng của đá", "Xác định độ hút nước của đá",
                                     "Xác định cường độ nén một trục của đá ở trạng thái khô",
                                     "Xác định cường độ nén một trục của đá ở trạng thái bão hòa"]),
    "CC.231": ("PHÂN TÍCH MẪU NƯỚC", ["Phân tích hóa học mẫu nước, toàn phần",
                                      "Phân tích hóa học mẫu nước, đơn giản",
                                      "Xác định độ ăn mòn của nước đối với bê tông"]),
}


def tests(book):
    for f, (name, machine, shifts) in enumerate(FIELD_TESTS):
        for z, depth in enumerate(["độ sâu ≤ 20 m", "độ sâu ≤ 40 m"]):
            for s, soil in enumerate(["đất cấp I-II", "đất cấp III-IV"]):
                work = (1 + 0.2 * z) * (1 + 0.4 * s)
                book.add("CC.1%d%d%d0" % (f + 1, z + 1, s + 1), "%s, %s, %s" % (name, depth, soil), "1 m",
                         "PL1", CH_CC, "THÍ NGHIỆM HIỆN TRƯỜNG",
                         [Line(K["so_do"], 0.05, places=3), pct(K["vlk"], 5),
                          Line(K["ky_su4"], 0.18 * work, places=3), Line(K["nc2_35"], 0.36 * work, places=3),
                          Line(K[machine], shifts * work, places=3)])
    for group, (_title, names) in SOIL_TESTS.items():
        for n, name in enumerate(names):
            effort = 1 + 0.35 * n + (1.5 if group in ("CC.216", "CC.217") else 0)
            lines = [Line(K["hoa_chat"], 0.02 * effort, places=3), Line(K["parafin"], 0.05, places=3),
                     Line(K["dien"], 1.2 * effort, places=2), pct(K["vlk"], 5),
                     Line(K["ky_su6"], 0.16 * effort, places=3),
                     Line(K["ky_su"], 0.22 * effort, places=3),
                     Line(K["thi_nghiem" if group != "CC.221" else "may_nen"], 0.12 * effort, places=3),
                     Line(K["may_tinh"], 0.02, places=3)]
            book.add("%s%d0" % (group, n + 1), name, "1 mẫu", "PL1", CH_CC, _title, lines)


def build(book):
    control(book)
    mapping(book)
    staking(book)
    drilling(book)
    tests(book)

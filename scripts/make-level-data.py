#!/usr/bin/env python3
"""Writes the classification tables of construction works by level, the list of works with great
impact on public safety, the option lists of the appraisal conditions and the ministries by kind.

    scripts/make-level-data.py [DATA_FOLDER]

DATA_FOLDER defaults to data/du-lieu of this checkout; the files go to its cap-cong-trinh/ folder:
the tables (cap-cong-trinh.json, "cap-cong-trinh/1") and their seal (ban-chot.json, the SHA-256 of
the tables). The output is the same bytes on every run.

The published rows are carried as printed: "1.1.1.2" (primary school), "1.1.6" (religious works),
"1.2.5.2" (nuclear power plant), "1.4.1.1" (roads, expressways), the height and storeys of "2.1",
the public-safety list, the option lists and the ministries. Every other item is sample data in the
same shape, marked `"mau": true`, so that the program can be tried on every table; replacing an
item by the official one needs no change of the program.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from data_files import write_sealed  # noqa: E402

SAMPLE_NOTE = ("Các mục ghi \"mau\": true là dữ liệu mẫu do nhóm phát triển chương trình tự soạn theo đúng "
               "dạng của Thông tư 34/2026/TT-BXD để chạy thử; thay bằng mục của văn bản khi có, không cần "
               "sửa chương trình. Các mục khác chép đúng văn bản.")


def steps(a, b, c, d):
    """Thresholds falling from special level to IV at the bounds a > b > c > d."""
    return ["≥" + a, b + " ÷ <" + a, c + " ÷ <" + b, d + " ÷ <" + c, "<" + d]


def tcs(unit):
    return "TCS (" + unit + "/năm)"


def tsl(unit):
    return "TSL (" + unit + "/năm)"


def item(ma, ten, criteria=None, fixed=None, note=None, sample=True):
    out = {"ma": ma, "ten": ten}
    if fixed is not None:
        out["moiQuyMo"] = fixed
    if criteria:
        out["tieuChi"] = [{"ten": name, "o": list(cells)} for name, cells in criteria]
    if note:
        out["ghiChu"] = note
    if sample:
        out["mau"] = True
    return out


def numbered(prefix, rows):
    """Items "prefix.1", "prefix.2", … from (name, criterion, thresholds) rows."""
    return [item(prefix + "." + str(k + 1), name, [(crit, cells)]) for k, (name, crit, cells) in enumerate(rows)]


def table_1_1():
    school = [None, None, "≥1.000", "<1.000", None]
    return [
        item("1.1.1.1", "Nhà trẻ, trường mẫu giáo", [("Tổng số cháu toàn trường", [None, None, "≥500", "<500", None])]),
        item("1.1.1.2", "Trường tiểu học",
             [("Tổng số học sinh toàn trường", [None, None, "≥700", "<700", None])], sample=False),
        item("1.1.1.3", "Trường trung học cơ sở", [("Tổng số học sinh toàn trường", school)]),
        item("1.1.1.4", "Trường trung học phổ thông", [("Tổng số học sinh toàn trường", school)]),
        item("1.1.1.5", "Trường đại học, cao đẳng, trung cấp",
             [("Tổng số sinh viên toàn trường", [None, "≥8.000", "3.000 ÷ <8.000", "<3.000", None])]),
        item("1.1.2.1", "Bệnh viện đa khoa, bệnh viện chuyên khoa",
             [("Tổng số giường bệnh lưu trú", [None, ">1.000", "250 ÷ 1.000", "<250", None])]),
        item("1.1.2.2", "Trạm y tế, phòng khám đa khoa",
             [("Tổng số giường bệnh lưu trú", [None, None, "≥30", "10 ÷ <30", "<10"])]),
        item("1.1.3.1", "Sân vận động",
             [("Sức chứa khán giả (nghìn chỗ)", ["≥40", "20 ÷ <40", "5 ÷ <20", "<5", None]),
              ("Quy mô thi đấu", ["Đạt chuẩn thi đấu thể thao cấp quốc tế",
                                  "Đạt chuẩn thi đấu thể thao cấp quốc gia", None, None, None])]),
        item("1.1.3.2", "Nhà thi đấu, nhà tập luyện",
             [("Sức chứa khán giả (nghìn chỗ)", ["≥7,5", "5 ÷ <7,5", "2 ÷ <5", "<2", None])]),
        item("1.1.3.3", "Bể bơi", [("Sức chứa khán giả (nghìn chỗ)", [None, "≥5", "2 ÷ <5", "<2", None])]),
        item("1.1.4.1", "Trung tâm hội nghị, nhà hát, nhà văn hóa, rạp chiếu phim",
             [("Sức chứa (nghìn người)", [">3", "1,2 ÷ 3", "0,3 ÷ <1,2", "<0,3", None])]),
        item("1.1.4.2", "Bảo tàng, thư viện, nhà triển lãm",
             [("Tầm quan trọng", [None, "Quốc gia", "Tỉnh", "Xã", None])]),
        item("1.1.5.1", "Trung tâm thương mại, siêu thị",
             [("Tổng diện tích kinh doanh (m²)", [None, ">10.000", "5.000 ÷ 10.000", "500 ÷ <5.000", "<500"])]),
        item("1.1.5.2", "Khách sạn, nhà nghỉ", [("Số phòng", [None, "≥500", "150 ÷ <500", "20 ÷ <150", "<20"])]),
        item("1.1.6", "Công trình tôn giáo", fixed="III", sample=False),
        item("1.1.7.1", "Trụ sở cơ quan nhà nước, tổ chức chính trị - xã hội",
             [("Tầm quan trọng", ["Quốc gia", "Tỉnh", "Xã", None, None])]),
        item("1.1.7.2", "Nhà chung cư, nhà ở tập thể", note="Xác định cấp theo Bảng 2 (quy mô kết cấu)."),
    ]


def table_1_2():
    out = []
    out += numbered("1.2.1", [
        ("Nhà máy sản xuất xi măng", tcs("triệu tấn"), steps("5", "3", "1", "0,5")),
        ("Nhà máy sản xuất gạch ốp lát", tcs("triệu m²"), steps("20", "10", "5", "1")),
        ("Nhà máy sản xuất kính xây dựng", tcs("nghìn tấn"), steps("300", "150", "50", "10")),
        ("Nhà máy sản xuất vật liệu chịu lửa", tcs("nghìn tấn"), steps("200", "100", "30", "5")),
        ("Nhà máy sản xuất gạch đất nung", tcs("triệu viên"), steps("200", "100", "30", "10")),
        ("Nhà máy sản xuất gạch không nung", tcs("triệu viên"), steps("300", "150", "50", "20")),
        ("Nhà máy sản xuất vôi công nghiệp", tcs("nghìn tấn"), steps("500", "200", "50", "10")),
        ("Trạm trộn bê tông thương phẩm", tcs("nghìn m³"), steps("1.000", "500", "200", "50")),
        ("Nhà máy sản xuất cấu kiện bê tông đúc sẵn", tcs("nghìn m³"), steps("300", "150", "50", "10")),
        ("Nhà máy sản xuất sứ vệ sinh", tcs("nghìn sản phẩm"), steps("1.500", "800", "300", "100")),
        ("Nhà máy sản xuất tấm thạch cao", tcs("triệu m²"), steps("60", "30", "10", "2")),
        ("Nhà máy chế biến đá ốp lát", tcs("nghìn m²"), steps("1.000", "500", "100", "20")),
    ])
    metal = [
        ("1.2.2.1", "Nhà máy luyện gang", tcs("triệu tấn"), steps("3", "1", "0,5", "0,1")),
        ("1.2.2.2", "Nhà máy luyện thép", tcs("triệu tấn"), steps("3", "1", "0,5", "0,1")),
        ("1.2.2.3", "Nhà máy cán thép", tcs("triệu tấn"), steps("2", "1", "0,3", "0,1")),
        ("1.2.2.4", "Nhà máy luyện đồng", tcs("nghìn tấn"), steps("200", "100", "30", "10")),
        ("1.2.2.5", "Nhà máy luyện nhôm", tcs("nghìn tấn"), steps("500", "250", "100", "20")),
        ("1.2.2.6", "Nhà máy luyện kẽm, chì", tcs("nghìn tấn"), steps("100", "50", "10", "3")),
        ("1.2.2.7", "Nhà máy sản xuất alumin", tcs("triệu tấn"), steps("2", "1", "0,3", "0,1")),
        ("1.2.2.8a", "Nhà máy chế tạo máy biến áp", tcs("nghìn MVA"), steps("40", "20", "5", "1")),
        ("1.2.2.8b", "Nhà máy chế tạo động cơ điện", tcs("nghìn chiếc"), steps("500", "200", "50", "10")),
        ("1.2.2.8c", "Nhà máy sản xuất dây và cáp điện", tcs("nghìn tấn"), steps("100", "50", "10", "2")),
        ("1.2.2.8d", "Nhà máy chế tạo thiết bị đóng cắt", tcs("nghìn bộ"), steps("200", "100", "20", "5")),
        ("1.2.2.8đ", "Nhà máy sản xuất pin, ắc quy", tcs("triệu kWh"), steps("5.000", "2.000", "500", "100")),
        ("1.2.2.9", "Nhà máy đóng tàu", "Trọng tải tàu (nghìn DWT)", steps("100", "50", "10", "1")),
        ("1.2.2.10", "Nhà máy lắp ráp ô tô", tcs("nghìn xe"), steps("100", "50", "20", "5")),
        ("1.2.2.11", "Nhà máy chế tạo kết cấu thép", tcs("nghìn tấn"), steps("100", "50", "10", "3")),
    ]
    out += [item(ma, name, [(crit, cells)]) for ma, name, crit, cells in metal]
    out += numbered("1.2.3", [
        ("Mỏ than hầm lò", tsl("triệu tấn"), steps("3", "1,5", "0,5", "0,1")),
        ("Mỏ than lộ thiên", tsl("triệu tấn"), steps("5", "2", "1", "0,3")),
        ("Nhà máy tuyển than", tcs("triệu tấn"), steps("5", "2", "1", "0,3")),
        ("Mỏ quặng hầm lò", tsl("triệu tấn"), steps("2", "1", "0,3", "0,1")),
        ("Mỏ quặng lộ thiên", tsl("triệu tấn"), steps("3", "1", "0,5", "0,1")),
        ("Nhà máy tuyển quặng", tcs("triệu tấn"), steps("3", "1", "0,5", "0,1")),
        ("Mỏ đá làm vật liệu xây dựng", tsl("triệu m³"), steps("2", "1", "0,3", "0,05")),
        ("Mỏ cát, sỏi", tsl("triệu m³"), steps("1", "0,5", "0,1", "0,02")),
        ("Mỏ sét, cao lanh", tsl("triệu tấn"), steps("1", "0,5", "0,1", "0,02")),
        ("Nhà máy chế biến quặng bô xít", tcs("triệu tấn"), steps("3", "1", "0,5", "0,1")),
    ])
    out += numbered("1.2.4", [
        ("Giàn khai thác dầu khí trên biển", "Vùng khai thác",
         ["Ngoài khơi, nước sâu", "Thềm lục địa", "Ven bờ", None, None]),
        ("Nhà máy lọc dầu", tcs("triệu tấn"), steps("10", "5", "1", "0,5")),
        ("Nhà máy chế biến khí", tcs("triệu m³ khí"), steps("5.000", "2.000", "500", "100")),
        ("Kho xăng dầu", "Tổng dung tích kho (nghìn m³)", steps("300", "100", "10", "1")),
        ("Kho khí hóa lỏng", "Tổng dung tích kho (nghìn m³)", steps("100", "50", "5", "0,5")),
        ("Tuyến ống dẫn dầu", "Chiều dài tuyến (km)", steps("300", "100", "20", "5")),
        ("Tuyến ống dẫn khí", "Áp suất thiết kế (bar)", steps("150", "80", "20", "5")),
        ("Cửa hàng xăng dầu", "Số cột bơm", [None, None, ">20", "5 ÷ 20", "<5"]),
        ("Trạm chiết nạp khí hóa lỏng", tcs("nghìn tấn"), steps("100", "50", "10", "2")),
        ("Nhà máy sản xuất nhiên liệu sinh học", tcs("triệu lít"), steps("500", "200", "50", "10")),
        ("Nhà máy sản xuất đạm từ khí", tcs("nghìn tấn"), steps("1.000", "500", "100", "20")),
        ("Kho chứa dầu thô ngầm", "Tổng dung tích kho (triệu m³)", steps("5", "2", "0,5", "0,1")),
    ])
    kv = ["≥500", "220", "110", "22; 35", "<22"]
    out += [
        item("1.2.5.1", "Nhà máy nhiệt điện", [("TCS (MW)", steps("2.000", "600", "50", "5"))]),
        item("1.2.5.2", "Nhà máy điện hạt nhân", fixed="dac-biet", sample=False),
        item("1.2.5.3", "Công trình thủy điện", [
            ("TCS (MW)", [">1.000", ">50 ÷ 1.000", ">30 ÷ 50", ">2 ÷ 30", "≤2"]),
            ("Dung tích hồ chứa nước ứng với mực nước dâng bình thường (triệu m³)",
             [">1.000", ">200 ÷ 1.000", ">20 ÷ 200", ">3 ÷ 20", "≤3"]),
            ("Chiều cao đập vật liệu đất, đất - đá trên nền nhóm A (m)",
             [">100", ">70 ÷ 100", ">25 ÷ 70", ">10 ÷ 25", "≤10"]),
            ("Chiều cao đập vật liệu đất, đất - đá trên nền nhóm B (m)",
             [">75", ">35 ÷ 75", ">15 ÷ 35", ">8 ÷ 15", "≤8"]),
            ("Chiều cao đập vật liệu đất, đất - đá trên nền nhóm C (m)",
             [">50", ">25 ÷ 50", ">15 ÷ 25", ">5 ÷ 15", "≤5"]),
            ("Chiều cao đập bê tông, bê tông cốt thép trên nền nhóm A (nền đá) (m)",
             [">100", ">60 ÷ 100", ">25 ÷ 60", ">10 ÷ 25", "≤10"]),
            ("Chiều cao đập bê tông, bê tông cốt thép trên nền nhóm B (m)",
             [">50", ">25 ÷ 50", ">10 ÷ 25", ">5 ÷ 10", "≤5"]),
            ("Chiều cao đập bê tông, bê tông cốt thép trên nền nhóm C (m)",
             [">25", ">20 ÷ 25", ">10 ÷ 20", ">5 ÷ 10", "≤5"]),
            ("Cột nước của đường ống áp lực (m)", [">300", ">200 ÷ 300", ">100 ÷ 200", ">30 ÷ 100", "≤30"]),
        ], note="Cấp của công trình thủy điện là cấp cao nhất xác định theo nhà máy, hồ chứa, đập và đường ống "
                "áp lực."),
        item("1.2.5.4", "Nhà máy điện gió", [("TCS (MW)", steps("1.000", "200", "50", "5"))]),
        item("1.2.5.5", "Nhà máy điện mặt trời", [("TCS (MW)", steps("1.000", "200", "50", "5"))]),
        item("1.2.5.6", "Nhà máy điện sinh khối", [("TCS (MW)", steps("500", "100", "20", "3"))]),
        item("1.2.5.7", "Nhà máy điện đốt chất thải", [("TCS (MW)", steps("300", "60", "10", "2"))]),
        item("1.2.5.8", "Nhà máy điện địa nhiệt", [("TCS (MW)", steps("300", "60", "10", "2"))]),
        item("1.2.5.9", "Nhà máy thủy điện tích năng", [("TCS (MW)", steps("1.200", "300", "50", "5"))]),
        item("1.2.5.10", "Đường dây tải điện", [("Cấp điện áp (kV)", kv)]),
        item("1.2.5.11", "Trạm biến áp", [("Cấp điện áp (kV)", kv)]),
        item("1.2.5.12", "Hệ thống lưu trữ năng lượng bằng pin", [("Dung lượng (MWh)", steps("1.000", "200", "20", "2"))]),
        item("1.2.5.13", "Nhà máy sản xuất hydro xanh", [(tcs("nghìn tấn"), steps("100", "50", "10", "1"))]),
        item("1.2.5.13", "Nhà máy sản xuất amoniac xanh", [(tcs("nghìn tấn"), steps("500", "200", "50", "5"))]),
        item("1.2.5.14", "Trạm sạc xe điện", [("Tổng công suất sạc (MW)", [None, None, "≥5", "1 ÷ <5", "<1"])]),
    ]
    chem = [
        ("Nhà máy sản xuất phân đạm", "nghìn tấn", ("1.000", "500", "100", "20")),
        ("Nhà máy sản xuất phân lân", "nghìn tấn", ("500", "200", "50", "10")),
        ("Nhà máy sản xuất phân NPK", "nghìn tấn", ("500", "200", "50", "10")),
        ("Nhà máy sản xuất axit sulfuric", "nghìn tấn", ("500", "200", "50", "10")),
        ("Nhà máy sản xuất xút - clo", "nghìn tấn", ("200", "100", "20", "5")),
        ("Nhà máy sản xuất sơn", "nghìn tấn", ("100", "50", "10", "2")),
        ("Nhà máy sản xuất chất tẩy rửa", "nghìn tấn", ("200", "100", "20", "5")),
        ("Nhà máy sản xuất săm lốp", "triệu chiếc", ("10", "5", "1", "0,2")),
        ("Nhà máy sản xuất nhựa PVC", "nghìn tấn", ("300", "100", "30", "5")),
        ("Nhà máy sản xuất hạt nhựa PE, PP", "nghìn tấn", ("500", "200", "50", "10")),
        ("Nhà máy sản xuất thuốc bảo vệ thực vật", "nghìn tấn", ("50", "20", "5", "1")),
        ("Nhà máy sản xuất hóa dược", "tấn", ("1.000", "500", "100", "20")),
        ("Nhà máy sản xuất thuốc chữa bệnh", "triệu đơn vị", ("5.000", "2.000", "500", "100")),
        ("Nhà máy sản xuất khí công nghiệp", "nghìn tấn", ("300", "100", "30", "5")),
        ("Nhà máy sản xuất vật liệu nổ công nghiệp", "nghìn tấn", ("50", "20", "5", "1")),
        ("Nhà máy sản xuất sô đa", "nghìn tấn", ("300", "100", "30", "5")),
        ("Nhà máy sản xuất cao su tổng hợp", "nghìn tấn", ("200", "100", "20", "5")),
        ("Nhà máy sản xuất mực in, chất màu", "nghìn tấn", ("50", "20", "5", "1")),
    ]
    out += numbered("1.2.6", [(name, tcs(unit), steps(*b)) for name, unit, b in chem])
    light = [
        ("Nhà máy bia", "triệu lít", ("500", "200", "50", "10")),
        ("Nhà máy nước giải khát", "triệu lít", ("500", "200", "50", "10")),
        ("Nhà máy chế biến sữa", "triệu lít", ("300", "100", "30", "5")),
        ("Nhà máy đường", "nghìn tấn mía", ("3.000", "1.500", "500", "100")),
        ("Nhà máy chế biến thủy sản", "nghìn tấn", ("100", "50", "10", "2")),
        ("Nhà máy chế biến thịt", "nghìn tấn", ("100", "50", "10", "2")),
        ("Nhà máy sản xuất dầu ăn", "nghìn tấn", ("300", "100", "30", "5")),
        ("Nhà máy sản xuất bánh kẹo", "nghìn tấn", ("50", "20", "5", "1")),
        ("Nhà máy sản xuất thuốc lá", "triệu bao", ("1.000", "500", "100", "20")),
        ("Nhà máy dệt", "triệu mét", ("100", "50", "10", "2")),
        ("Nhà máy sợi", "nghìn tấn", ("100", "50", "10", "2")),
        ("Nhà máy may mặc", "triệu sản phẩm", ("50", "20", "5", "1")),
        ("Nhà máy da giày", "triệu đôi", ("50", "20", "5", "1")),
        ("Nhà máy giấy", "nghìn tấn", ("500", "200", "50", "10")),
        ("Nhà máy bột giấy", "nghìn tấn", ("500", "200", "50", "10")),
        ("Nhà máy in", "triệu trang in", ("20.000", "10.000", "2.000", "500")),
        ("Nhà máy chế biến gỗ", "nghìn m³", ("300", "100", "30", "5")),
        ("Nhà máy sản xuất đồ nhựa gia dụng", "nghìn tấn", ("100", "50", "10", "2")),
        ("Nhà máy sản xuất sản phẩm điện tử", "triệu sản phẩm", ("50", "20", "5", "1")),
        ("Nhà máy sản xuất linh kiện điện tử", "triệu sản phẩm", ("500", "200", "50", "10")),
        ("Nhà máy chế biến cà phê", "nghìn tấn", ("100", "50", "10", "2")),
        ("Nhà máy chế biến chè", "nghìn tấn", ("30", "10", "3", "1")),
        ("Nhà máy chế biến tinh bột sắn", "nghìn tấn", ("200", "100", "30", "5")),
        ("Nhà máy xay xát, chế biến gạo", "nghìn tấn", ("300", "100", "30", "5")),
        ("Nhà máy sản xuất thức ăn chăn nuôi", "nghìn tấn", ("500", "200", "50", "10")),
    ]
    out += numbered("1.2.7", [(name, tcs(unit), steps(*b)) for name, unit, b in light])
    return out


def table_1_3():
    flow = "Công suất (nghìn m³/ngày đêm)"
    return [
        item("1.3.1.1", "Nhà máy nước, công trình xử lý nước sạch", [(flow, steps("500", "100", "30", "5"))]),
        item("1.3.1.2", "Tuyến ống cấp nước", [(flow, steps("500", "100", "30", "5"))]),
        item("1.3.1.3", "Trạm bơm nước thô, nước sạch", [(flow, steps("500", "100", "30", "5"))]),
        item("1.3.2.1", "Nhà máy, công trình xử lý nước thải", [(flow, steps("300", "50", "10", "3"))]),
        item("1.3.2.2", "Tuyến cống thoát nước mưa, cống chung",
             [("Đường kính trong của cống (mm)", [None, "≥2.000", "1.500 ÷ <2.000", "600 ÷ <1.500", "<600"])]),
        item("1.3.2.3", "Trạm bơm nước thải", [(flow, steps("300", "50", "10", "3"))]),
        item("1.3.2.4", "Hồ điều hòa", [("Diện tích mặt hồ (ha)", [None, "≥50", "20 ÷ <50", "5 ÷ <20", "<5"])]),
        item("1.3.3.1", "Khu xử lý chất thải rắn", [("Công suất (tấn/ngày)", steps("3.000", "500", "150", "50"))]),
        item("1.3.3.2", "Nhà máy đốt chất thải rắn", [("Công suất (tấn/ngày)", steps("3.000", "500", "150", "50"))]),
        item("1.3.3.3", "Trạm trung chuyển chất thải rắn",
             [("Công suất (tấn/ngày)", [None, None, "≥500", "100 ÷ <500", "<100"])]),
        item("1.3.4.1", "Cột ăng ten viễn thông", [("Chiều cao cột (m)", [None, ">200", ">100 ÷ 200", ">50 ÷ 100", "≤50"])]),
        item("1.3.4.2", "Nhà, trạm viễn thông", note="Xác định cấp theo Bảng 2 (quy mô kết cấu)."),
        item("1.3.4.3", "Cống, bể, hào, hầm tuy nen kỹ thuật",
             [("Chiều rộng trong của hầm (m)", [None, None, "≥6", "3 ÷ <6", "<3"])]),
        item("1.3.5.1", "Nhà tang lễ", [("Số phòng tang lễ", [None, None, "≥5", "2 ÷ <5", "<2"])]),
        item("1.3.5.2", "Cơ sở hỏa táng", [("Số lò hỏa táng", [None, "≥10", "5 ÷ <10", "<5", None])]),
        item("1.3.5.3", "Nghĩa trang", [("Diện tích (ha)", [None, "≥60", "30 ÷ <60", "10 ÷ <30", "<10"])]),
        item("1.3.6.1", "Nhà để xe ngầm", [("Số chỗ đỗ ô tô", [None, "≥1.000", "300 ÷ <1.000", "100 ÷ <300", "<100"])]),
        item("1.3.6.2", "Nhà để xe nổi", [("Số chỗ đỗ ô tô", [None, "≥2.000", "500 ÷ <2.000", "200 ÷ <500", "<200"])]),
        item("1.3.7.1", "Chiếu sáng công cộng", fixed="IV"),
        item("1.3.7.2", "Công viên, vườn hoa", [("Diện tích (ha)", [None, None, "≥20", "5 ÷ <20", "<5"])]),
    ]


def table_1_4():
    speed = [None, "≥120", "80 ÷ <120", "40 ÷ <80", "<40"]
    span = "Chiều dài nhịp lớn nhất (m)"
    tunnel = "Chiều dài hầm (m)"
    return [
        item("1.4.1.1", "Đường ô tô, đường ô tô cao tốc",
             [("Tốc độ thiết kế (km/h)", [">100", "100", "80", "60", "≤40"])], sample=False),
        item("1.4.1.2", "Đường đô thị", [("Tốc độ thiết kế (km/h)", [None, "≥80", "60", "40; 50", "≤30"])]),
        item("1.4.1.3", "Đường giao thông nông thôn", [("Loại đường", [None, None, None, "Loại A", "Loại B; C"])]),
        item("1.4.1.4", "Bến phà", [("Lưu lượng (xe/ngày đêm)", [None, None, "≥500", "100 ÷ <500", "<100"])]),
        item("1.4.1.5", "Bến xe khách", [("Số lượt xe xuất bến (lượt/ngày đêm)", [None, None, ">500", "100 ÷ 500", "<100"])]),
        item("1.4.1.6", "Trạm thu phí", [("Số làn thu phí", [None, None, "≥10", "4 ÷ <10", "<4"])]),
        item("1.4.1.7", "Trạm dừng nghỉ", [("Diện tích (ha)", [None, None, "≥5", "2 ÷ <5", "<2"])]),
        item("1.4.1.8", "Trạm đăng kiểm phương tiện", [("Số dây chuyền kiểm định", [None, None, "≥5", "2 ÷ <5", "<2"])]),
        item("1.4.2.1", "Đường sắt tốc độ cao", fixed="dac-biet"),
        item("1.4.2.2", "Đường sắt quốc gia", [("Tốc độ thiết kế (km/h)", [None, ">120", ">80 ÷ 120", "≤80", None])]),
        item("1.4.2.3", "Đường sắt đô thị", fixed="I"),
        item("1.4.2.4", "Ga đường sắt", [("Số đường đón gửi tàu", [None, "≥10", "5 ÷ <10", "<5", None])]),
        item("1.4.2.5", "Đề-pô đầu máy, toa xe", [("Diện tích (ha)", [None, "≥20", "5 ÷ <20", "<5", None])]),
        item("1.4.3.1", "Cầu đường bộ", [(span, [">150", "100 ÷ 150", "42 ÷ <100", "25 ÷ <42", "<25"])]),
        item("1.4.3.2", "Cầu đường sắt", [(span, [">100", "50 ÷ 100", "25 ÷ <50", "<25", None])]),
        item("1.4.3.3", "Cầu bộ hành", [(span, [None, None, "≥50", "25 ÷ <50", "<25"])]),
        item("1.4.3.4", "Cầu phao", [("Tải trọng (tấn)", [None, None, "≥30", "10 ÷ <30", "<10"])]),
        item("1.4.4.1", "Hầm đường ô tô", [(tunnel, [">3.000", "1.000 ÷ 3.000", "300 ÷ <1.000", "<300", None])]),
        item("1.4.4.2", "Hầm đường sắt", [(tunnel, [">3.000", "1.000 ÷ 3.000", "300 ÷ <1.000", "<300", None])]),
        item("1.4.4.3", "Hầm đi bộ", [(tunnel, [None, None, "≥100", "<100", None])]),
        item("1.4.4.4", "Hầm tàu điện ngầm", fixed="I"),
        item("1.4.5.1", "Cảng biển, bến cảng biển", [("Trọng tải tàu (nghìn DWT)", [">100", "50 ÷ 100", "30 ÷ <50", "10 ÷ <30", "<10"])]),
        item("1.4.5.2", "Cảng, bến thủy nội địa", [("Trọng tải tàu (tấn)", [None, ">5.000", "3.000 ÷ 5.000", "1.000 ÷ <3.000", "<1.000"])]),
        item("1.4.5.3", "Luồng hàng hải", [("Trọng tải tàu (nghìn DWT)", [">100", "50 ÷ 100", "30 ÷ <50", "10 ÷ <30", "<10"])]),
        item("1.4.5.4", "Đường thủy nội địa", [("Cấp kỹ thuật đường thủy", ["Đặc biệt", "I; II", "III", "IV; V", "VI"])]),
        item("1.4.5.5", "Công trình hàng hải khác (đèn biển, đài thông tin)",
             note="Xác định cấp theo Bảng 2 (quy mô kết cấu)."),
        item("1.4.6.1", "Nhà ga hàng không", [("Công suất (triệu hành khách/năm)", [">25", ">15 ÷ 25", ">5 ÷ 15", "≤5", None])]),
        item("1.4.6.2", "Khu bay", [("Cấp sân bay", ["4F", "4E", "4D", "4C; 3C", None])]),
        item("1.4.7.1", "Tuyến cáp treo vận chuyển người",
             [("Chiều dài tuyến (m)", [None, ">3.000", "1.000 ÷ 3.000", "<1.000", None])]),
        item("1.4.7.2", "Tuyến cáp treo vận chuyển hàng hóa",
             [("Chiều dài tuyến (m)", [None, None, ">3.000", "1.000 ÷ 3.000", "<1.000"])]),
    ]


def table_1_5():
    flow = "Lưu lượng thiết kế (m³/s)"
    return [
        item("1.5.1.1", "Công trình thủy lợi cấp nước", [("Diện tích tưới (nghìn ha)", [">75", ">50 ÷ 75", ">10 ÷ 50", ">2 ÷ 10", "≤2"])]),
        item("1.5.1.2", "Hồ chứa nước", [("Dung tích ứng với mực nước dâng bình thường (triệu m³)",
                                         [">1.000", ">200 ÷ 1.000", ">20 ÷ 200", ">3 ÷ 20", "≤3"])]),
        item("1.5.1.3", "Đập ngăn nước và công trình thủy lợi chịu áp khác",
             note="Xác định cấp theo chiều cao đập tại Bảng 2 (quy mô kết cấu)."),
        item("1.5.1.4", "Trạm bơm tưới, tiêu", [(flow, [">150", ">50 ÷ 150", ">10 ÷ 50", ">1 ÷ 10", "≤1"])]),
        item("1.5.1.5", "Cống, kênh dẫn nước", [(flow, [">150", ">50 ÷ 150", ">10 ÷ 50", ">1 ÷ 10", "≤1"])]),
        item("1.5.2.1", "Đê sông", [("Cấp đê", ["Đặc biệt", "I", "II", "III", "IV; V"])]),
        item("1.5.2.2", "Đê biển, đê cửa sông", [("Cấp đê", ["Đặc biệt", "I", "II", "III", "IV; V"])]),
        item("1.5.2.3", "Kè bảo vệ bờ sông, bờ biển", [("Chiều dài kè (km)", [None, None, ">5", "1 ÷ 5", "<1"])]),
        item("1.5.3.1", "Trang trại chăn nuôi", [("Số đơn vị vật nuôi", [None, None, "≥1.000", "300 ÷ <1.000", "<300"])]),
        item("1.5.3.2", "Trại sản xuất giống thủy sản", [("TCS (triệu con giống/năm)", [None, None, "≥500", "100 ÷ <500", "<100"])]),
        item("1.5.3.3", "Cơ sở giết mổ gia súc, gia cầm", [("Công suất (con/ngày)", [None, None, "≥1.000", "200 ÷ <1.000", "<200"])]),
        item("1.5.3.4", "Kho lương thực", [("Sức chứa (nghìn tấn)", [None, "≥100", "50 ÷ <100", "10 ÷ <50", "<10"])]),
        item("1.5.4.1", "Trạm quan trắc môi trường", fixed="IV"),
        item("1.5.4.2", "Khu xử lý chất thải nguy hại", [("Công suất (tấn/ngày)", [None, "≥500", "100 ÷ <500", "<100", None])]),
        item("1.5.4.3", "Vườn ươm giống cây lâm nghiệp", [("Diện tích (ha)", [None, None, "≥10", "2 ÷ <10", "<2"])]),
    ]


def table_2():
    height = "Chiều cao (m)"
    span = "Nhịp kết cấu lớn nhất (m)"
    dam = "Chiều cao đập (m)"
    out = [
        item("2.1", "Nhà, kết cấu dạng nhà, nhà có kết cấu nhiều tầng", [
            (height, [">H*", ">75 ÷ H*", ">28 ÷ 75", ">6 ÷ 28", "≤6"]),
            ("Số tầng cao", [">50", "25 ÷ 50", "8 ÷ 24", "2 ÷ 7", "1"]),
            ("Tổng diện tích sàn (nghìn m²)", [None, ">20", ">5 ÷ 20", ">1 ÷ 5", "≤1"]),
            (span, [">200", ">100 ÷ 200", ">50 ÷ 100", ">15 ÷ 50", "≤15"]),
            ("Độ sâu ngầm (m)", [">18", ">12 ÷ 18", ">6 ÷ 12", "≤6", None]),
            ("Số tầng ngầm", [">5", "3 ÷ 5", "2", "1", None]),
        ]),
        item("2.2", "Nhà xưởng, kho công nghiệp một tầng", [(span, [">200", ">100 ÷ 200", ">50 ÷ 100", ">15 ÷ 50", "≤15"])]),
        item("2.3", "Cột, trụ, tháp", [(height, [">300", ">200 ÷ 300", ">75 ÷ 200", ">26 ÷ 75", "≤26"])]),
        item("2.4", "Bể chứa, silo", [("Dung tích (nghìn m³)", [None, ">20", ">5 ÷ 20", ">1 ÷ 5", "≤1"]),
                                      (height, [None, ">75", ">28 ÷ 75", ">6 ÷ 28", "≤6"])]),
        item("2.5", "Ống khói", [(height, [">200", ">150 ÷ 200", ">75 ÷ 150", ">30 ÷ 75", "≤30"])]),
        item("2.6", "Tường chắn", [(height, [None, ">25", ">15 ÷ 25", ">5 ÷ 15", "≤5"])]),
    ]
    out += [
        item("2.7.1a", "Đập bê tông, bê tông cốt thép trên nền đá",
             [(dam, [">100", ">60 ÷ 100", ">25 ÷ 60", ">10 ÷ 25", "≤10"])]),
        item("2.7.1b", "Đập bê tông, bê tông cốt thép trên nền cát, cuội sỏi, đất cứng",
             [(dam, [">50", ">25 ÷ 50", ">10 ÷ 25", ">5 ÷ 10", "≤5"])]),
        item("2.7.1c", "Đập bê tông, bê tông cốt thép trên nền đất sét, đất mềm",
             [(dam, [">25", ">20 ÷ 25", ">10 ÷ 20", ">5 ÷ 10", "≤5"])]),
        item("2.7.2a", "Đập vật liệu đất, đất - đá trên nền đá", [(dam, [">100", ">70 ÷ 100", ">25 ÷ 70", ">10 ÷ 25", "≤10"])]),
        item("2.7.2b", "Đập vật liệu đất, đất - đá trên nền cát, cuội sỏi, đất cứng",
             [(dam, [">75", ">35 ÷ 75", ">15 ÷ 35", ">8 ÷ 15", "≤8"])]),
        item("2.7.2c", "Đập vật liệu đất, đất - đá trên nền đất sét, đất mềm",
             [(dam, [">50", ">25 ÷ 50", ">15 ÷ 25", ">5 ÷ 15", "≤5"])]),
    ]
    bridge = [">150", ">100 ÷ 150", ">42 ÷ 100", ">25 ÷ 42", "≤25"]
    tunnel = [("Diện tích mặt cắt ngang (m²)", [">100", ">50 ÷ 100", ">20 ÷ 50", "≤20", None])]
    rest = [
        ("2.8.1", "Cầu dầm, cầu khung", [(span, bridge)]),
        ("2.8.2", "Cầu treo dây võng, cầu dây văng", [(span, [">400", ">200 ÷ 400", ">100 ÷ 200", "≤100", None])]),
        ("2.8.3", "Cầu vòm", [(span, [">200", ">100 ÷ 200", ">50 ÷ 100", "≤50", None])]),
        ("2.9.1", "Hầm đường ô tô", tunnel),
        ("2.9.2", "Hầm đường sắt", tunnel),
        ("2.9.3", "Hầm đi bộ, hầm kỹ thuật", [("Diện tích mặt cắt ngang (m²)", [None, None, ">20", "≤20", None])]),
        ("2.10.1", "Bến cầu tàu, bến trọng lực", [("Chiều sâu nước trước bến (m)", [">15", ">10 ÷ 15", ">5 ÷ 10", "≤5", None])]),
        ("2.10.2", "Đê chắn sóng, đê chắn cát", [("Chiều sâu nước (m)", [">20", ">10 ÷ 20", ">5 ÷ 10", "≤5", None])]),
        ("2.10.3", "Ụ tàu, triền tàu", [("Trọng tải tàu (nghìn DWT)", [">100", ">50 ÷ 100", ">10 ÷ 50", "≤10", None])]),
        ("2.11.1", "Tuyến ống áp lực", [("Đường kính trong (mm)", [None, ">3.000", ">1.500 ÷ 3.000", ">600 ÷ 1.500", "≤600"])]),
        ("2.11.2", "Cống hộp", [("Khẩu độ (m)", [None, ">10", ">5 ÷ 10", ">2 ÷ 5", "≤2"])]),
        ("2.12", "Kè, tường chắn đất có neo", [(height, [None, ">25", ">15 ÷ 25", ">5 ÷ 15", "≤5"])]),
        ("2.13.1", "Móng cọc", [("Chiều dài cọc (m)", [None, ">60", ">45 ÷ 60", ">15 ÷ 45", "≤15"])]),
        ("2.13.2", "Móng bè", [("Chiều dày móng (m)", [None, ">4", ">2,5 ÷ 4", ">1 ÷ 2,5", "≤1"])]),
        ("2.14", "Mái không gian, mái treo", [(span, [">150", ">100 ÷ 150", ">50 ÷ 100", ">15 ÷ 50", "≤15"])]),
        ("2.15", "Công trình ngầm", [("Độ sâu ngầm (m)", [">18", ">12 ÷ 18", ">6 ÷ 12", "≤6", None])]),
        ("2.16", "Kho chứa ngầm", [("Dung tích (nghìn m³)", [">100", ">50 ÷ 100", ">10 ÷ 50", "≤10", None])]),
        ("2.17", "Cột ăng ten trên mái nhà", [(height, [None, None, ">50", ">20 ÷ 50", "≤20"])]),
        ("2.18", "Biển quảng cáo tấm lớn", [("Diện tích mặt biển (m²)", [None, None, ">200", ">40 ÷ 200", "≤40"])]),
        ("2.19", "Tháp làm mát", [(height, [">150", ">100 ÷ 150", ">50 ÷ 100", "≤50", None])]),
        ("2.20", "Bể bơi trên cao", [("Độ cao đặt bể (m)", [None, ">75", ">28 ÷ 75", "≤28", None])]),
        ("2.21", "Mái che khán đài", [("Chiều dài công xôn (m)", [">40", ">25 ÷ 40", ">10 ÷ 25", "≤10", None])]),
        ("2.22", "Cầu cạn", [(span, bridge)]),
        ("2.23", "Kết cấu treo, kết cấu dây", [(span, [">150", ">100 ÷ 150", ">50 ÷ 100", "≤50", None])]),
        ("2.24", "Kết cấu công trình trên biển", [("Độ sâu nước (m)", [">60", ">30 ÷ 60", ">10 ÷ 30", "≤10", None])]),
    ]
    out += [item(ma, name, criteria) for ma, name, criteria in rest]
    return out


PUBLIC_SAFETY = [
    ("I.1", "Nhà chung cư, nhà ở tập thể khác", "II"),
    ("I.2.1", "Công trình giáo dục, đào tạo, nghiên cứu", "II"),
    ("I.2.2", "Công trình y tế", "II"),
    ("I.2.3", "Công trình thể thao: sân vận động, nhà thi đấu, bể bơi, sân thi đấu có khán đài", "II"),
    ("I.2.4", "Công trình văn hóa: trung tâm hội nghị, nhà hát, nhà văn hóa, rạp, bảo tàng, thư viện, di tích, "
              "vui chơi giải trí, tập trung đông người…", "II"),
    ("I.2.5", "Công trình thương mại: trung tâm thương mại, siêu thị, nhà hàng, cửa hàng ăn uống…", "II"),
    ("I.2.6", "Công trình dịch vụ: khách sạn, nhà nghỉ, khu nghỉ dưỡng, bưu điện, viễn thông…", "II"),
    ("I.2.7", "Trụ sở, văn phòng làm việc", "II"),
    ("I.2.8", "Công trình đa năng hoặc hỗn hợp", "II"),
    ("I.2.9", "Công trình phục vụ dân sinh khác", "II"),
    ("II", "Công trình công nghiệp (vật liệu xây dựng, luyện kim, khai khoáng, dầu khí, năng lượng, hóa chất, "
           "công nghiệp nhẹ)", "II"),
    ("III.1-3", "Công trình cấp nước, thoát nước, xử lý chất thải rắn", "II"),
    ("III.4", "Hạ tầng kỹ thuật viễn thông thụ động: nhà, trạm viễn thông, cột ăng ten, cột treo cáp", "II"),
    ("III.5", "Nhà tang lễ; cơ sở hỏa táng", "II"),
    ("III.6", "Nhà để xe (ngầm và nổi); cống, bể, hào, hầm tuy nen kỹ thuật", "II"),
    ("IV.1a", "Đường ô tô cao tốc", None),
    ("IV.1b", "Đường ô tô, đường trong đô thị; bến phà; bến xe, trạm đăng kiểm, trạm thu phí, trạm dừng nghỉ", "II"),
    ("IV.1c", "Đường sắt quốc gia, địa phương, đô thị, chuyên dùng; hầm tàu điện ngầm", None),
    ("IV.1d", "Ga đường sắt, đề-pô; cầu (đường bộ, bộ hành, đường sắt, cầu phao); hầm đường ô tô, đường sắt, "
              "đi bộ", "II"),
    ("IV.2-3", "Cảng, bến thủy nội địa và cảng biển cho hành khách; đường thủy; công trình hàng hải khác", "II"),
    ("IV.4", "Nhà ga hàng không; khu bay", None),
    ("IV.5a", "Tuyến cáp treo và nhà ga vận chuyển người", None),
    ("IV.5b", "Tuyến cáp treo và nhà ga vận chuyển hàng hóa", "II"),
    ("V.1a", "Công trình thủy lợi cấp nước", "II"),
    ("V.1b", "Hồ chứa nước; đập ngăn nước và công trình thủy lợi chịu áp khác", "III"),
    ("V.2", "Công trình đê điều", None),
    ("V.3", "Công trình nông nghiệp và môi trường khác", "II"),
]

OPTIONS = {
    "nguonVon": [("dau-tu-cong", "Dự án đầu tư công"), ("ppp", "Dự án PPP"),
                 ("kinh-doanh-dnnn", "Dự án đầu tư kinh doanh của doanh nghiệp nhà nước"),
                 ("kinh-doanh", "Dự án đầu tư kinh doanh khác (vốn tư nhân)")],
    "baoCao": [("bcnckt", "Báo cáo nghiên cứu khả thi"), ("bcktkt", "Báo cáo kinh tế - kỹ thuật")],
    "nguoiQuyetDinh": [("bo", "Bộ, cơ quan trung ương"), ("ubnd-tinh", "Ủy ban nhân dân cấp tỉnh"),
                       ("ubnd-xa", "Ủy ban nhân dân cấp xã"), ("khac", "Doanh nghiệp, tổ chức khác")],
    "linhVuc": [("thuong", "Thông thường"),
                ("hang-khong-duong-sat-hang-hai", "Hàng không, đường sắt quốc gia, hàng hải"),
                ("thuy-loi-lien-tinh", "Thủy lợi, đê điều liên quan từ hai tỉnh trở lên"),
                ("tren-bien", "Công trình trên biển ngoài phạm vi quản lý của tỉnh")],
}

MINISTRIES = {
    "dan-dung": ("Bộ Xây dựng", "Sở Xây dựng"),
    "giao-thong": ("Bộ Xây dựng", "Sở Xây dựng"),
    "ha-tang-ky-thuat": ("Bộ Xây dựng", "Sở Xây dựng"),
    "cong-nghiep": ("Bộ Công Thương (công nghiệp vật liệu xây dựng: Bộ Xây dựng)",
                    "Sở Công Thương (công nghiệp vật liệu xây dựng: Sở Xây dựng)"),
    "nong-nghiep": ("Bộ Nông nghiệp và Môi trường", "Sở Nông nghiệp và Môi trường"),
}

TABLES = [
    ("1.1", "I", "Bảng 1.1 Công trình dân dụng", table_1_1, 17),
    ("1.2", "I", "Bảng 1.2 Công trình công nghiệp", table_1_2, 107),
    ("1.3", "I", "Bảng 1.3 Công trình hạ tầng kỹ thuật", table_1_3, 20),
    ("1.4", "I", "Bảng 1.4 Công trình giao thông", table_1_4, 30),
    ("1.5", "I", "Bảng 1.5 Công trình nông nghiệp và môi trường", table_1_5, 15),
    ("2", "II", "Bảng 2 Quy mô kết cấu", table_2, 37),
]


def document():
    tables = []
    for key, appendix, name, build, count in TABLES:
        items = build()
        if len(items) != count:
            raise SystemExit(f"{name}: {len(items)} mục, cần {count}")
        for it in items:
            for crit in it.get("tieuChi", []):
                if len(crit["o"]) != 5:
                    raise SystemExit(f"{it['ma']}: {crit['ten']} không đủ năm ô")
        tables.append({"khoa": key, "phuLuc": appendix, "ten": name, "muc": items})
    return {
        "dinhDang": "cap-cong-trinh/1",
        "ghiChu": SAMPLE_NOTE,
        "vanBan": "Thông tư 34/2026/TT-BXD",
        "cap": ["dac-biet", "I", "II", "III", "IV"],
        "bang": tables,
        "anhHuong": [{"ma": ma, "ten": ten, "tuCap": cap} if cap else {"ma": ma, "ten": ten}
                     for ma, ten, cap in PUBLIC_SAFETY],
        "luaChon": {field: [{"khoa": k, "ten": t} for k, t in options] for field, options in OPTIONS.items()},
        "boNganh": {kind: {"bo": bo, "so": so} for kind, (bo, so) in MINISTRIES.items()},
    }


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                               "data", "du-lieu")
    folder = os.path.join(root, "cap-cong-trinh")
    write_sealed(folder, "cap-cong-trinh.json", document(), "cap-cong-trinh/1", SAMPLE_NOTE)


if __name__ == "__main__":
    main()

"""Explanatory notes ("thuyết minh") of the sample set, in book order.

Four kinds: appendix and chapter notes apply by code prefix lists, group notes cover a few
sections together, section notes are keyed by a norm-like code whose trailing zeros are dropped.
"""

APPENDICES = [
    ("PL1-khao-sat", "PHỤ LỤC I: ĐỊNH MỨC DỰ TOÁN KHẢO SÁT XÂY DỰNG", ["CA", "CB", "CC"],
     "Định mức dự toán khảo sát xây dựng quy định mức hao phí vật liệu, nhân công và máy thi công để hoàn "
     "thành một đơn vị khối lượng công tác khảo sát.\nMức hao phí đã tính cho điều kiện làm việc bình thường; "
     "khảo sát ở vùng núi cao, hải đảo được điều chỉnh theo hệ số ghi trong từng chương."),
    ("PL2-xay-dung", "PHỤ LỤC II: ĐỊNH MỨC DỰ TOÁN XÂY DỰNG CÔNG TRÌNH",
     ["AA", "AB", "AC", "AD", "AE", "AF", "AG", "AH", "AI", "AK", "AL", "AM"],
     "Định mức dự toán xây dựng công trình là mức hao phí cần thiết về vật liệu, nhân công và máy thi công "
     "để hoàn thành một đơn vị khối lượng công tác xây dựng.\nMức hao phí vật liệu đã bao gồm hao hụt ở "
     "khâu thi công; vật liệu khác, máy khác tính bằng tỷ lệ phần trăm trên chi phí vật liệu chính, máy chính."),
    ("PL3-lap-dat", "PHỤ LỤC III: ĐỊNH MỨC DỰ TOÁN LẮP ĐẶT HỆ THỐNG KỸ THUẬT CÔNG TRÌNH", ["BA", "BB"],
     "Định mức lắp đặt tính cho hệ thống điện, cấp thoát nước trong công trình, chưa gồm công tác đào đắp, "
     "xây, trát để lắp đặt."),
    ("PL4-sua-chua", "PHỤ LỤC IV: ĐỊNH MỨC DỰ TOÁN SỬA CHỮA VÀ BẢO DƯỠNG CÔNG TRÌNH", ["SA", "SB", "SC"],
     "Áp dụng cho công tác sửa chữa, cải tạo, tu bổ công trình; khối lượng sửa chữa nhỏ lẻ dưới 10 m² "
     "được nhân hệ số 1,1 với hao phí nhân công."),
    ("PL5-thi-nghiem", "PHỤ LỤC V: ĐỊNH MỨC DỰ TOÁN THÍ NGHIỆM VẬT LIỆU, CẤU KIỆN", ["EA", "EB"],
     "Định mức tính cho một chỉ tiêu hoặc một mẫu thí nghiệm, đã gồm công lấy mẫu, gia công mẫu và lập "
     "báo cáo kết quả."),
    ("PL6-ham-thuy", "PHỤ LỤC VI: ĐỊNH MỨC DỰ TOÁN CÔNG TRÌNH HẦM VÀ THI CÔNG DƯỚI NƯỚC", ["HA", "HB"],
     "Áp dụng cho công tác đào hầm bằng khoan nổ và các công tác thi công, định vị dưới nước."),
]

CHAPTERS = {
    "CA": "Đo đạc địa hình tính theo cấp địa hình; cấp địa hình xác định theo mức độ che khuất, độ dốc và "
          "mật độ công trình trên khu đo.",
    "CB": "Khoan khảo sát tính theo cấp đất đá và độ sâu hố khoan; hố khoan sâu quá 100 m được lập định mức "
          "riêng.",
    "CC": "",
    "AA": "Công tác chuẩn bị mặt bằng gồm phát rừng, phá dỡ và vận chuyển phế thải trong phạm vi công trường.",
    "AB": "Định mức đào, đắp đất tính cho đất nguyên thổ theo cấp đất.\nĐào đất để đắp hoặc đắp bằng đất "
          "đào được tính riêng phần vận chuyển; khối lượng đắp tính theo thể tích đã đầm chặt.",
    "AC": "Đóng, ép cọc tính cho cọc thẳng đứng; cọc xiên được nhân hệ số 1,22 với nhân công và máy.",
    "AD": "Làm đường tính cho mặt đường làm mới; đường mở rộng có chiều rộng dưới 3 m nhân hệ số 1,18.",
    "AE": "Xây gạch đá tính cho khối xây hoàn chỉnh, đã gồm công bắc và tháo dỡ giàn giáo trong phạm vi "
          "chiều cao của định mức.",
    "AF": "Bê tông tại chỗ tính theo phương pháp sản xuất vữa bê tông và biện pháp đổ.\nVán khuôn và cốt "
          "thép tính riêng theo các mục ván khuôn, cốt thép.",
    "AG": "Cấu kiện đúc sẵn tính cho sản xuất tại bãi đúc trong công trường.",
    "AH": "Cấu kiện gỗ tính theo gỗ nhóm IV; gỗ nhóm khác điều chỉnh hệ số nhân công.",
    "AI": "Sản xuất cấu kiện sắt thép tính tại xưởng gia công của công trường.",
    "AK": "Công tác hoàn thiện tính cho bề mặt ở độ cao ≤ 16 m; cao hơn được nhân hệ số 1,05 với nhân công.",
    "AL": "Làm mái, chống thấm tính theo diện tích bề mặt hoàn thiện.",
    "AM": "Vận chuyển vật liệu tính theo nhóm vật liệu, phương tiện và cự ly; cự ly tính từ nguồn mua đến "
          "chân công trình.\nBốc xếp, vận chuyển thủ công và vận chuyển lên cao tính riêng theo các mục của "
          "chương này.",
}

GROUPS = [
    ("nhom:CC.21600", "THÍ NGHIỆM CƠ HỌC ĐẤT BẰNG THIẾT BỊ NÉN", ["CC.216", "CC.217"],
     "Thí nghiệm nén ba trục và nén cố kết tính cho một mẫu đất nguyên dạng, đã gồm công chuẩn bị mẫu "
     "và bão hòa mẫu."),
    ("nhom:AE.20000", "XÂY GẠCH CÁC LOẠI", ["AE.2", "AE.3", "AE.4", "AE.5", "AE.6"],
     "Khối lượng xây tính theo thể tích khối xây, trừ các lỗ cửa và lỗ trống có diện tích > 0,25 m²."),
    ("nhom:AF.80000", "VÁN KHUÔN VÀ CỐT THÉP", ["AF.7", "AF.8"],
     "Ván khuôn tính theo diện tích mặt tiếp xúc với bê tông; cốt thép tính theo khối lượng thép trong bản "
     "vẽ, đã gồm hao hụt gia công."),
    ("nhom:AM.23000", "VẬN CHUYỂN VẬT LIỆU BẰNG Ô TÔ", ["AM.23", "AM.24", "AM.25", "AM.26", "AM.27"],
     "Cự ly vận chuyển chia theo các bậc ≤ 1 km, ≤ 10 km, ≤ 60 km; đoạn trên 60 km lấy định mức bậc ≤ 60 km "
     "nhân hệ số 0,95.\nĐịnh mức tính cho đường loại 3; loại đường khác nhân hệ số theo Bảng 12.1."),
    ("nhom:AD.20000", "LÀM MẶT ĐƯỜNG", ["AD.21", "AD.23", "AD.24"], ""),
]

SECTIONS = [
    ("CA.10000", "KHỐNG CHẾ MẶT BẰNG", "Tính cho một điểm khống chế đã chôn mốc, đo nối và bình sai."),
    ("CA.21100", "THỦY CHUẨN HẠNG III", "Tính cho một km đường thủy chuẩn đo đi và đo về."),
    ("CA.30000", "ĐO VẼ CHI TIẾT BẢN ĐỒ ĐỊA HÌNH", "Tính cho một ha diện tích đo vẽ, đã gồm biên tập "
                                                  "và in bản đồ."),
    ("CB.10000", "KHOAN XOAY BƠM RỬA", "Chiều sâu hố khoan tính từ mặt đất tự nhiên; khoan dưới nước đã "
                                       "gồm công định vị phương tiện nổi."),
    ("CC.10000", "THÍ NGHIỆM HIỆN TRƯỜNG", "Tính cho một mét chiều sâu thí nghiệm."),
    ("CC.21000", "THÍ NGHIỆM MẪU ĐẤT TRONG PHÒNG", "Tính cho một mẫu đất; mẫu không nguyên dạng được nhân "
                                                   "hệ số 0,9 với nhân công."),
    ("AA.11000", "PHÁT RỪNG", "Mật độ cây tính theo số cây có đường kính ≥ 10 cm trên 100 m²."),
    ("AB.11100", "ĐÀO MÓNG BĂNG", "Đào móng băng tính cho móng có chiều dài lớn hơn 3 lần chiều rộng.\n"
                                  "Đã gồm công xúc đất lên miệng hố và sửa thành, đáy móng."),
    ("AB.11200", "ĐÀO MÓNG CỘT, TRỤ, HỐ KIỂM TRA", "Áp dụng cho hố đào có chiều dài không quá 3 lần "
                                                   "chiều rộng."),
    ("AB.11300", "ĐÀO KÊNH MƯƠNG, RÃNH THOÁT NƯỚC", ""),
    ("AB.12100", "ĐÀO BÙN", "Đào bùn trong điều kiện có nước ngập; đã gồm công tát nước."),
    ("AB.25000", "ĐÀO MÓNG CÔNG TRÌNH BẰNG MÁY ĐÀO", "Phần đào sửa bằng thủ công tính riêng; đất đào được "
                                                     "đổ lên phương tiện vận chuyển."),
    ("AB.41000", "VẬN CHUYỂN ĐẤT BẰNG Ô TÔ TỰ ĐỔ", "Cự ly vận chuyển tính từ trọng tâm khối đào đến "
                                                   "trọng tâm bãi đổ."),
    ("AC.20000", "ÉP TRƯỚC CỌC", "Định mức tính cho máy ép có đối trọng; chưa gồm công tác nối cọc."),
    ("AE.11000", "XÂY ĐÁ HỘC", "Đá hộc phải được chọn, rửa sạch trước khi xây."),
    ("AF.11000", "BÊ TÔNG LÓT MÓNG", "Bê tông lót tính theo thể tích đổ; chiều dày lót tối thiểu 5 cm."),
    ("AF.11200", "BÊ TÔNG MÓNG", "Móng có chiều rộng > 250 cm được nhân hệ số 0,95 với nhân công."),
    ("AF.20000", "BÊ TÔNG THƯƠNG PHẨM ĐỔ BẰNG MÁY BƠM", "Giá vữa bê tông thương phẩm lấy tại chân công "
                                                        "trình, đã gồm vận chuyển."),
    ("AK.10000", "CÔNG TÁC TRÁT", "Khối lượng trát tính theo diện tích bề mặt; trừ lỗ cửa > 0,5 m²."),
    ("AM.11000", "BỐC XẾP VẬT LIỆU", "Vật liệu rời (AM.111…) một mã định mức đã gồm cả xúc lên và đổ xuống."),
    ("AM.21000", "VẬN CHUYỂN VẬT LIỆU BẰNG THỦ CÔNG", "Cự ly vận chuyển thủ công tối đa 300 m; cự ly ngắn hơn "
                                                      "10 m vẫn tính đủ 10 m khởi điểm."),
    ("AM.22000", "VẬN CHUYỂN VẬT LIỆU LÊN CAO", "Áp dụng khi dùng vận thăng lồng; không áp dụng cho công tác "
                                                "mà định mức đã gồm cần trục tháp."),
    ("HA.11000", "ĐÀO HẦM NGANG", "Tính cho khối đá nguyên khối theo thiết kế, chưa gồm gia cố vỏ hầm."),
]

CHAPTER_TITLES = {}


def build(book):
    """The notes as (key, value) pairs in book order."""
    for row in book.rows:
        CHAPTER_TITLES.setdefault(row[0][:2], row[4])
    entries = []
    for key, title, prefixes, text in APPENDICES:
        entries.append((key, [title, text, book.page_of(prefixes[0]) - 1, "phu-luc", prefixes]))
    for chapter, text in CHAPTERS.items():
        entries.append((chapter, [CHAPTER_TITLES[chapter], text, book.page_of(chapter), "chuong", [chapter]]))
    for key, title, prefixes, text in GROUPS:
        entries.append((key, [title, text, book.page_of(prefixes[0]), "nhom", prefixes]))
    for key, title, text in SECTIONS:
        entries.append((key, [title, text, book.page_of(key.rstrip("0"))]))
    return entries

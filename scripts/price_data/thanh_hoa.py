"""Thanh Hóa: its wards and communes and its sample wage document of 07/2026."""

MA_TINH = "thanh-hoa"
TEN_TINH = "Thanh Hóa"
THU_MUC = "01-thanh-hoa"

# The wards, in the order the province lists them.
PHUONG = [
    "Hạc Thành", "Quảng Phú", "Đông Quang", "Đông Sơn", "Đông Tiến", "Hàm Rồng", "Nguyệt Viên",
    "Sầm Sơn", "Nam Sầm Sơn", "Bỉm Sơn", "Quang Trung", "Ngọc Sơn", "Tân Dân", "Hải Lĩnh", "Tĩnh Gia",
    "Đào Duy Từ", "Hải Bình", "Trúc Lâm", "Nghi Sơn",
]

# The communes, grouped by the districts they were formed from.
XA = [
    # lowland and coast
    "Hà Trung", "Hà Long", "Hà Bắc", "Tống Sơn", "Lĩnh Toại", "Hoạt Giang",
    "Vĩnh Lộc", "Tây Đô", "Biện Thượng",
    "Yên Định", "Yên Trường", "Yên Phú", "Quý Lộc", "Yên Ninh", "Định Tân", "Định Hòa",
    "Thọ Xuân", "Thọ Long", "Xuân Hòa", "Sao Vàng", "Lam Sơn", "Thọ Lập", "Xuân Tín", "Xuân Lập",
    "Thiệu Hóa", "Thiệu Quang", "Thiệu Tiến", "Thiệu Toán", "Thiệu Trung",
    "Triệu Sơn", "Thọ Bình", "Thọ Ngọc", "Thọ Phú", "Hợp Tiến", "An Nông", "Tân Ninh", "Đồng Tiến",
    "Hoằng Hóa", "Hoằng Tiến", "Hoằng Thanh", "Hoằng Lộc", "Hoằng Châu", "Hoằng Sơn", "Hoằng Phú",
    "Hoằng Giang",
    "Hậu Lộc", "Triệu Lộc", "Đông Thành", "Hoa Lộc", "Vạn Lộc",
    "Nga Sơn", "Nga Thắng", "Hồ Vương", "Tân Tiến", "Nga An", "Ba Đình",
    "Nông Cống", "Trung Chính", "Thắng Lợi", "Trường Văn", "Tượng Lĩnh", "Công Chính",
    "Quảng Xương", "Tiên Trang", "Quảng Ninh", "Quảng Bình", "Lưu Vệ", "Quảng Yên", "Quảng Ngọc",
    "Quảng Chính",
    "Đông Hòa", "Đông Minh", "Đông Khê",
    # midland
    "Như Thanh", "Xuân Du", "Mậu Lâm", "Yên Thọ", "Xuân Thái", "Thanh Kỳ",
    "Như Xuân", "Xuân Bình", "Thượng Ninh", "Hóa Quỳ", "Thanh Phong", "Thanh Quân", "Xuân Thịnh",
    "Cẩm Thủy", "Cẩm Thạch", "Cẩm Tú", "Cẩm Vân", "Cẩm Tân",
    "Kim Tân", "Vân Du", "Ngọc Trạo", "Thạch Bình", "Thành Vinh", "Thạch Quảng", "Thạch Thành",
    "Ngọc Lặc", "Thạch Lập", "Ngọc Liên", "Minh Sơn", "Nguyệt Ấn", "Kiên Thọ",
    "Thường Xuân", "Luận Thành", "Tân Thành", "Thắng Lộc", "Xuân Chinh", "Vạn Xuân", "Bát Mọt",
    "Yên Nhân", "Lương Sơn",
    # highland
    "Lang Chánh", "Đồng Lương", "Yên Khương", "Giao An", "Văn Phú",
    "Bá Thước", "Thiết Ống", "Văn Nho", "Điền Quang", "Điền Lư", "Quý Lương", "Cổ Lũng", "Pù Luông",
    "Quan Hóa", "Trung Thành", "Phú Lệ", "Phú Xuân", "Hiền Kiệt", "Nam Xuân", "Thiên Phủ",
    "Quan Sơn", "Trung Hạ", "Tam Lư", "Sơn Thủy", "Na Mèo", "Sơn Điện", "Mường Mìn", "Tam Thanh",
    "Mường Lát", "Tam Chung", "Mường Lý", "Trung Lý", "Quang Chiểu", "Pù Nhi", "Nhi Sơn",
    "Mường Chanh",
    "Các Sơn", "Trường Lâm", "Tân Trường", "Thanh Sơn",
]

# The highland communes where the fuel distributor sells at region-2 prices.
XA_VUNG_2_XANG_DAU = [
    "Mường Lát", "Tam Chung", "Mường Lý", "Trung Lý", "Quang Chiểu", "Pù Nhi", "Nhi Sơn",
    "Mường Chanh", "Quan Sơn", "Trung Hạ", "Tam Lư", "Sơn Thủy", "Na Mèo", "Sơn Điện", "Mường Mìn",
    "Tam Thanh",
]

# Wage regions. Region II names its wards and a few communes, region III a list of communes, and
# region IV is every commune and ward not named before. Two names are written with the older
# placement of the tone mark ("Hoằng Hoá", "Thiệu Hoá"), as published texts often are; they still
# name the communes "Hoằng Hóa" and "Thiệu Hóa".
DIA_BAN_II = ("Các phường Hạc Thành, Quảng Phú, Đông Quang, Đông Sơn, Đông Tiến, Hàm Rồng, Nguyệt Viên, "
              "Sầm Sơn, Nam Sầm Sơn, Bỉm Sơn, Quang Trung, Ngọc Sơn, Tân Dân, Hải Lĩnh, Tĩnh Gia, Đào Duy Từ, "
              "Hải Bình, Trúc Lâm, Nghi Sơn, các xã Các Sơn, Trường Lâm, Tân Trường và Đông Hòa")
DIA_BAN_III = ("Các xã Hà Trung, Hà Long, Vĩnh Lộc, Yên Định, Thọ Xuân, Sao Vàng, Lam Sơn, Thiệu Hoá, "
               "Triệu Sơn, Hoằng Hoá, Hoằng Tiến, Hoằng Thanh, Hậu Lộc, Nga Sơn, Nông Cống, Quảng Xương, "
               "Tiên Trang, Quảng Ninh, Đông Minh, Đông Khê, Như Thanh và Ngọc Lặc")
DIA_BAN_IV = "Các xã, phường còn lại"

NHOM = ["nhom-1", "nhom-2", "nhom-3", "nhom-4", "van-hanh-may", "lai-xe", "thuy-thu", "may-truong-song",
        "may-truong-bien", "thuyen-truong", "thuyen-pho", "ky-su-khao-sat", "tho-lan", "nghe-nhan", "ham-lo",
        "co-dien-mo"]

# Daily wages of region II, in đồng; regions III and IV are 92 % and 85 % of them, rounded to
# thousands. Region II's group 1 is 274000.
LUONG_VUNG_II = {
    "nhom-1": 274000, "nhom-2": 290000, "nhom-3": 312000, "nhom-4": 336000, "van-hanh-may": 318000,
    "lai-xe": 335000, "thuy-thu": 305000, "may-truong-song": 372000, "may-truong-bien": 398000,
    "thuyen-truong": 412000, "thuyen-pho": 386000, "ky-su-khao-sat": 352000, "tho-lan": 455000,
    "nghe-nhan": 480000, "ham-lo": 364000, "co-dien-mo": 378000,
}


def _scaled(percent):
    # Integer arithmetic, half up, so the bytes never depend on floating point.
    return {key: str((value * percent + 50000) // 100000 * 1000) for key, value in LUONG_VUNG_II.items()}


def communes(note):
    entries = [{"ten": name, "loai": "phường"} for name in PHUONG]
    entries += [{"ten": name, "loai": "xã"} for name in XA]
    return {"maTinh": MA_TINH, "nguon": note + " Danh sách xã, phường soạn theo cách sắp xếp đơn vị hành chính "
            "cấp xã của tỉnh năm 2025.", "xa": entries}


VAN_BAN_LUONG = "5190/SXD-KTVL"
NGAY_LUONG = "2026-07-04"


def wages(note):
    regions = [
        {"ma": "II", "ten": "Khu vực 1 (Vùng II)", "diaBan": DIA_BAN_II,
         "gia": {key: str(value) for key, value in LUONG_VUNG_II.items()}},
        {"ma": "III", "ten": "Khu vực 2 (Vùng III)", "diaBan": DIA_BAN_III, "gia": _scaled(92)},
        {"ma": "IV", "ten": "Khu vực 3 (Vùng IV)", "diaBan": DIA_BAN_IV, "gia": _scaled(85)},
    ]
    return {"maTinh": MA_TINH, "tenTinh": TEN_TINH, "vanBan": VAN_BAN_LUONG, "ngay": NGAY_LUONG,
            "nguon": note + " Mức lương ngày công theo nhóm công nhân, ba khu vực của tỉnh.",
            "vung": regions}

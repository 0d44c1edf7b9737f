"""The nation-wide sample periods: four fuel price releases, the fuel price regions and the average
electricity price."""

# (period code, effective time, release number, decision, prices of region 1 in đồng)
XANG_DAU = [
    ("2026-10-23-1500", "2026-10-23T15:00", "87/TCBC-BCT", "3961/BCT-TTTN",
     {"ron95": 21430, "ron92": 20650, "dieselmuc2": 19320, "mazut": 16710}),
    ("2026-11-06-1500", "2026-11-06T15:00", "91/TCBC-BCT", "4127/BCT-TTTN",
     {"ron95": 21760, "ron92": 20940, "dieselmuc2": 19580, "mazut": 16890}),
    ("2026-11-20-1500", "2026-11-20T15:00", "95/TCBC-BCT", "4302/BCT-TTTN",
     {"ron95": 21290, "ron92": 20510, "dieselmuc2": 19140, "mazut": 16650}),
    ("2026-12-03-1500", "2026-12-03T15:00", "99/TCBC-BCT", "4468/BCT-TTTN",
     {"ron95": 20980, "ron92": 20230, "dieselmuc2": 18860, "mazut": 16420}),
]

# (key, product name, kind, unit)
MAT_HANG = [
    ("ron95", "Xăng RON 95-III", "xang", "đồng/lít"),
    ("ron92", "Xăng E5 RON 92-II", "xang", "đồng/lít"),
    ("dieselmuc2", "Điêzen 0,05S Mức 2", "diezel", "đồng/lít"),
    ("mazut", "Mazut số 2B (3,5S)", "mazut", "đồng/kg"),
]


def region2(price):
    # Region 2 carries the distributor's transport: 2 %, rounded up to tens of đồng.
    return (price * 102 + 999) // 1000 * 10


def fuel_period(entry, note):
    _ky, hieu_luc, van_ban, quyet_dinh, prices = entry
    products = [{"ten": name, "loai": kind, "donVi": unit, "vung1": str(prices[key]),
                 "vung2": str(region2(prices[key]))} for key, name, kind, unit in MAT_HANG]
    return {"dinhDang": "xang-dau/1", "vanBan": van_ban, "quyetDinh": "Công văn " + quyet_dinh,
            "hieuLuc": hieu_luc, "nguon": note + " Giá bán lẻ xăng dầu theo hai vùng.", "matHang": products}


VUNG_XANG_DAU_KY = "2026-07-01-0000"


def fuel_regions(note, partial_communes):
    return {"dinhDang": "vung-xang-dau/1", "vanBan": "1180/BCT-TTTN", "hieuLuc": "2026-07-01T00:00",
            "nguon": note,
            "ghiChu": "Tỉnh không có tên trong danh sách áp dụng giá vùng 1.",
            "tinh": [
                {"maTinh": "lai-chau", "tenTinh": "Lai Châu", "phamVi": "ca-tinh", "diaBan": "", "xa": []},
                {"maTinh": "thanh-hoa", "tenTinh": "Thanh Hóa", "phamVi": "mot-phan",
                 "diaBan": "Các xã vùng cao phía tây tỉnh (địa bàn cũ các huyện Mường Lát và Quan Sơn)",
                 "xa": list(partial_communes)},
            ]}


DIEN_KY = "2025-05-10"


def electricity(note):
    return {"dinhDang": "dien/1", "vanBan": "Quyết định 1279/QĐ-BCT",
            "canCu": "Quyết định 05/2024/QĐ-TTg", "hieuLuc": DIEN_KY,
            "nguon": note + " Giá bán lẻ điện bình quân.", "giaBinhQuan": "2204.0655"}

"""Chapter AM of appendix PL2: material transport by truck, by hand, loading and lifting.

The freight tools read these rows by code: for truck freight the first machine line of each
truck-and-band norm, for carry, loading and lifting the first labour line (and the first machine
line of crane and hoist norms).
"""

from . import Line, pct
from .resources import K

CH = "CHƯƠNG XII: CÔNG TÁC VẬN CHUYỂN"

DUMP = [("td5", "5 T", 1.0), ("td7", "7 T", 0.76), ("td10", "10 T", 0.57), ("td12", "12 T", 0.49)]
BOX = [("thung5", "5 T", 1.0), ("thung7", "7 T", 0.77), ("thung10", "10 T", 0.58)]
BANDS = [("cự ly ≤ 1 km", 1.0), ("cự ly ≤ 10 km", 0.36), ("cự ly ≤ 60 km", 0.22)]

# group code, material name, per ton, base rate (shifts per norm unit per km, smallest truck)
FREIGHT = [
    ("AM.231", "cát các loại", False, 0.052), ("AM.232", "đất các loại", False, 0.055),
    ("AM.234", "đá dăm các loại", False, 0.058), ("AM.235", "đá hộc", False, 0.061),
    ("AM.241", "gạch xây các loại", True, 0.047), ("AM.242", "gạch ốp lát các loại", True, 0.05),
    ("AM.243", "ngói các loại", True, 0.052), ("AM.244", "xi măng bao", True, 0.043),
    ("AM.245", "thép các loại", True, 0.045), ("AM.246", "nhựa đường", True, 0.049),
    ("AM.247", "gỗ các loại", True, 0.051),
    ("AM.251", "cấu kiện bê tông, trọng lượng P ≤ 200 kg", True, 0.056),
    ("AM.261", "ống cống bê tông", True, 0.059), ("AM.271", "cọc, cột bê tông", True, 0.062),
]

# manual carry group, name, norm unit, first 10 m, each further 10 m (labour of group 1)
CARRY = [
    ("AM.2101", "cát các loại", "1 m³", 0.19, 0.059), ("AM.2102", "đất các loại", "1 m³", 0.21, 0.064),
    ("AM.2103", "sỏi, đá dăm các loại", "1 m³", 0.23, 0.071), ("AM.2104", "đá hộc", "1 m³", 0.26, 0.08),
    ("AM.2105", "gạch xây các loại", "1000 viên", 0.33, 0.098),
    ("AM.2106", "gạch ốp, lát các loại", "1000 viên", 0.29, 0.087),
    ("AM.2107", "ngói các loại", "1000 viên", 0.31, 0.093), ("AM.2108", "xi măng bao", "1 tấn", 0.15, 0.048),
    ("AM.2109", "gỗ các loại", "1 m³", 0.24, 0.074), ("AM.2110", "cọc gỗ, cừ tràm", "100 cây", 0.36, 0.11),
    ("AM.2111", "tre, cây chống", "100 cây", 0.27, 0.084),
    ("AM.2112", "sắt thép các loại", "1 tấn", 0.18, 0.056),
]

# loading: (code, name, unit, labour), bulk groups have one code for loading and unloading
LOADING = [
    ("AM.11101", "Bốc xếp cát các loại bằng thủ công, xúc lên và đổ xuống", "1 m³", 0.093),
    ("AM.11102", "Bốc xếp đất các loại bằng thủ công, xúc lên và đổ xuống", "1 m³", 0.1),
    ("AM.11103", "Bốc xếp sỏi, đá dăm các loại bằng thủ công, xúc lên và đổ xuống", "1 m³", 0.11),
    ("AM.11104", "Bốc xếp đá hộc bằng thủ công, xếp lên và dỡ xuống", "1 m³", 0.13),
]
PIECES = [("gạch xây các loại", "1000 viên", 0.18), ("gạch ốp, lát các loại", "1000 viên", 0.16),
          ("ngói các loại", "1000 viên", 0.17), ("xi măng bao", "1 tấn", 0.1),
          ("gỗ các loại", "1 m³", 0.14), ("cọc gỗ, cừ tràm", "100 cây", 0.21),
          ("tre, cây chống", "100 cây", 0.16), ("sắt thép các loại", "1 tấn", 0.12)]
COMPONENTS = [("≤ 200 kg", "ct_oto10", 0.004), ("≤ 500 kg", "ct_oto10", 0.006), ("≤ 1 tấn", "ct_oto16", 0.009),
              ("≤ 2 tấn", "ct_oto16", 0.013), ("≤ 5 tấn", "ct_oto25", 0.021)]

# hoist groups: code, name, unit, labour, hoist shifts
HOIST = [
    ("AM.22010", "cát các loại, than xỉ", "1 m³", 0.16, 0.011),
    ("AM.22020", "sỏi, đá dăm các loại", "1 m³", 0.18, 0.012),
    ("AM.22030", "các loại sơn, bột (bột đá, bột bả…)", "1 tấn", 0.14, 0.008),
    ("AM.22040", "gạch xây các loại", "1 tấn", 0.15, 0.009),
    ("AM.22050", "gạch ốp, lát các loại", "10 m²", 0.05, 0.003),
    ("AM.22060", "đá ốp, lát các loại", "10 m²", 0.06, 0.004),
    ("AM.22070", "ngói các loại", "1 tấn", 0.16, 0.009), ("AM.22080", "vôi, than xỉ các loại", "1 tấn", 0.13, 0.008),
    ("AM.22090", "tấm lợp các loại", "100 m²", 0.42, 0.021), ("AM.22100", "xi măng", "1 tấn", 0.12, 0.008),
    ("AM.22110", "gỗ các loại", "1 m³", 0.19, 0.011),
    ("AM.22120", "kính các loại", "10 m²", 0.08, 0.005),
    ("AM.22130", "cấu kiện bê tông đúc sẵn", "1 tấn", 0.17, 0.012),
    ("AM.22140", "vật tư, phụ kiện cấp thoát nước, vệ sinh trong nhà", "1 tấn", 0.22, 0.014),
    ("AM.22150", "vật tư, thiết bị điện trong nhà", "1 tấn", 0.24, 0.014),
    ("AM.22160", "cửa các loại", "10 m²", 0.09, 0.006),
    ("AM.22170", "vật liệu phụ các loại", "1 tấn", 0.15, 0.009),
]


def loading(book):
    muc = "BỐC XẾP VẬT LIỆU, CẤU KIỆN"
    for code, name, unit, labour in LOADING:
        book.add(code, name, unit, "PL2", CH, muc, [Line(K["nc1"], labour, places=4)])
    for n, (what, unit, labour) in enumerate(PIECES):
        for step, (way, factor) in enumerate([("lên phương tiện vận chuyển", 1.0),
                                              ("xuống khỏi phương tiện vận chuyển", 0.8)]):
            book.add("AM.112%d%d" % (n + 1, step + 1), "Bốc xếp %s %s bằng thủ công" % (what, way),
                     unit, "PL2", CH, muc, [Line(K["nc1"], labour * factor, places=4)])
    for step, (way, factor) in enumerate([("lên phương tiện vận chuyển", 1.0),
                                          ("xuống khỏi phương tiện vận chuyển", 0.8)]):
        book.add("AM.1160%d" % (step + 1),
                 "Bốc xếp cấu kiện bê tông đúc sẵn ≤ 200 kg %s bằng thủ công" % way, "1 tấn", "PL2",
                 CH, muc, [Line(K["nc1"], 0.38 * factor, places=4)])
    for n, (weight, crane, shifts) in enumerate(COMPONENTS):
        for step, (way, factor) in enumerate([("lên phương tiện vận chuyển", 1.0),
                                              ("xuống khỏi phương tiện vận chuyển", 0.9)]):
            book.add("AM.12%d0%d" % (n + 1, step + 1),
                     "Bốc xếp cấu kiện bê tông đúc sẵn %s %s bằng cần trục" % (weight, way),
                     "1 cấu kiện", "PL2", CH, muc,
                     [Line(K["nc1"], (0.02 + 0.012 * n) * factor, places=4),
                      Line(K[crane], shifts * factor, places=4)])


def carry(book):
    muc = "VẬN CHUYỂN VẬT LIỆU BẰNG THỦ CÔNG"
    for code, name, unit, first, further in CARRY:
        book.add(code + "1", "Vận chuyển %s bằng thủ công, 10 m khởi điểm" % name, unit, "PL2", CH, muc,
                 [Line(K["nc1"], first, places=4)])
        book.add(code + "2", "Vận chuyển %s bằng thủ công, 10 m tiếp theo" % name, unit, "PL2", CH, muc,
                 [Line(K["nc1"], further, places=4)])


def hoist(book):
    muc = "VẬN CHUYỂN VẬT LIỆU LÊN CAO BẰNG VẬN THĂNG LỒNG"
    for code, name, unit, labour, shifts in HOIST:
        book.add(code, "Vận chuyển %s lên cao bằng vận thăng lồng" % name, unit, "PL2", CH, muc,
                 [Line(K["nc1"], labour, places=4), Line(K["van_thang"], shifts, places=4),
                  pct(K["mk"], 2)])


def freight(book):
    muc = "VẬN CHUYỂN VẬT LIỆU BẰNG Ô TÔ"
    for code, name, per_ton, base in FREIGHT:
        trucks = BOX if per_ton else DUMP
        kind = "ô tô vận tải thùng" if per_ton else "ô tô tự đổ"
        unit = "10tấn/1km" if per_ton else "10m³/1km"
        for s, (truck, size, factor) in enumerate(trucks):
            for b, (band, band_factor) in enumerate(BANDS):
                book.add("%s%d%d" % (code, s + 1, b + 1),
                         "Vận chuyển %s bằng %s %s, %s" % (name, kind, size, band), unit, "PL2", CH,
                         muc, [Line(K[truck], base * factor * band_factor, places=4)])


def build(book):
    loading(book)
    carry(book)
    hoist(book)
    freight(book)

#!/usr/bin/env python3
"""Writes the norm groups of transport on site: manual carry (AM.21000: the groups with their
first-10-m and further-10-m norms, the slope and surface coefficients), loading and unloading
(AM.11000 by hand, AM.12000 by crane: the norms of every group) and lifting by cage hoist
(AM.22000), each group with the beginnings of material names it is guessed from.

    scripts/make-site-transport-data.py [DATA_FOLDER]

DATA_FOLDER defaults to data/du-lieu of this checkout; the files go to its van-chuyen/ folder: the
groups (nhom-van-chuyen.json, "nhom-van-chuyen/1") and their seal (ban-chot.json, the SHA-256 of
the groups). The output is the same bytes on every run. Every row is the published table; none is
sample data.

A name pattern `mau` is {"dau": the beginning of the lower-cased, trimmed name} with optional
"sau": "tu" (the beginning is a whole word), "so" (a digit follows it) or a list of the words one of
which follows it. Norm units: "m3", "1000vien", "tan", "100cay", "cauKien", "10m2", "100m2".
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from data_files import write_sealed  # noqa: E402

NOTE = ("Bảng nhóm định mức vận chuyển vật liệu trên công trường: vận chuyển thủ công (AM.21000) với "
        "hệ số độ dốc, mặt đường; bốc xếp thủ công (AM.11000) và bằng cần cẩu (AM.12000); vận "
        "chuyển lên cao bằng vận thăng lồng (AM.22000); mỗi nhóm với đơn vị định mức và cách nhận "
        "nhóm theo tên vật liệu. Chép đúng bảng của chương trình; không có dòng mẫu.")


def word(text):
    return {"dau": text, "sau": "tu"}


def prefix(text):
    return {"dau": text}


def digit(text):
    return {"dau": text, "sau": "so"}


def followed(text, words):
    return {"dau": text, "sau": words}


BRICKS = ["xây", "chỉ", "đặc", "lỗ", "thẻ", "ống", "block", "bê tông", "không nung"]
TILES = ["ốp", "lát", "men", "granit", "ceramic", "terrazzo"]
GRAVEL = [prefix("sỏi"), prefix("đá dăm"), digit("đá "), prefix("cấp phối đá")]

# code, name, norm unit, patterns; the norms are "<code>1" (first 10 m) and "<code>2".
CARRY = [
    ("AM.2101", "cát các loại", "m3", [word("cát")]),
    ("AM.2102", "đất các loại", "m3", [word("đất")]),
    ("AM.2103", "sỏi, đá dăm các loại", "m3", GRAVEL),
    ("AM.2104", "đá hộc", "m3", [prefix("đá hộc")]),
    ("AM.2105", "gạch xây các loại", "1000vien", [followed("gạch ", BRICKS)]),
    ("AM.2106", "gạch ốp, lát các loại", "1000vien", [followed("gạch ", TILES)]),
    ("AM.2107", "ngói các loại", "1000vien", [prefix("ngói")]),
    ("AM.2108", "xi măng bao", "tan", [prefix("xi măng")]),
    ("AM.2109", "gỗ các loại", "m3", [word("gỗ")]),
    ("AM.2110", "cọc gỗ, cừ tràm", "100cay", [prefix("cọc gỗ"), prefix("cừ tràm")]),
    ("AM.2111", "tre, cây chống", "100cay", [prefix("tre"), prefix("cây chống")]),
    ("AM.2112", "sắt thép các loại", "tan", [word("thép"), word("sắt")]),
]
SLOPES = [("≤ 7°", "1"), ("Dốc ≤ 10°", "1.2"), ("Dốc ≤ 15°", "1.35"), ("Dốc ≤ 20°", "1.7"),
          ("Dốc ≤ 25°", "2"), ("Dốc ≤ 30°", "2.5")]
SURFACES = [("Bình thường", "1"), ("Gồ ghề, lởm chởm", "1.5"), ("Trơn, lầy lún", "2.5")]

# The hand norms of the carry groups (bulk materials: one norm loads and unloads).
HAND = {
    "AM.2101": ("AM.11101", "AM.11101"), "AM.2102": ("AM.11102", "AM.11102"),
    "AM.2103": ("AM.11103", "AM.11103"), "AM.2104": ("AM.11104", "AM.11104"),
    "AM.2105": ("AM.11211", "AM.11212"), "AM.2106": ("AM.11221", "AM.11222"),
    "AM.2107": ("AM.11231", "AM.11232"), "AM.2108": ("AM.11241", "AM.11242"),
    "AM.2109": ("AM.11251", "AM.11252"), "AM.2110": ("AM.11261", "AM.11262"),
    "AM.2111": ("AM.11271", "AM.11272"), "AM.2112": ("AM.11281", "AM.11282"),
}
PRECAST = [("ck200kg", "≤ 200 kg"), ("ck500kg", "≤ 500 kg"), ("ck1t", "≤ 1 tấn"),
           ("ck2t", "≤ 2 tấn"), ("ck5t", "≤ 5 tấn")]
PRECAST_NAMES = [prefix("cấu kiện"), prefix("tấm đan"), prefix("tấm bê tông"),
                 prefix("bê tông đúc sẵn")]

HOIST = [
    ("AM.22010", "cát các loại, than xỉ", "m3", [word("cát"), word("than xỉ")]),
    ("AM.22020", "sỏi, đá dăm các loại", "m3", GRAVEL),
    ("AM.22030", "các loại sơn, bột (bột đá, bột bả…)", "tan", [prefix("sơn"), prefix("bột")]),
    ("AM.22040", "gạch xây các loại", "tan", [followed("gạch ", BRICKS)]),
    ("AM.22050", "gạch ốp, lát các loại", "10m2", [followed("gạch ", TILES)]),
    ("AM.22060", "đá ốp, lát các loại", "10m2",
     [followed("đá ", ["ốp", "lát", "granit", "marble", "hoa cương", "cẩm thạch"])]),
    ("AM.22070", "ngói các loại", "tan", [prefix("ngói")]),
    ("AM.22080", "vôi, than xỉ các loại", "tan", [prefix("vôi")]),
    ("AM.22090", "tấm lợp các loại", "100m2", [prefix("tấm lợp"), prefix("tôn"), prefix("fibro")]),
    ("AM.22100", "xi măng", "tan", [prefix("xi măng")]),
    ("AM.22110", "gỗ các loại", "m3", [word("gỗ")]),
    ("AM.22120", "kính các loại", "10m2", [prefix("kính")]),
    ("AM.22130", "cấu kiện bê tông đúc sẵn", "tan",
     [prefix("cấu kiện"), prefix("tấm đan"), prefix("bê tông đúc sẵn")]),
    ("AM.22140", "vật tư, phụ kiện cấp thoát nước, vệ sinh trong nhà", "tan",
     [followed("ống ", ["nhựa", "thép", "ppr", "pvc", "hdpe", "upvc"])] +
     [prefix(p) for p in ["cút", "côn", "tê", "van", "vòi", "chậu", "bồn", "xí", "lavabo",
                          "măng sông"]]),
    ("AM.22150", "vật tư, thiết bị điện trong nhà", "tan",
     [prefix(p) for p in ["dây điện", "dây cáp", "cáp điện", "ổ cắm", "công tắc", "đèn", "aptomat",
                          "attomat", "ống luồn"]]),
    ("AM.22160", "cửa các loại", "10m2", [prefix("cửa")]),
    ("AM.22170", "vật liệu phụ các loại", "tan", []),
]


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
    folder = os.path.join(sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "du-lieu"),
                          "van-chuyen")
    handling = [{"ma": code, "ten": name, "donVi": unit, "len": HAND[code][0],
                 "xuong": HAND[code][1], "mau": patterns}
                for code, name, unit, patterns in CARRY]
    for n, (code, weight) in enumerate(PRECAST, start=1):
        group = {"ma": code, "ten": "cấu kiện bê tông đúc sẵn " + weight, "donVi": "tan",
                 "lenCau": f"AM.12{n}01", "xuongCau": f"AM.12{n}02"}
        if code == "ck200kg":
            group.update({"len": "AM.11601", "xuong": "AM.11602", "mau": PRECAST_NAMES})
        handling.append(group)
    value = {
        "dinhDang": "nhom-van-chuyen/1",
        "cuocBo": [{"ma": code, "ten": name, "donVi": unit, "mau": patterns}
                   for code, name, unit, patterns in CARRY],
        "doDoc": [{"nhan": label, "heSo": factor} for label, factor in SLOPES],
        "matDuong": [{"nhan": label, "heSo": factor} for label, factor in SURFACES],
        "bocXep": handling,
        "lenCao": [{"ma": code, "ten": name, "donVi": unit, "mau": patterns}
                   for code, name, unit, patterns in HOIST],
    }
    write_sealed(folder, "nhom-van-chuyen.json", value, "nhom-van-chuyen/1", NOTE)


if __name__ == "__main__":
    main()

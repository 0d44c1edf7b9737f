#!/usr/bin/env python3
"""Writes the freight norm groups of truck transport: per group of chapter AM its code, name, whether
it is priced per ton or per cubic metre, the number of truck sizes and the beginnings of material
names it is guessed from.

    scripts/make-freight-data.py [DATA_FOLDER]

DATA_FOLDER defaults to data/du-lieu of this checkout; the files go to its cuoc-oto/ folder: the
groups (nhom-cuoc-oto.json, "nhom-cuoc-oto/1") and their seal (ban-chot.json, the SHA-256 of the
groups). The output is the same bytes on every run. Every group is the published table; none is
sample data.

A name pattern `mau` is {"dau": the beginning of the lower-cased, trimmed name} with optional
"sau": "tu" (the beginning is a whole word), "so" (a digit follows it) or a list of the words one of
which follows it.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from data_files import write_sealed  # noqa: E402

NOTE = ("Bảng nhóm định mức vận chuyển vật liệu bằng ô tô (chương AM): mã, tên, đơn vị định mức "
        "(10 tấn hoặc 10 m³), số cỡ xe và cách nhận nhóm theo tên vật liệu. Chép đúng bảng của chương "
        "trình; không có dòng mẫu.")


def word(text):
    return {"dau": text, "sau": "tu"}


def prefix(text):
    return {"dau": text}


GROUPS = [
    ("AM.231", "cát", False, 4, [word("cát")]),
    ("AM.232", "đất", False, 4, [word("đất")]),
    ("AM.234", "đá dăm các loại", False, 4,
     [prefix("đá dăm"), {"dau": "đá ", "sau": "so"}, prefix("cấp phối đá")]),
    ("AM.235", "đá hộc", False, 4, [prefix("đá hộc")]),
    ("AM.241", "gạch xây các loại", True, 3,
     [{"dau": "gạch ", "sau": ["xây", "chỉ", "đặc", "lỗ", "thẻ", "ống", "block", "bê tông", "không nung"]}]),
    ("AM.242", "gạch ốp lát các loại", True, 3,
     [{"dau": "gạch ", "sau": ["ốp", "lát", "men", "granit", "ceramic", "terrazzo", "lá dừa"]}]),
    ("AM.243", "ngói các loại", True, 3, [prefix("ngói")]),
    ("AM.244", "xi măng bao", True, 3, [prefix("xi măng")]),
    ("AM.245", "thép các loại", True, 3, [word("thép"), word("sắt")]),
    ("AM.246", "nhựa đường", True, 3, [prefix("nhựa đường"), prefix("bitum")]),
    ("AM.247", "gỗ các loại", True, 3, [word("gỗ")]),
    ("AM.251", "cấu kiện bê tông, trọng lượng P≤200kg", True, 3, []),
    ("AM.261", "ống cống bê tông", True, 3, [prefix("ống cống")]),
    ("AM.271", "cọc, cột bê tông", True, 3, [prefix("cọc bê tông"), prefix("cột bê tông")]),
]


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
    folder = os.path.join(sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "du-lieu"),
                          "cuoc-oto")
    value = {
        "dinhDang": "nhom-cuoc-oto/1",
        "nhom": [{"ma": code, "ten": name, "theoTan": per_ton, "soXe": trucks, "mau": patterns}
                 for code, name, per_ton, trucks, patterns in GROUPS],
    }
    write_sealed(folder, "nhom-cuoc-oto.json", value, "nhom-cuoc-oto/1", NOTE)


if __name__ == "__main__":
    main()

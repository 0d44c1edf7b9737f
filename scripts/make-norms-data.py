#!/usr/bin/env python3
"""Writes the sample norms set, its explanatory notes, its seal and the built-in sample project.

    scripts/make-norms-data.py [DATA_FOLDER]

DATA_FOLDER defaults to data/du-lieu of this checkout. The output is the same bytes on every run.
"""

import hashlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from data_files import pretty, write  # noqa: E402

from norms_data import BO, catalog, mixes, sample_project  # noqa: E402
from norms_data.resources import VAT_TU  # noqa: E402

FROZEN_ON = "2026-07-15"
NOTE = ("Dữ liệu mẫu do nhóm phát triển chương trình tự soạn để chạy thử và minh họa cách tra cứu, "
        "tính toán; đây không phải bộ định mức TT38/2026 đã ban hành, không dùng để lập dự toán thật.")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "du-lieu")
    folder = os.path.join(root, "tt38-chot")
    # The sample applies the carried wage period: that of the output folder when it has one.
    prices = os.path.join(root, "bang-gia")
    if not os.path.isdir(prices):
        prices = os.path.join(here, "..", "data", "du-lieu", "bang-gia")
    book = catalog.build_book()
    files = {
        "tt38-dinh-muc.json": write(os.path.join(folder, "tt38-dinh-muc.json"), catalog.sample_norms_text(book)),
        "tt38-thuyet-minh.json": write(os.path.join(folder, "tt38-thuyet-minh.json"), catalog.notes_text(book)),
    }
    seal = {"bo": BO, "ngayChot": FROZEN_ON, "soMa": len(book.rows), "soVatTu": len(VAT_TU),
            "tep": {name: hashlib.sha256(data).hexdigest() for name, data in files.items()},
            "ghiChu": NOTE}
    write(os.path.join(folder, "ban-chot.json"), pretty(seal))
    write(os.path.join(root, "mau", "du-an-mau.json"), pretty(sample_project.build(book, prices)))
    print("%d norms, %d resources, %d mixes, %d sub-codes" %
          (len(book.rows), len(VAT_TU), len(mixes.CAP_PHOI), len(book.sub_codes)))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the sample norms set, its explanatory notes, its seal and the built-in sample project.

    scripts/make-norms-data.py [DATA_FOLDER]

DATA_FOLDER defaults to data/du-lieu of this checkout. The output is the same bytes on every run.
"""

import hashlib
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from norms_data import BO, COT, Book, mixes  # noqa: E402
from norms_data import (concrete, earthworks, finishing, installation, masonry,  # noqa: E402
                        notes, piling, repair, sample_project, structures, survey, transport)
from norms_data.resources import VAT_TU  # noqa: E402

FROZEN_ON = "2026-07-15"
NOTE = ("Dữ liệu mẫu do nhóm phát triển chương trình tự soạn để chạy thử và minh họa cách tra cứu, "
        "tính toán; đây không phải bộ định mức TT38/2026 đã ban hành, không dùng để lập dự toán thật.")


def dumps(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"))


def build_book():
    book = Book()
    for part in (survey.build, earthworks.build, piling.build, structures.build_roads, masonry.build,
                 concrete.build, structures.build_structures, finishing.build, transport.build,
                 installation.build_pl3, repair.build_pl4, repair.build_pl5, installation.build_pl6):
        part(book)
    mixes.make_all()
    return book


def norms_text(book):
    used = {line[0] for row in book.rows for line in row[7]}
    used |= {part[0] for parts in mixes.CAP_PHOI.values() for part in parts}
    used |= set(mixes.CAP_PHOI)
    vat_tu = {key: VAT_TU[key] for key in sorted(VAT_TU)}
    missing = sorted(used - set(vat_tu))
    if missing:
        raise SystemExit("resources without facts: " + ", ".join(missing))
    head = {"dinhDang": "tra-cuu-dinh-muc/1", "bo": BO, "cot": COT}
    out = [dumps(head)[:-1], ',\n"vatTu":', dumps(vat_tu), ',\n"ma":[\n']
    out.append(",\n".join(dumps(row) for row in book.rows))
    out += ['\n],\n"capPhoi":', dumps({k: mixes.CAP_PHOI[k] for k in sorted(mixes.CAP_PHOI)}),
            ',\n"maCon":', dumps(book.sub_codes), "}\n"]
    return "".join(out), len(vat_tu)


def notes_text(book):
    head = {"dinhDang": "thuyet-minh-nhom/2", "bo": BO,
            "cot": ["ten", "noiDung", "trangPdf", "loai", "phamVi"]}
    entries = notes.build(book)
    body = ",\n".join(dumps(key) + ":" + dumps(value) for key, value in entries)
    return dumps(head)[:-1] + ',\n"nhom":{\n' + body + "\n}}\n"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = text.encode("utf-8")
    with open(path + ".tam", "wb") as f:
        f.write(data)
    os.replace(path + ".tam", path)
    return data


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "du-lieu")
    folder = os.path.join(root, "tt38-chot")
    book = build_book()
    norms, resource_count = norms_text(book)
    files = {"tt38-dinh-muc.json": write(os.path.join(folder, "tt38-dinh-muc.json"), norms),
             "tt38-thuyet-minh.json": write(os.path.join(folder, "tt38-thuyet-minh.json"),
                                            notes_text(book))}
    seal = {"bo": BO, "ngayChot": FROZEN_ON, "soMa": len(book.rows), "soVatTu": resource_count,
            "tep": {name: hashlib.sha256(data).hexdigest() for name, data in files.items()},
            "ghiChu": NOTE}
    write(os.path.join(folder, "ban-chot.json"),
          json.dumps(seal, ensure_ascii=False, indent=1) + "\n")
    project = sample_project.build(book)
    write(os.path.join(root, "mau", "du-an-mau.json"),
          json.dumps(project, ensure_ascii=False, indent=1) + "\n")
    print("%d norms, %d resources, %d mixes, %d sub-codes" %
          (len(book.rows), resource_count, len(mixes.CAP_PHOI), len(book.sub_codes)))


if __name__ == "__main__":
    main()

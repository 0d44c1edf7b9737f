"""The whole sample book in printed order, and the JSON texts of the norms and notes files."""

import json

from . import BO, COT, Book, mixes, notes
from . import (concrete, earthworks, finishing, installation, masonry, piling, repair, structures,
               survey, transport)
from .resources import VAT_TU

PARTS = (survey.build, earthworks.build, piling.build, structures.build_roads, masonry.build,
         concrete.build, structures.build_structures, finishing.build, transport.build,
         installation.build_pl3, repair.build_pl4, repair.build_pl5, installation.build_pl6)


def dumps(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"))


def build_book():
    book = Book()
    for part in PARTS:
        part(book)
    mixes.make_all()
    return book


def norms_text(rows, vat_tu, cap_phoi, sub_codes):
    """The norms file: one norm row a line, everything else compact."""
    used = {line[0] for row in rows for line in row[7]}
    used |= {part[0] for parts in cap_phoi.values() for part in parts} | set(cap_phoi)
    missing = sorted(used - set(vat_tu))
    if missing:
        raise SystemExit("resources without facts: " + ", ".join(missing[:20]))
    head = {"dinhDang": "tra-cuu-dinh-muc/1", "bo": BO, "cot": COT}
    out = [dumps(head)[:-1], ',\n"vatTu":', dumps({k: vat_tu[k] for k in sorted(vat_tu)}), ',\n"ma":[\n',
           ",\n".join(dumps(row) for row in rows),
           '\n],\n"capPhoi":', dumps({k: cap_phoi[k] for k in sorted(cap_phoi)}),
           ',\n"maCon":', dumps(sub_codes), "}\n"]
    return "".join(out)


def sample_norms_text(book):
    return norms_text(book.rows, VAT_TU, mixes.CAP_PHOI, book.sub_codes)


def notes_text(book):
    head = {"dinhDang": "thuyet-minh-nhom/2", "bo": BO,
            "cot": ["ten", "noiDung", "trangPdf", "loai", "phamVi"]}
    body = ",\n".join(dumps(key) + ":" + dumps(value) for key, value in notes.build(book))
    return dumps(head)[:-1] + ',\n"nhom":{\n' + body + "\n}}\n"

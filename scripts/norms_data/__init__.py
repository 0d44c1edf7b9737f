"""Authoring of the sample norms set carried by the program.

The rows are generated from small tables (work x element x size x grade) so that families of
norms keep consistent consumptions. Everything here is deterministic: the same tables give the
same bytes on every run.
"""

from decimal import Decimal, ROUND_HALF_UP

BO = "TT38/2026"
COT = ["ma", "ten", "donVi", "phuLuc", "chuong", "muc", "trangPdf",
       "haoPhi[maVatTu,muc,phanTram?]", "ok"]

# First printed page of each appendix in the sample book.
PAGE_START = {"PL1": 12, "PL2": 180, "PL3": 1310, "PL4": 1620, "PL5": 1850, "PL6": 2010}
ROWS_PER_PAGE = 5


def num(value, places=4):
    """Canonical number text of a value rounded to `places` decimals: "0.1", "218", "63.11"."""
    d = Decimal(str(value)).quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP)
    if d == 0:
        return "0"
    text = format(d, "f")
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return text


class Line:
    """One consumption line: a resource key and a quantity, or a percentage of its group."""

    __slots__ = ("key", "qty", "pct", "places")

    def __init__(self, key, qty, pct=False, places=4):
        self.key, self.qty, self.pct, self.places = key, qty, pct, places

    def row(self):
        text = num(self.qty, self.places)
        return [self.key, text, 1] if self.pct else [self.key, text]


def pct(key, qty):
    return Line(key, qty, pct=True, places=2)


class Book:
    """The norms being authored, in book order, with their page numbers and sub-codes."""

    def __init__(self):
        self.rows = []
        self.codes = {}
        self.sub_codes = {}
        self._count = {k: 0 for k in PAGE_START}
        self.first_page = {}

    def add(self, ma, ten, don_vi, phu_luc, chuong, muc, lines, ok=1, parent=None):
        if ma in self.codes:
            raise ValueError("duplicate norm code " + ma)
        n = self._count[phu_luc]
        self._count[phu_luc] = n + 1
        page = PAGE_START[phu_luc] + n // ROWS_PER_PAGE
        hao_phi = [ln.row() for ln in lines if ln.pct or ln.qty]
        row = [ma, ten, don_vi, phu_luc, chuong, muc, page, hao_phi, ok]
        self.codes[ma] = row
        self.rows.append(row)
        if parent:
            self.sub_codes[ma] = parent
        for cut in (2, 4, 5, 6, 7):
            self.first_page.setdefault(ma[:cut], page)
        return row

    def page_of(self, prefix):
        """First page of the rows whose code starts with `prefix`."""
        for cut in range(len(prefix), 1, -1):
            page = self.first_page.get(prefix[:cut])
            if page:
                return page
        return 1


def roman(n):
    values = [(10, "X"), (9, "IX"), (5, "V"), (4, "IV"), (1, "I")]
    out = ""
    for v, s in values:
        while n >= v:
            out += s
            n -= v
    return out

#!/usr/bin/env python3
"""Writes a full-size synthetic norms file for the benchmarks; it is never shipped.

    bench/make-synthetic-norms.py OUTPUT.json

The file has the shape and size of the carried set (18 260 rows, 2 641 resources, 413 mixes,
9 233 sub-codes, about 106 000 consumption lines, about 9.6 MB). It grows the sample set: the
sample rows are kept and used as templates for the rest, so names, units and consumption lines
read like real ones. A fixed seed makes every run write the same bytes.
"""

import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))

from norms_data import PAGE_START, ROWS_PER_PAGE, catalog, mixes, num  # noqa: E402
from norms_data.resources import VAT_TU  # noqa: E402

ROWS, RESOURCES, MIXES, SUB_CODES, LINES, FLAGGED = 18260, 2641, 413, 9233, 106000, 25
APPENDIX_ORDER = ["PL1", "PL2", "PL3", "PL4", "PL5", "PL6"]

QUALIFIERS = [
    "trong điều kiện mặt bằng thi công chật hẹp", "chiều cao công trình ≤ 50 m",
    "chiều cao công trình > 50 m", "thi công ban đêm", "bằng phương pháp cơ giới kết hợp thủ công",
    "vận chuyển vật liệu trong phạm vi 30 m", "khu vực có nước ngầm", "vùng núi cao, hải đảo",
    "công trình đang khai thác sử dụng", "có biện pháp chống sạt lở thành hố",
    "trong phạm vi hành lang an toàn giao thông", "kết cấu có khối lượng nhỏ lẻ",
    "độ dốc mái taluy ≤ 1:1,5", "đã gồm công bảo dưỡng", "chưa gồm công tác hoàn trả mặt bằng",
    "trong hầm có chiều dài ≤ 500 m", "trên mặt nước có chiều sâu ≤ 6 m",
]
VARIANTS = ["xi măng PCB40", "vữa tam hợp", "chiều cao > 50 m", "thi công trong hầm",
            "điều kiện ngập nước", "kết cấu cong, vát", "bằng thiết bị chuyên dùng", "mật độ cốt thép lớn"]
MATERIAL_STEMS = [("Thép hình I%d", "kg", range(100, 1000, 20)), ("Thép tấm dày %d mm", "kg", range(2, 60, 2)),
                  ("Ống thép đen D%d", "m", range(15, 600, 5)), ("Ống nhựa PVC D%d", "m", range(16, 630, 4)),
                  ("Cáp điện Cu/XLPE 3x%d mm²", "m", range(2, 400, 2)), ("Bu lông M%d", "cái", range(6, 64, 2)),
                  ("Gạch lát granit %dx%d mm", "m²", range(200, 1300, 50)),
                  ("Gỗ ván dày %d mm", "m³", range(10, 60, 5)),
                  ("Sơn gốc nước màu số %d", "kg", range(1, 150)), ("Phụ gia bê tông loại %d", "kg", range(1, 120)),
                  ("Đá xẻ dày %d cm", "m²", range(2, 30)),
                  ("Tấm panel cách nhiệt dày %d mm", "m²", range(40, 200, 10)),
                  ("Dây thép mạ kẽm D%d mm", "kg", range(1, 12)), ("Que hàn E%d", "kg", range(42, 80, 2)),
                  ("Cọc ván thép dài %d m", "m", range(6, 30)),
                  ("Ống cống bê tông ly tâm D%d", "m", range(300, 2500, 100))]
MACHINE_STEMS = [("Cần trục ô tô, sức nâng %d T", range(3, 130, 3)),
                 ("Máy đào một gầu, dung tích gầu %d lít", range(150, 3000, 100)),
                 ("Ô tô tự đổ, trọng tải %d T", range(2, 40)), ("Máy bơm nước, công suất %d kW", range(1, 120, 2)),
                 ("Máy phát điện, công suất %d kVA", range(5, 500, 10)),
                 ("Máy nén khí, năng suất %d m³/h", range(100, 1500, 50)),
                 ("Tàu kéo, công suất %d CV", range(50, 2000, 50)), ("Máy lu rung, trọng lượng %d T", range(5, 30))]


def grow_resources(vat_tu, cap_phoi, rng):
    """Adds mixes, then materials, labour grades and machines, up to the carried counts."""
    cements = [k for k, f in vat_tu.items() if f[1].startswith("Xi măng")]
    sands = [k for k, f in vat_tu.items() if f[1].startswith("Cát")]
    stones = [k for k, f in vat_tu.items() if f[1].startswith(("Đá dăm", "Đá 0,5"))]
    water = next(k for k, f in vat_tu.items() if f[1] == "Nước")
    n = 0
    while len(cap_phoi) < MIXES:
        n += 1
        grade = 50 + 25 * (n % 23)
        key = "V30.%04d" % n
        vat_tu[key] = ["VL", "Vữa bê tông mác %d, cấp phối số %d" % (grade, n), "m³"]
        cap_phoi[key] = [[rng.choice(cements), num(120 + 1.2 * grade + rng.random() * 20, 1)],
                         [rng.choice(sands), num(0.4 + rng.random() * 0.15, 3)],
                         [rng.choice(stones), num(0.8 + rng.random() * 0.1, 3)], [water, num(0.18, 3)]]
    for grade in range(10, 71, 5):
        for group in range(1, 5):
            vat_tu["N%02d.%02d" % (group, grade)] = [
                "NC", "Nhân công bậc %s/7 - nhóm %d" % (str(grade / 10).replace(".", ","), group), "công"]
    made = 0
    while len(vat_tu) < RESOURCES:
        made += 1
        if made % 4 == 0:
            stem, sizes = MACHINE_STEMS[made % len(MACHINE_STEMS)]
            size = list(sizes)[made // len(MACHINE_STEMS) % len(sizes)]
            vat_tu["M2%02d.%04d" % (made % len(MACHINE_STEMS), made)] = ["M", stem % size + " (%d)" % made, "ca"]
        else:
            stem, unit, sizes = MATERIAL_STEMS[made % len(MATERIAL_STEMS)]
            size = list(sizes)[made // len(MATERIAL_STEMS) % len(sizes)]
            name = stem % ((size, size) if stem.count("%d") == 2 else size)
            vat_tu["V5%d.%04d" % (made % 10, made)] = ["VL", name + " (%d)" % made, unit]


def scaled(lines, rng, by_group, extra):
    """The template's lines with quantities and some resources varied, `extra` lines more (or fewer)."""
    lines = list(lines)
    while extra < 0 and len(lines) > 2:
        del lines[rng.randrange(len(lines) - 1)]
        extra += 1
    out = []
    for line in lines:
        if len(line) == 3:
            out.append(list(line))
            continue
        factor = 0.75 + rng.random() * 0.6
        key = line[0]
        if rng.random() < 0.3:
            key = rng.choice(by_group[VAT_TU.get(key, ["VL"])[0]])
        out.append([key, num(float(line[1]) * factor, 4 if float(line[1]) < 10 else 2)])
    for _ in range(extra):
        group = rng.choice(("VL", "VL", "NC", "M"))
        out.insert(len(out) - 1 if out and len(out[-1]) == 3 else len(out),
                   [rng.choice(by_group[group]), num(0.01 + rng.random() * 3, 3)])
    return out


def main():
    if len(sys.argv) != 2:
        raise SystemExit("usage: make-synthetic-norms.py OUTPUT.json")
    rng = random.Random(20260715)
    book = catalog.build_book()
    vat_tu, cap_phoi = dict(VAT_TU), {k: list(v) for k, v in mixes.CAP_PHOI.items()}
    grow_resources(vat_tu, cap_phoi, rng)
    by_group = {g: sorted(k for k, f in vat_tu.items() if f[0] == g and f[2] != "%") for g in ("VL", "NC", "M")}
    rows = [list(r) for r in book.rows]
    sub_codes = dict(book.sub_codes)
    codes = {r[0] for r in rows}
    bases = [r for r in rows if r[0] not in sub_codes]
    templates = list(bases)
    line_count = sum(len(r[7]) for r in rows)
    while len(rows) + (SUB_CODES - len(sub_codes)) < ROWS:
        t = templates[len(rows) % len(templates)]
        code = t[0][:3] + "%05d" % rng.randrange(10000, 100000)
        if code in codes:
            continue
        name = t[1] + ", " + ", ".join(rng.sample(QUALIFIERS, rng.choice((3, 3, 4, 4))))
        remaining = ROWS - len(rows)
        extra = round((LINES - line_count) / remaining - len(t[7]) + rng.random() - 0.5)
        row = [code, name, t[2], t[3], t[4], t[5], 0, scaled(t[7], rng, by_group, extra), 1]
        rows.append(row)
        bases.append(row)
        codes.add(code)
        line_count += len(row[7])
    while len(sub_codes) < SUB_CODES:
        parent = bases[rng.randrange(len(bases))]
        k = 1
        while "%s-%d" % (parent[0], k) in codes:
            k += 1
        code = "%s-%d" % (parent[0], k)
        remaining = ROWS - len(rows)
        extra = round((LINES - line_count) / remaining - len(parent[7]) + rng.random() - 0.5)
        rows.append([code, parent[1] + ", " + rng.choice(VARIANTS) + ", " +
                     ", ".join(rng.sample([q for q in QUALIFIERS if q not in parent[1]], 2)),
                     parent[2], parent[3], parent[4], parent[5], 0,
                     scaled(parent[7], rng, by_group, extra), 1])
        sub_codes[code] = parent[0]
        codes.add(code)
        line_count += len(rows[-1][7])
    rows.sort(key=lambda r: (APPENDIX_ORDER.index(r[3]), r[0]))
    for n, r in enumerate(rows):
        r[6] = PAGE_START["PL1"] + n // ROWS_PER_PAGE
    clear = [r for r in rows if r[8] == 1]
    for r in clear[::len(clear) // FLAGGED][:FLAGGED - (len(rows) - len(clear))]:
        r[8] = 0
    text = catalog.norms_text(rows, vat_tu, cap_phoi, {k: sub_codes[k] for k in sorted(sub_codes)})
    with open(sys.argv[1], "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    print("%d rows, %d resources, %d mixes, %d sub-codes, %d lines, %d bytes" %
          (len(rows), len(vat_tu), len(cap_phoi), len(sub_codes), sum(len(r[7]) for r in rows),
           len(text.encode("utf-8"))))


if __name__ == "__main__":
    main()

"""Chapter AE of appendix PL2: stone and brick masonry."""

from . import Line, pct
from .mixes import lime_mortar, mortar
from .resources import K

CH = "CHƯƠNG V: CÔNG TÁC XÂY GẠCH ĐÁ"
SAND = "cát mịn ML 1,5 ÷ 2,0"
GRADES = [50, 75, 100]

STONE_WORKS = [
    ("Xây móng đá hộc, chiều dày ≤ 60 cm", 2.05), ("Xây móng đá hộc, chiều dày > 60 cm", 1.84),
    ("Xây tường thẳng đá hộc, dày ≤ 60 cm, cao ≤ 2 m", 2.62),
    ("Xây tường thẳng đá hộc, dày ≤ 60 cm, cao > 2 m", 2.91),
    ("Xây mố, trụ cầu đá hộc", 3.15), ("Xây kè đá hộc", 2.38), ("Xây mái dốc thẳng đá hộc", 2.74),
]

# code digit, brick alias, label, bricks per m³ (thin, thick wall), mortar m³ (thin, thick), labour factor
BRICKS = [
    (2, "gach_dac", "gạch đặc 6,5x10,5x22 cm", (643, 550), (0.23, 0.29), 1.0),
    (3, "gach_2lo", "gạch 2 lỗ 6,5x10,5x22 cm", (630, 537), (0.2, 0.25), 0.95),
    (4, "gach_4lo", "gạch 4 lỗ 8x8x18 cm", (520, 460), (0.17, 0.21), 0.82),
    (5, "gach_kn", "gạch không nung 6x10,5x22 cm", (652, 558), (0.22, 0.27), 1.0),
    (6, "gach_block", "gạch block bê tông 10x19x39 cm", (125, 118), (0.08, 0.09), 0.7),
]
THICK = {1: ("dày ≤ 11 cm", 2.35), 2: ("dày ≤ 33 cm", 1.67), 3: ("dày > 33 cm", 1.45)}
HEIGHT = {1: ("cao ≤ 6 m", 1.0), 2: ("cao ≤ 28 m", 1.06), 3: ("cao > 28 m", 1.12)}

# element digit, name pattern, thicknesses, heights, labour factor
ELEMENTS = [
    (1, "Xây móng %s", (2, 3), (0,), 0.75),
    (2, "Xây tường thẳng %s", (1, 2, 3), (1, 2, 3), 1.0),
    (3, "Xây tường cong, nghiêng %s", (2, 3), (1, 2, 3), 1.32),
    (4, "Xây cột, trụ %s", (0,), (1, 2, 3), 1.6),
    (5, "Xây bể chứa, hố ga %s", (2, 3), (0,), 1.15),
]


def stone(book):
    muc = "XÂY ĐÁ HỘC"
    for w, (name, labour) in enumerate(STONE_WORKS):
        for g, grade in enumerate(GRADES):
            book.add("AE.11%d%d%d" % (w // 3 + 1, w % 3 + 1, g + 1),
                     "%s, vữa xi măng mác %d" % (name, grade), "1 m³", "PL2", CH, muc,
                     [Line(K["da_hoc"], 1.2, places=3), Line(mortar(grade, SAND), 0.42, places=3),
                      Line(K["nc3_35"], labour, places=3), Line(K["tron_vua"], 0.05, places=4)])


def lines_for(brick, bricks, mortar_key, mortar_qty, labour, height, element):
    lines = [Line(K[brick], bricks, places=0), Line(mortar_key, mortar_qty, places=3)]
    if element in (3, 4):
        lines.append(pct(K["vlk"], 1))
    lines += [Line(K["nc3_35"], labour, places=3), Line(K["tron_vua"], mortar_qty * 0.125, places=4)]
    if height == 2:
        lines.append(Line(K["van_thang08"], 0.04, places=4))
    elif height == 3:
        lines += [Line(K["van_thang"], 0.025, places=4), Line(K["ct_thap25"], 0.02, places=4)]
    return lines


def bricks(book):
    for digit, brick, label, counts, mortars, brick_factor in BRICKS:
        muc = "XÂY " + label.split(" ")[0].upper() + " " + " ".join(label.split(" ")[1:-2]).upper()
        for element, pattern, thicks, heights, element_factor in ELEMENTS:
            if digit == 6 and element == 3:
                continue
            for t in thicks:
                for h in heights:
                    parts = [pattern % label]
                    if t:
                        parts.append(THICK[t][0])
                    if h:
                        parts.append(HEIGHT[h][0])
                    thick_factor = THICK[t][1] if t else 1.9
                    height_factor = HEIGHT[h][1] if h else 1.0
                    thin = t == 1 or element == 4
                    count = counts[0] if thin else counts[1]
                    qty = mortars[0] if thin else mortars[1]
                    labour = 1.15 * thick_factor * element_factor * height_factor * brick_factor
                    for g, grade in enumerate(GRADES):
                        code = "AE.%d%d%d%d%d" % (digit, element, t, h, g + 1)
                        name = ", ".join(parts) + ", vữa xi măng mác %d" % grade
                        book.add(code, name, "1 m³", "PL2", CH, muc,
                                 lines_for(brick, count, mortar(grade, SAND), qty, labour, h, element))
                        if element == 2 and grade < 100:
                            book.add(code + "-1", ", ".join(parts) + ", vữa tam hợp mác %d" % grade,
                                     "1 m³", "PL2", CH, muc,
                                     lines_for(brick, count, lime_mortar(grade), qty, labour, h,
                                               element), parent=code)


def small_works(book):
    muc = "XÂY GẠCH THẺ, XÂY BẬC CẤP, BỒN HOA"
    for w, (name, count, qty, labour) in enumerate([
            ("Xây bậc cấp gạch thẻ 4x8x19 cm", 1230, 0.26, 3.1),
            ("Xây bồn hoa, bồn cây gạch thẻ 4x8x19 cm", 1180, 0.25, 3.4),
            ("Xây gạch thẻ 4x8x19 cm, tường dày ≤ 10 cm", 1250, 0.22, 2.9),
            ("Xây gạch thẻ 4x8x19 cm, tường dày ≤ 30 cm", 1200, 0.27, 2.2)]):
        for g, grade in enumerate(GRADES):
            book.add("AE.71%d1%d" % (w + 1, g + 1), "%s, vữa xi măng mác %d" % (name, grade), "1 m³",
                     "PL2", CH, muc,
                     [Line(K["gach_the"], count, places=0), Line(mortar(grade, SAND), qty, places=3),
                      Line(K["nc3_35"], labour, places=3), Line(K["tron_vua"], qty * 0.125, places=4)])


def build(book):
    stone(book)
    bricks(book)
    small_works(book)

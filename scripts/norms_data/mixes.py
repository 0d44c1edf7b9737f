"""Mix designs (capPhoi) of concrete and mortar: one unit (1 m³) of each mix.

Component amounts follow smooth rules in the grade, so neighbouring grades stay consistent:
more cement and less sand for a stronger mix, less water for a coarser stone.
"""

from . import num
from .resources import K, add_resource

CAP_PHOI = {}

STONES = {"1x2": "da12", "2x4": "da24", "4x6": "da46"}
CONCRETE_GRADES = {"1x2": [100, 150, 200, 250, 300, 350, 400],
                   "2x4": [100, 150, 200, 250, 300],
                   "4x6": [50, 75, 100, 150]}
CEMENTS = {"PCB30": "xm30", "PCB40": "xm40"}

MORTAR_GRADES = [25, 50, 75, 100, 125, 150]
MORTAR_SANDS = {
    "cát vàng": ("cat_vang", 0.93),
    "cát mịn ML 1,5 ÷ 2,0": ("cat_min2", 1.0),
    "cát mịn ML 0,7 ÷ 1,4": ("cat_min1", 1.08),
}
LIME_GRADES = [10, 25, 50, 75]


def concrete(stone, grade, cement="PCB30"):
    """Key of the concrete mix of that stone size, grade and cement (made on first use)."""
    tag = "%s-%s-%s" % (stone, grade, cement)
    alias = "bt:" + tag
    if alias in K:
        return K[alias]
    stones = list(STONES)
    key = "V20.%d%d%02d" % (list(CEMENTS).index(cement) + 1, stones.index(stone) + 1, grade // 10)
    name = "Vữa bê tông mác %d, đá %s, xi măng %s" % (grade, stone, cement)
    add_resource(alias, key, "VL", name, "m³")
    stone_factor = {"1x2": 1.0, "2x4": 0.95, "4x6": 0.9}[stone]
    cement_factor = 1.0 if cement == "PCB30" else 0.87
    kg = (95 + 1.27 * grade) * stone_factor * cement_factor
    sand = 0.56 - 0.00042 * grade + (0.02 if stone == "4x6" else 0.0)
    gravel = 0.86 + 0.0002 * grade + {"1x2": 0.0, "2x4": 0.02, "4x6": 0.04}[stone]
    water = {"1x2": 0.185, "2x4": 0.175, "4x6": 0.165}[stone]
    CAP_PHOI[key] = [[K[CEMENTS[cement]], num(kg, 1)], [K["cat_vang"], num(sand, 3)],
                     [K[STONES[stone]], num(gravel, 3)], [K["nuoc"], num(water, 3)]]
    if grade >= 300:
        CAP_PHOI[key].append([K["phu_gia"], num(kg * 0.008, 2)])
    return key


def mortar(grade, sand="cát mịn ML 1,5 ÷ 2,0", cement="PCB30"):
    """Key of the cement-sand mortar of that grade, sand and cement (made on first use)."""
    tag = "%s-%s-%s" % (grade, sand, cement)
    alias = "vua:" + tag
    if alias in K:
        return K[alias]
    sands = list(MORTAR_SANDS)
    key = "V21.%d%d%02d" % (list(CEMENTS).index(cement) + 1, sands.index(sand) + 1, grade // 5)
    name = "Vữa xi măng mác %d, %s, xi măng %s" % (grade, sand, cement)
    add_resource(alias, key, "VL", name, "m³")
    sand_key, factor = MORTAR_SANDS[sand]
    cement_factor = 1.0 if cement == "PCB30" else 0.86
    kg = (62 + 2.45 * grade) * factor * cement_factor
    CAP_PHOI[key] = [[K[CEMENTS[cement]], num(kg, 2)], [K[sand_key], num(1.16 - 0.0011 * grade, 3)],
                     [K["nuoc"], num(0.26, 3)]]
    return key


def lime_mortar(grade):
    """Key of the cement-lime-sand mortar ("vữa tam hợp") of that grade."""
    alias = "vth:%d" % grade
    if alias in K:
        return K[alias]
    key = "V22.10%02d" % (grade // 5)
    add_resource(alias, key, "VL", "Vữa tam hợp mác %d, cát mịn ML 1,5 ÷ 2,0" % grade, "m³")
    CAP_PHOI[key] = [[K["xm30"], num(35 + 2.3 * grade, 2)], [K["voi"], num(98 - 0.6 * grade, 1)],
                     [K["cat_min2"], num(1.1 - 0.0005 * grade, 3)], [K["nuoc"], num(0.3, 3)]]
    return key


def make_all():
    """Every mix of the tables, so that the set carries mixes not yet used by a norm too."""
    for stone, grades in CONCRETE_GRADES.items():
        for grade in grades:
            for cement in CEMENTS:
                concrete(stone, grade, cement)
    for sand in MORTAR_SANDS:
        for grade in MORTAR_GRADES:
            for cement in CEMENTS:
                mortar(grade, sand, cement)
    for grade in LIME_GRADES:
        lime_mortar(grade)

"""Chapter AF of appendix PL2: cast-in-place concrete, formwork and reinforcement."""

from . import Line, pct
from .mixes import concrete as mix
from .resources import K, add_resource

CH = "CHƯƠNG VI: CÔNG TÁC BÊ TÔNG TẠI CHỖ"

# element code, name, labour per m³ (site mixed), vibrator, lifted, stone -> grades
G4 = [150, 200, 250, 300]
ELEMENTS = [
    ("11", "Bê tông lót móng", 1.18, "dam_ban", 0, {"4x6": [75, 100, 150], "1x2": [100, 150]}),
    ("12", "Bê tông móng", 1.35, "dam_dui", 0, {"1x2": [200, 250, 300, 350], "2x4": G4}),
    ("13", "Bê tông nền", 1.12, "dam_ban", 0, {"1x2": [150, 200, 250], "2x4": [100, 150, 200]}),
    ("14", "Bê tông bệ máy", 1.6, "dam_dui", 0, {"1x2": G4, "2x4": [150, 200, 250]}),
    ("21", "Bê tông tường, dày ≤ 45 cm, cao ≤ 6 m", 2.9, "dam_dui", 0, {"1x2": G4}),
    ("22", "Bê tông tường, dày ≤ 45 cm, cao ≤ 28 m", 3.3, "dam_dui", 1, {"1x2": G4}),
    ("23", "Bê tông tường, dày ≤ 45 cm, cao > 28 m", 3.6, "dam_dui", 2, {"1x2": G4}),
    ("24", "Bê tông tường chắn đất, dày > 45 cm", 2.4, "dam_dui", 0, {"1x2": G4, "2x4": G4}),
    ("31", "Bê tông cột, tiết diện ≤ 0,1 m², cao ≤ 6 m", 3.9, "dam_dui", 0, {"1x2": G4}),
    ("32", "Bê tông cột, tiết diện ≤ 0,1 m², cao ≤ 28 m", 4.4, "dam_dui", 1, {"1x2": G4}),
    ("33", "Bê tông cột, tiết diện > 0,1 m², cao ≤ 6 m", 3.3, "dam_dui", 0, {"1x2": G4}),
    ("34", "Bê tông cột, tiết diện > 0,1 m², cao ≤ 28 m", 3.7, "dam_dui", 1, {"1x2": G4}),
    ("35", "Bê tông cột, tiết diện ≤ 0,1 m², cao > 28 m", 4.8, "dam_dui", 2, {"1x2": G4}),
    ("36", "Bê tông cột, tiết diện > 0,1 m², cao > 28 m", 4.0, "dam_dui", 2, {"1x2": G4}),
    ("41", "Bê tông xà dầm, giằng nhà, cao ≤ 6 m", 2.6, "dam_dui", 0, {"1x2": G4}),
    ("42", "Bê tông xà dầm, giằng nhà, cao ≤ 28 m", 3.0, "dam_dui", 1, {"1x2": G4}),
    ("43", "Bê tông xà dầm, giằng nhà, cao > 28 m", 3.3, "dam_dui", 2, {"1x2": G4}),
    ("51", "Bê tông sàn mái, cao ≤ 6 m", 1.9, "dam_ban", 0, {"1x2": G4}),
    ("52", "Bê tông sàn mái, cao ≤ 28 m", 2.2, "dam_ban", 1, {"1x2": G4}),
    ("53", "Bê tông sàn mái, cao > 28 m", 2.4, "dam_ban", 2, {"1x2": G4}),
    ("61", "Bê tông lanh tô, ô văng, máng nước", 3.4, "dam_dui", 0, {"1x2": G4}),
    ("62", "Bê tông cầu thang thường", 3.1, "dam_dui", 0, {"1x2": G4}),
    ("63", "Bê tông bể chứa, bể nước, thành dày ≤ 30 cm", 3.2, "dam_dui", 0, {"1x2": G4}),
    ("71", "Bê tông mương cáp, rãnh nước", 2.1, "dam_dui", 0, {"1x2": [150, 200, 250]}),
    ("72", "Bê tông mặt đường, chiều dày ≤ 25 cm", 1.5, "dam_ban", 0, {"1x2": G4, "2x4": G4}),
]
READY_GRADES = [200, 250, 300, 350, 400]


def ready_mix(grade):
    return add_resource("btp:%d" % grade, "V23.01%02d" % (grade // 10), "VL",
                        "Bê tông thương phẩm, đá 1x2, mác %d" % grade, "m³")


def site_mixed(book):
    muc = "BÊ TÔNG SẢN XUẤT BẰNG MÁY TRỘN, ĐỔ BẰNG THỦ CÔNG"
    for code, name, labour, vibrator, lifted, stones in ELEMENTS:
        for s, (stone, grades) in enumerate(stones.items()):
            for g, grade in enumerate(grades):
                ma = "AF.1%s%d%d" % (code, s + 1, g + 1)
                ten = "%s, đá %s, mác %d" % (name, stone, grade)
                for cement, suffix in (("PCB30", ""), ("PCB40", "-1")):
                    if suffix and grade < 250:
                        continue
                    lines = [Line(mix(stone, grade, cement), 1.025, places=4),
                             Line(K["nuoc"], 0.05 if code[0] != "1" else 0.03, places=3)]
                    if code[0] in "3456":
                        lines.append(pct(K["vlk"], 1))
                    lines += [Line(K["nc2_35"], labour, places=3),
                              Line(K["tron250"], 0.095, places=4),
                              Line(K[vibrator], 0.089 if vibrator == "dam_dui" else 0.079, places=4)]
                    if lifted == 1:
                        lines.append(Line(K["van_thang08"], 0.11, places=4))
                    elif lifted:
                        lines += [Line(K["van_thang"], 0.03, places=4), Line(K["ct_thap25"], 0.025, places=4)]
                    book.add(ma + suffix, ten + (", xi măng PCB40" if suffix else ""), "1 m³",
                             "PL2", CH, muc, lines, parent=ma if suffix else None)


def ready_mixed(book):
    muc = "BÊ TÔNG THƯƠNG PHẨM, ĐỔ BẰNG MÁY BƠM BÊ TÔNG"
    for code, name, labour, vibrator, lifted, _stones in ELEMENTS:
        if code == "11":
            continue
        for g, grade in enumerate(READY_GRADES):
            lines = [Line(ready_mix(grade), 1.015, places=4), Line(K["nuoc"], 0.03, places=3),
                     Line(K["nc2_35"], labour * 0.42, places=3),
                     Line(K["bom_bt"], 0.033 * (1.2 if lifted else 1), places=4),
                     Line(K[vibrator], 0.089 if vibrator == "dam_dui" else 0.079, places=4),
                     pct(K["mk"], 2)]
            book.add("AF.2%s1%d" % (code, g + 1),
                     "%s, đá 1x2, mác %d, đổ bằng máy bơm bê tông" % (name, grade), "1 m³", "PL2",
                     CH, muc, lines)
    muc = "BÊ TÔNG THƯƠNG PHẨM, ĐỔ BẰNG CẦN TRỤC THÁP"
    for code, name, labour, vibrator, lifted, _stones in ELEMENTS:
        if not lifted:
            continue
        for g, grade in enumerate(READY_GRADES):
            lines = [Line(ready_mix(grade), 1.015, places=4),
                     Line(K["nc2_35"], labour * 0.55, places=3),
                     Line(K["ct_thap25"], 0.026, places=4),
                     Line(K[vibrator], 0.089 if vibrator == "dam_dui" else 0.079, places=4),
                     pct(K["mk"], 1.5)]
            book.add("AF.3%s1%d" % (code, g + 1),
                     "%s, đá 1x2, mác %d, đổ bằng cần trục tháp" % (name, grade), "1 m³", "PL2",
                     CH, muc, lines)


FORM_ELEMENTS = [
    ("móng bê tông", 19.5, 0, 0.0), ("móng cột", 24.1, 0, 0.3), ("cột vuông, chữ nhật, cao ≤ 6 m", 28.6, 0, 1.0),
    ("cột vuông, chữ nhật, cao ≤ 28 m", 31.9, 1, 1.0), ("cột tròn, cao ≤ 6 m", 36.2, 0, 1.0),
    ("cột tròn, cao ≤ 28 m", 39.8, 1, 1.0), ("xà dầm, giằng, cao ≤ 6 m", 27.4, 0, 1.2),
    ("xà dầm, giằng, cao ≤ 28 m", 30.5, 1, 1.2), ("sàn mái, cao ≤ 6 m", 22.8, 0, 1.4),
    ("sàn mái, cao ≤ 28 m", 25.3, 1, 1.4), ("tường, cao ≤ 6 m", 23.7, 0, 0.8),
    ("tường, cao ≤ 28 m", 26.2, 1, 0.8), ("lanh tô, ô văng", 33.1, 0, 0.9),
    ("cầu thang thường", 34.6, 0, 1.1),
]


def formwork(book):
    kinds = [("Ván khuôn %s", "VÁN KHUÔN GỖ"), ("Ván khuôn thép %s", "VÁN KHUÔN THÉP"),
             ("Ván khuôn ván ép phủ phim, %s", "VÁN KHUÔN VÁN ÉP PHỦ PHIM")]
    for k, (pattern, muc) in enumerate(kinds):
        for e, (element, labour, lifted, props) in enumerate(FORM_ELEMENTS):
            if k == 0:
                lines = [Line(K["go_van"], 0.792, places=3), Line(K["go_da"], 0.21, places=3),
                         Line(K["go_chong"], 0.34 * props, places=3), Line(K["dinh"], 12.3, places=2)]
            elif k == 1:
                lines = [Line(K["thep_tam"], 51.8, places=2), Line(K["thep_hinh"], 48.8, places=2),
                         Line(K["go_chong"], 0.38 * props, places=3), Line(K["que_han"], 5.6, places=2)]
            else:
                lines = [Line(K["van_ep"], 32.5, places=2), Line(K["go_da"], 0.28, places=3),
                         Line(K["thep_ong"], 42 * props, places=2), Line(K["dinh"], 8.1, places=2)]
            lines.append(pct(K["vlk"], 1 if k < 2 else 2))
            lines.append(Line(K["nc2_40"], labour * (1.0, 0.86, 0.78)[k], places=2))
            if k == 1:
                lines.append(Line(K["han23"], 1.5, places=3))
            if lifted:
                lines.append(Line(K["van_thang08"], 0.25, places=3))
            book.add("AF.8%d%02d1" % (k + 1, e + 1), pattern % element, "100m²", "PL2", CH, muc, lines)


BAR_ELEMENTS = [("móng", 1.0), ("cột, trụ", 1.22), ("xà dầm, giằng", 1.12), ("sàn mái", 0.96),
                ("tường", 1.08), ("lanh tô, ô văng", 1.3), ("cầu thang", 1.25)]
DIAMETERS = [("≤ 10 mm", "thep10", 11.3, 21.42, 0.0, 0.4, 0.0),
             ("≤ 18 mm", "thep18", 8.3, 14.28, 4.6, 0.32, 1.12),
             ("> 18 mm", "thep18p", 6.4, 14.28, 5.3, 0.16, 1.2)]
HEIGHTS = [("cao ≤ 6 m", 1.0, None), ("cao ≤ 28 m", 1.08, "van_thang08"), ("cao > 28 m", 1.15, "ct_thap25")]


def reinforcement(book):
    muc = "SẢN XUẤT, LẮP DỰNG CỐT THÉP"
    for e, (element, factor) in enumerate(BAR_ELEMENTS):
        for d, (dia, steel, labour, wire, rod, cutter, welder) in enumerate(DIAMETERS):
            heights = HEIGHTS[:1] if e == 0 else HEIGHTS
            for h, (height, lift, machine) in enumerate(heights):
                name = "Sản xuất, lắp dựng cốt thép %s, đường kính %s" % (element, dia)
                if e:
                    name += ", " + height
                lines = [Line(K[steel], 1005, places=1), Line(K["day_buoc"], wire, places=2),
                         Line(K["que_han"], rod, places=2),
                         Line(K["nc3_35"], labour * factor * lift, places=3),
                         Line(K["cat_uon"], cutter, places=3), Line(K["han23"], welder, places=3)]
                if machine:
                    lines.append(Line(K[machine], 0.04 if h == 1 else 0.05, places=3))
                book.add("AF.7%d%d%d1" % (e + 1, d + 1, h + 1), name, "1 tấn", "PL2", CH, muc, lines)
    muc = "NỐI CỐT THÉP"
    for d, (dia, rod, tack, joint) in enumerate([("≤ 25 mm", 0.21, 0.08, 0.24), ("≤ 32 mm", 0.3, 0.1, 0.33),
                                                  ("> 32 mm", 0.42, 0.12, 0.45)]):
        # tack welds and the full joint use the same welder, listed once per pass
        book.add("AF.791%d1" % (d + 1), "Nối cốt thép bằng hàn hồ quang, đường kính %s" % dia,
                 "10 mối nối", "PL2", CH, muc,
                 [Line(K["que_han"], rod * 10, places=3), Line(K["thep18p"], 1.8 + d, places=2),
                  Line(K["nc3_40"], 0.9 + 0.3 * d, places=3),
                  Line(K["han23"], tack, places=3), Line(K["han23"], joint, places=3)])


def build(book):
    site_mixed(book)
    ready_mixed(book)
    formwork(book)
    reinforcement(book)

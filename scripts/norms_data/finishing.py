"""Chapters AK (finishing) and AL (roofing, waterproofing) of appendix PL2."""

from . import Line, pct
from .mixes import lime_mortar, mortar
from .resources import K

CH_AK = "CHƯƠNG X: CÔNG TÁC HOÀN THIỆN"
CH_AL = "CHƯƠNG XI: CÔNG TÁC LÀM MÁI, CHỐNG THẤM, GIÀN GIÁO"
SAND = "cát mịn ML 1,5 ÷ 2,0"

PLASTER_SURFACES = [("Trát tường ngoài", 0.22), ("Trát tường trong", 0.18), ("Trát trụ, cột", 0.42),
                    ("Trát xà dầm", 0.36), ("Trát trần", 0.44), ("Trát gờ chỉ, phào đơn", 0.52)]
PLASTER_THICK = [("dày 1,0 cm", 0.012, 0.85), ("dày 1,5 cm", 0.017, 1.0), ("dày 2,0 cm", 0.023, 1.16)]
PLASTER_GRADES = [50, 75, 100]

TILES = [("gl30", "gạch ceramic 300x300 mm", 0.18), ("gl40", "gạch ceramic 400x400 mm", 0.16),
         ("gl50", "gạch ceramic 500x500 mm", 0.15), ("gl60", "gạch granit 600x600 mm", 0.17),
         ("gl80", "gạch granit 800x800 mm", 0.19)]
TILE_PLACES = [("Lát nền, sàn bằng %s", 1.0), ("Lát bậc cầu thang bằng %s", 1.65),
               ("Lát sân, hè bằng %s", 0.9)]


def plaster(book):
    for s, (surface, labour) in enumerate(PLASTER_SURFACES):
        for t, (thick, qty, factor) in enumerate(PLASTER_THICK):
            for g, grade in enumerate(PLASTER_GRADES):
                book.add("AK.1%d%d%d0" % (s + 1, t + 1, g + 1),
                         "%s, %s, vữa xi măng mác %d" % (surface, thick, grade), "1 m²", "PL2",
                         CH_AK, "CÔNG TÁC TRÁT",
                         [Line(mortar(grade, SAND), qty * (1.1 if s >= 2 else 1.0), places=4),
                          Line(K["nuoc"], 0.004, places=4),
                          Line(K["nc3_40"], labour * factor, places=3),
                          Line(K["tron_vua"], qty * 0.125, places=5)])
                if grade < 100 and s < 2:
                    code = "AK.1%d%d%d0" % (s + 1, t + 1, g + 1)
                    book.add(code + "-1", "%s, %s, vữa tam hợp mác %d" % (surface, thick, grade), "1 m²",
                             "PL2", CH_AK, "CÔNG TÁC TRÁT",
                             [Line(lime_mortar(grade), qty, places=4), Line(K["nuoc"], 0.004, places=4),
                              Line(K["nc3_40"], labour * factor * 1.05, places=3),
                              Line(K["tron_vua"], qty * 0.125, places=5)], parent=code)


def screed(book):
    kinds = [("Láng nền, sàn không đánh màu", 0.0, 0.075), ("Láng nền, sàn có đánh màu", 0.51, 0.094),
             ("Láng mái, sê nô, máng nước", 0.51, 0.11)]
    for k, (name, polish, labour) in enumerate(kinds):
        for t, (thick, qty) in enumerate([("dày 2 cm", 0.025), ("dày 3 cm", 0.036), ("dày 4 cm", 0.048)]):
            for g, grade in enumerate([75, 100]):
                book.add("AK.2%d%d%d0" % (k + 1, t + 1, g + 1),
                         "%s, %s, vữa xi măng mác %d" % (name, thick, grade), "1 m²", "PL2", CH_AK,
                         "CÔNG TÁC LÁNG",
                         [Line(mortar(grade, SAND), qty, places=4), Line(K["xm30"], polish, places=3),
                          Line(K["nc3_40"], labour * (1 + 0.12 * t), places=3),
                          Line(K["tron_vua"], qty * 0.125, places=5)])


def tiling(book):
    for p, (pattern, factor) in enumerate(TILE_PLACES):
        for t, (tile, label, labour) in enumerate(TILES):
            book.add("AK.31%d%d0" % (p + 1, t + 1), pattern % label + ", vữa xi măng mác 75", "1 m²",
                     "PL2", CH_AK, "CÔNG TÁC LÁT",
                     [Line(K[tile], 1.005 if p != 1 else 1.05, places=3),
                      Line(mortar(75, SAND), 0.025, places=4), Line(K["xmtrang"], 0.19, places=3),
                      Line(K["nc3_40"], labour * factor, places=3),
                      Line(K["cat_gach"], 0.005 * (2 if p == 1 else 1), places=4)])
    walls = [("gop25", "gạch men 250x400 mm", 0.31), ("gop30", "gạch ceramic 300x600 mm", 0.34),
             ("gop_tr", "gạch trang trí 100x100 mm", 0.52)]
    for s, surface in enumerate(["Ốp tường", "Ốp trụ, cột"]):
        for t, (tile, label, labour) in enumerate(walls):
            for b, (bond, mortar_qty, glue) in enumerate([("vữa xi măng mác 75", 0.012, 0.0),
                                                           ("keo dán gạch", 0.0, 5.5)]):
                lines = [Line(K[tile], 1.01, places=3)]
                if mortar_qty:
                    lines.append(Line(mortar(75, SAND), mortar_qty, places=4))
                lines += [Line(K["keo_gach"], glue, places=2), Line(K["xmtrang"], 0.17, places=3),
                          Line(K["nc3_40"], labour * (1.25 if s else 1.0) * (0.92 if b else 1), places=3),
                          Line(K["cat_gach"], 0.012, places=4)]
                book.add("AK.32%d%d%d" % (s + 1, t + 1, b + 1),
                         "%s bằng %s, %s" % (surface, label, bond), "1 m²", "PL2", CH_AK,
                         "CÔNG TÁC ỐP", lines)


def stone_tiles(book):
    muc = "LÁT, ỐP ĐÁ TỰ NHIÊN"
    stones = [("da_granit", "đá granit tự nhiên", 0.42), ("da_marble", "đá marble", 0.46)]
    places = [("Lát nền, sàn bằng %s", 1.0), ("Lát bậc tam cấp, cầu thang bằng %s", 1.7),
              ("Ốp tường bằng %s", 1.35), ("Ốp trụ, cột bằng %s", 1.6)]
    for p, (pattern, factor) in enumerate(places):
        for t, (stone_key, label, labour) in enumerate(stones):
            book.add("AK.33%d%d0" % (p + 1, t + 1), pattern % label + ", vữa xi măng mác 75", "1 m²", "PL2",
                     CH_AK, muc,
                     [Line(K[stone_key], 1.02, places=3), Line(mortar(75, SAND), 0.03 if p < 2 else 0.015, places=4),
                      Line(K["xmtrang"], 0.3, places=3), pct(K["vlk"], 1),
                      Line(K["nc3_40"], labour * factor, places=3), Line(K["cat_gach"], 0.03 * factor, places=4)])


def paint(book):
    muc = "CÔNG TÁC BẢ, SƠN"
    for s, (surface, factor) in enumerate([("tường", 1.0), ("cột, dầm, trần", 1.2)]):
        for c, coats in enumerate(["1 lớp", "2 lớp"]):
            book.add("AK.51%d%d0" % (s + 1, c + 1), "Bả bằng bột bả vào %s, %s" % (surface, coats),
                     "1 m²", "PL2", CH_AK, muc,
                     [Line(K["bot_ba"], 0.4 * (c + 1), places=3), Line(K["giay_ram"], 0.02 * (c + 1), places=3),
                      Line(K["nc3_40"], 0.045 * factor * (1 + 0.7 * c), places=4)])
    kinds = [("trong nhà", "son_trong", 0.108), ("ngoài nhà", "son_ngoai", 0.122)]
    for k, (where, paint_key, paint_qty) in enumerate(kinds):
        for b, base in enumerate(["đã bả", "không bả"]):
            for c, (coats, top) in enumerate([("1 nước lót, 2 nước phủ", 2), ("1 nước lót, 1 nước phủ", 1)]):
                book.add("AK.52%d%d%d" % (k + 1, b + 1, c + 1),
                         "Sơn tường %s %s, %s" % (where, base, coats), "1 m²", "PL2", CH_AK, muc,
                         [Line(K["son_lot"], 0.125 * (1.15 if b else 1), places=4),
                          Line(K[paint_key], paint_qty * top * (1.1 if b else 1), places=4),
                          Line(K["nc3_40"], 0.027 * (1 + top) * (1.2 if k else 1), places=4)])
    for c, (what, factor) in enumerate([("kết cấu thép", 1.0), ("cửa sắt, hoa sắt", 1.3), ("lan can sắt", 1.5)]):
        book.add("AK.531%d0" % (c + 1), "Sơn %s, 1 nước chống gỉ, 2 nước sơn dầu" % what, "1 m²",
                 "PL2", CH_AK, muc,
                 [Line(K["son_gi"], 0.12, places=3), Line(K["son_dau"], 0.19, places=3),
                  Line(K["dau_hoa"], 0.05, places=3), Line(K["nc3_40"], 0.07 * factor, places=4)])


def lime_epoxy(book):
    muc = "QUÉT VÔI, SƠN SÀN"
    for c, (coats, qty) in enumerate([("1 nước trắng", 0.3), ("1 nước trắng, 2 nước màu", 0.9),
                                      ("3 nước trắng", 0.85)]):
        for where, (place, factor) in enumerate([("trong nhà", 1.0), ("ngoài nhà", 1.2)]):
            book.add("AK.54%d%d0" % (c + 1, where + 1), "Quét vôi tường %s, %s" % (place, coats), "1 m²", "PL2",
                     CH_AK, muc, [Line(K["voi_toi"], qty, places=3), Line(K["nuoc"], 0.002, places=4),
                                  Line(K["nc3_35"], 0.018 * (1 + c) * factor, places=4)])
    for c, coats in enumerate(["1 lớp lót, 1 lớp phủ", "1 lớp lót, 2 lớp phủ"]):
        book.add("AK.551%d0" % (c + 1), "Sơn sàn bằng sơn epoxy, %s" % coats, "1 m²", "PL2", CH_AK, muc,
                 [Line(K["son_epoxy"], 0.28 + 0.2 * c, places=3), Line(K["giay_ram"], 0.1, places=3),
                  Line(K["nc3_40"], 0.09 + 0.04 * c, places=3), Line(K["mai"], 0.01, places=3)])


def ceilings_doors(book):
    muc = "LÀM TRẦN, LẮP DỰNG CỬA"
    book.add("AK.61110", "Làm trần thạch cao khung xương chìm, tấm dày 9 mm", "1 m²", "PL2", CH_AK,
             muc, [Line(K["thach_cao"], 1.05, places=3), Line(K["khung_tran"], 1.0, places=3),
                   pct(K["vlk"], 3), Line(K["nc3_40"], 0.32, places=3)])
    book.add("AK.61310", "Làm trần nhựa PVC khung xương nhôm", "1 m²", "PL2", CH_AK, muc,
             [Line(K["tran_nhua"], 1.05, places=3), Line(K["khung_tran"], 1.0, places=3),
              pct(K["vlk"], 2), Line(K["nc3_40"], 0.21, places=3)])
    book.add("AK.61210", "Làm trần tôn lạnh khung xương thép", "1 m²", "PL2", CH_AK, muc,
             [Line(K["ton045"], 1.08, places=3), Line(K["xa_go"], 2.1, places=3),
              Line(K["vit_ton"], 6, places=0), Line(K["nc3_40"], 0.26, places=3)])
    for d, (what, material, labour) in enumerate([("cửa nhựa lõi thép", "cua_nhua", 0.38),
                                                  ("cửa gỗ pano", "cua_go", 0.46),
                                                  ("vách kính khung nhôm, kính dày 5 mm", "kinh5", 0.52)]):
        book.add("AK.71%d10" % (d + 1), "Lắp dựng %s" % what, "1 m²", "PL2", CH_AK, muc,
                 [Line(K[material], 1.0, places=3), Line(K["bulong"], 2, places=0),
                  pct(K["vlk"], 2), Line(K["nc3_40"], labour, places=3),
                  Line(K["khoan_bt"], 0.02, places=3)])


def roofing(book):
    muc = "CÔNG TÁC LÀM MÁI"
    for h, (height, factor) in enumerate([("chiều cao ≤ 6 m", 1.0), ("chiều cao ≤ 16 m", 1.1),
                                          ("chiều cao > 16 m", 1.22)]):
        lift = [Line(K["van_thang08"], 0.08 * h, places=3)] if h else []
        book.add("AL.11%d10" % (h + 1), "Lợp mái ngói 22 viên/m², %s" % height, "100m²", "PL2", CH_AL,
                 muc, [Line(K["ngoi22"], 2250, places=0), Line(K["ngoi_bo"], 40, places=0),
                       Line(mortar(50, SAND), 0.35, places=3), Line(K["nc3_35"], 9.8 * factor, places=3)]
                 + lift)
        book.add("AL.14%d10" % (h + 1), "Lợp mái tấm fibro xi măng, %s" % height, "100m²", "PL2", CH_AL, muc,
                 [Line(K["tam_lop"], 118, places=1), Line(K["vit_ton"], 480, places=0),
                  Line(K["nc3_35"], 5.1 * factor, places=3)] + lift)
        book.add("AL.12%d10" % (h + 1), "Lợp mái tôn mạ màu dày 0,45 mm, %s" % height, "100m²", "PL2",
                 CH_AL, muc, [Line(K["ton045"], 116, places=1), Line(K["vit_ton"], 520, places=0),
                              Line(K["nc3_35"], 4.6 * factor, places=3)] + lift)
        book.add("AL.13%d10" % (h + 1), "Lắp dựng xà gồ thép, %s" % height, "1 tấn", "PL2", CH_AL, muc,
                 [Line(K["xa_go"], 1002, places=1), Line(K["bulong"], 42, places=0),
                  Line(K["que_han"], 3.6, places=2), Line(K["nc3_40"], 8.2 * factor, places=3),
                  Line(K["han23"], 1.1, places=3), Line(K["ct_oto10"], 0.3, places=3)] + lift)
    muc = "CÔNG TÁC CHỐNG THẤM"
    book.add("AL.51110", "Quét xi măng nguyên chất chống thấm, 2 nước", "100m²", "PL2", CH_AL, muc,
             [Line(K["xm40"], 218, places=2), pct(K["vlk"], 10), Line(K["nc3_35"], 4.3, places=3)])
    for s, (surface, factor) in enumerate([("sàn mái, sê nô", 1.0), ("tường, vách", 1.25),
                                           ("bể nước, tầng hầm", 1.4)]):
        book.add("AL.52%d10" % (s + 1), "Chống thấm %s bằng màng gốc bitum dán nóng" % surface, "100m²",
                 "PL2", CH_AL, muc,
                 [Line(K["mang_ct"], 115, places=1), Line(K["nhua"], 25, places=2),
                  Line(K["diezel"], 6.5, places=2), Line(K["nc3_35"], 7.2 * factor, places=3)])
        book.add("AL.53%d10" % (s + 1), "Chống thấm %s bằng vật liệu gốc xi măng, 2 lớp" % surface,
                 "100m²", "PL2", CH_AL, muc,
                 [Line(K["chong_tham"], 240, places=1), Line(K["nuoc"], 0.12, places=3),
                  pct(K["vlk"], 1.5), Line(K["nc3_35"], 5.1 * factor, places=3)])


def scaffolding(book):
    muc = "LẮP DỰNG, THÁO DỠ GIÀN GIÁO"
    for h, (height, factor) in enumerate([("chiều cao ≤ 16 m", 1.0), ("chiều cao ≤ 50 m", 1.25),
                                          ("chiều cao ≤ 100 m", 1.55)]):
        lift = [Line(K["ct_thap25"], 0.06 * h, places=3)] if h else []
        book.add("AL.61%d10" % (h + 1), "Lắp dựng, tháo dỡ giàn giáo ngoài bằng giàn giáo thép công cụ, %s"
                 % height, "100m²", "PL2", CH_AL, muc,
                 [Line(K["gian_giao"], 24 * factor, places=2), pct(K["vlk"], 2),
                  Line(K["nc3_35"], 5.9 * factor, places=3)] + lift)
    for n, (what, factor) in enumerate([("chiều cao chuẩn 3,6 m", 1.0), ("mỗi 1,2 m chiều cao tăng thêm", 0.3)]):
        book.add("AL.621%d0" % (n + 1), "Lắp dựng, tháo dỡ giàn giáo trong, %s" % what, "100m²", "PL2", CH_AL,
                 muc, [Line(K["gian_giao"], 11 * factor, places=2), Line(K["nc3_35"], 4.2 * factor, places=3)])


def build(book):
    plaster(book)
    screed(book)
    tiling(book)
    stone_tiles(book)
    paint(book)
    lime_epoxy(book)
    ceilings_doors(book)
    roofing(book)
    scaffolding(book)

#!/usr/bin/env python3
"""The site transport commands of the velor command-line tool: cuoc-bo, boc-xep, len-cao over the
sample estimate with routes, choices and wages typed, and ap-dung of each. Expected costs are
worked out here with Python's decimals from the rates of the carried norms file."""
import decimal
import json
import os
import subprocess
import sys
import tempfile
import unittest

VELOR = sys.argv.pop(1) if len(sys.argv) > 1 else "build/cli/velor"
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
D = decimal.Decimal
decimal.getcontext().prec = 50

with open(os.path.join(ROOT, "data", "du-lieu", "tt38-chot", "tt38-dinh-muc.json"),
          encoding="utf-8") as f:
    NORMS = {row[0]: row[7] for row in json.load(f)["ma"]}


def rate(code, prefix):
    """The first consumption line of the norm whose resource code begins with `prefix`."""
    return D(next(line[1] for line in NORMS[code] if line[0].startswith(prefix)))


def whole(value):
    return str(value.quantize(D(1), rounding=decimal.ROUND_HALF_UP))


def vn(whole_text):
    """A whole number as the sheets show it: dots between thousands."""
    return f"{int(whole_text):,}".replace(",", ".")


def run(*args):
    done = subprocess.run([VELOR, *args], capture_output=True, text=True, timeout=60)
    return done.returncode, done.stdout, done.stderr


SAND = "V02.0001"        # Cát vàng, m³
FINE_SAND = "V02.0002"   # Cát mịn, m³, bought at the same place
BRICK = "V04.0001"       # Gạch xây đặc, viên
TILE = "V04.0102"        # Gạch lát ceramic 400x400 mm, m²
WAGE = D(300000)
HOIST = D(500000)


class Transport(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        code, out, err = run("mau")
        self.assertEqual(code, 0, err)
        self.document = json.loads(out)
        for tool in ("cuocBo", "bocXep", "lenCao"):
            self.document.pop(tool, None)
        self.document["cuocBo"] = {
            "giaNC": "300.000",
            "dong": {SAND: {"nguon": "Bãi A"}, FINE_SAND: {"nguon": " Bãi A "}, BRICK: {}},
            "tuyen": {
                "nguon:Bãi A": [{"dai": "4", "doDoc": "0", "matDuong": "0"},
                                {"dai": "21", "doDoc": "1", "matDuong": "0"}],
                "vl:" + BRICK: [{"dai": "350", "doDoc": "0", "matDuong": "0"}],
            },
        }
        self.document["bocXep"] = {"giaNC": "300000"}
        self.document.pop("cuocOto", None)
        self.document["lenCao"] = {
            "soTang": "4", "giaNC": "300000", "giaMay": "500.000",
            "dong": {SAND: {"cach": "cauThang", "cuLy": "35"}, TILE: {"cach": "vanThang"}},
        }
        self.typed = self.write("typed.dutoan.json", self.document)

    def write(self, name, document):
        path = os.path.join(self.dir.name, name)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(document, f, ensure_ascii=False)
        return path

    def sheet(self, command, path):
        code, out, err = run(command, path)
        self.assertEqual(code, 0, err)
        return {row["ma"]: row for row in json.loads(out)["dong"]}

    def apply(self, tool, source, name):
        target = os.path.join(self.dir.name, name)
        code, out, err = run("ap-dung", tool, source, "-o", target)
        self.assertEqual(code, 0, err)
        with open(target, encoding="utf-8") as f:
            return target, json.load(f), out.strip()

    def expected_carry(self):
        r1, r2 = rate("AM.21011", "N"), rate("AM.21012", "N")
        # 4 m: 0,4 of the first unit; 21 m at slope ≤ 10° (1,2): 0,6 of it and 1,5 further units.
        sand = (r1 * D("0.4") + (r1 * D("0.6") + r2 * D("1.5")) * D("1.2")) * WAGE
        b1, b2 = rate("AM.21051", "N"), rate("AM.21052", "N")
        brick = (b1 + b2 * 34) * WAGE * D("0.001")
        return whole(sand), whole(brick)

    def test_carry_sheet(self):
        rows = self.sheet("cuoc-bo", self.typed)
        sand, brick = self.expected_carry()
        self.assertEqual(rows[SAND]["cuoc"], sand)
        self.assertEqual(rows[FINE_SAND]["cuoc"], sand)  # the same source, trimmed
        self.assertEqual(rows[FINE_SAND]["khoaTuyen"], "nguon:Bãi A")
        self.assertEqual([(p["doan"], p["phan"], p["tu"], p["den"]) for p in rows[SAND]["phan"]],
                         [(1, "", "0", "4"), (2, "a", "4", "10"), (2, "b", "10", "25")])
        self.assertEqual(rows[BRICK]["cuoc"], brick)
        self.assertTrue(rows[BRICK]["quaXa"])
        self.assertEqual(rows[TILE]["thieu"], ["quy đổi đơn vị", "cự ly"])
        steps = rows[SAND]["cachTinh"]
        self.assertEqual(steps["tieuDe"], "Cách tính: Cát vàng · AM.2101x · Nguồn: Bãi A")
        self.assertEqual(steps["buoc"][-1][1].split(" = ")[1], vn(sand) + " đ/m³")
        self.assertEqual(rows[TILE]["cachTinh"]["ghiChu"], "Chưa đủ số liệu: quy đổi đơn vị, cự ly.")

    def test_apply_each_tool_and_the_material_list_shows_it(self):
        _, carried, status = self.apply("cuoc-bo", self.typed, "1.dutoan.json")
        sand, brick = self.expected_carry()
        self.assertEqual(carried["cuocBo"]["daAp"], {SAND: sand, FINE_SAND: sand, BRICK: brick})
        self.assertEqual(status, "3 vật liệu đã cộng cước bộ vào giá")

        first = self.write("carried.dutoan.json", carried)
        rows = self.sheet("boc-xep", first)
        # Carried on site, no truck freight: only "Xếp lên phương tiện bộ" is suggested.
        loading_sand = whole(rate("AM.11101", "N") * WAGE)
        loading_brick = whole(rate("AM.11211", "N") * WAGE * D("0.001"))
        self.assertEqual(rows[SAND]["chiPhi"], loading_sand)
        self.assertEqual(rows[SAND]["canCu"], "Không có cước ô tô; có cước bộ 25,00 m")
        self.assertEqual([s["co"] for s in rows[SAND]["buoc"]], [False, False, True])
        self.assertFalse(rows[SAND]["buoc"][1]["chonDuoc"])
        self.assertEqual(rows[BRICK]["chiPhi"], loading_brick)
        _, loaded, status = self.apply("boc-xep", first, "2.dutoan.json")
        self.assertEqual(loaded["bocXep"]["daAp"],
                         {SAND: loading_sand, FINE_SAND: loading_sand, BRICK: loading_brick})

        second = self.write("loaded.dutoan.json", loaded)
        rows = self.sheet("len-cao", second)
        # 4 floors: (1 + 1,1 + 1,21 + 1,331) ÷ 4; 35 m in the building: 2,5 further units.
        floors = (1 + D("1.1") + D("1.21") + D("1.331")) / 4
        lift_sand = whole((rate("AM.21011", "N") + rate("AM.21012", "N") * D("2.5")) * floors * WAGE)
        lift_tile = whole((rate("AM.22050", "N") * WAGE + rate("AM.22050", "M") * HOIST) * D("0.1"))
        self.assertEqual(rows[SAND]["heSoTang"], "1.16025")
        self.assertEqual(rows[SAND]["chiPhi"], lift_sand)
        self.assertEqual(rows[TILE]["chiPhi"], lift_tile)
        self.assertEqual(rows[BRICK]["cach"], "khong")
        self.assertIsNone(rows[BRICK]["chiPhi"])
        final, lifted, status = self.apply("len-cao", second, "3.dutoan.json")
        self.assertEqual(lifted["lenCao"]["daAp"], {SAND: lift_sand, TILE: lift_tile})
        self.assertEqual(status, "2 vật liệu có chi phí lên cao")

        code, out, err = run("vat-tu", final)
        self.assertEqual(code, 0, err)
        entries = {m["ma"]: m for m in json.loads(out)["VL"]["muc"]}
        before_code, before_out, _ = run("vat-tu", self.typed)
        before = {m["ma"]: m for m in json.loads(before_out)["VL"]["muc"]}
        sand_entry = entries[SAND]
        self.assertEqual(sand_entry["cuocBo"], sand)
        self.assertEqual(sand_entry["bocXep"], loading_sand)
        self.assertEqual(sand_entry["lenCao"], lift_sand)
        self.assertEqual(D(sand_entry["giaHienTai"]),
                         D(before[SAND]["giaHienTai"]) + D(sand) + D(loading_sand) + D(lift_sand))
        self.assertEqual(D(entries[TILE]["giaHienTai"]),
                         D(before[TILE]["giaHienTai"]) + D(lift_tile))

    def test_applying_again_changes_nothing_and_a_lost_cost_leaves_the_map(self):
        first, carried, _ = self.apply("cuoc-bo", self.typed, "1.dutoan.json")
        code, out, err = run("cuoc-bo", first)
        self.assertEqual(json.loads(out)["tinhTrang"],
                         {"nut": "xong", "soDoi": 0, "trangThai": "3 vật liệu đã cộng cước bộ vào giá"})
        del carried["cuocBo"]["tuyen"]["vl:" + BRICK]
        changed = self.write("changed.dutoan.json", carried)
        code, out, err = run("cuoc-bo", changed)
        self.assertEqual(json.loads(out)["tinhTrang"],
                         {"nut": "cho", "soDoi": 1, "trangThai": "1 vật liệu sẽ đổi cước"})
        _, again, _ = self.apply("cuoc-bo", changed, "2.dutoan.json")
        self.assertNotIn(BRICK, again["cuocBo"]["daAp"])

    def test_truck_freight_steers_the_unloading(self):
        # Sand goes by volume (a dump truck): no unloading; bricks by the ton (a box truck): the
        # unloading is suggested. A material without a freight distance has no truck.
        self.document["cuocOto"] = {"tuyen": {"vl:" + SAND: [{"ten": "", "dai": "12", "loai": "3"}],
                                              "vl:" + BRICK: [{"ten": "", "dai": "12", "loai": "3"}]}}
        self.document["cuocBo"] = {"giaNC": "300000"}
        path = self.write("trucked.dutoan.json", self.document)
        rows = self.sheet("boc-xep", path)
        self.assertEqual(rows[SAND]["canCu"], "Xe tự đổ: không bốc xuống; không có cước bộ")
        self.assertEqual([s["co"] for s in rows[SAND]["buoc"]], [False, False, False])
        self.assertEqual(rows[BRICK]["canCu"], "Xe thùng: có bốc xuống; không có cước bộ")
        self.assertEqual([s["co"] for s in rows[BRICK]["buoc"]], [False, True, False])
        self.assertEqual(rows[BRICK]["chiPhi"],
                         whole(rate("AM.11212", "N") * WAGE * D("0.001")))
        self.assertEqual(rows[FINE_SAND]["canCu"], "Không có cước ô tô; không có cước bộ")
        # A choice typed by hand wins over the suggestion.
        self.document["bocXep"] = {"giaNC": "300000", "dong": {BRICK: {"xuong": "khong"}}}
        path = self.write("chosen.dutoan.json", self.document)
        self.assertEqual([s["co"] for s in self.sheet("boc-xep", path)[BRICK]["buoc"]],
                         [False, False, False])

    def test_usage_errors(self):
        for args in (("ap-dung", "cuoc-bo", self.typed), ("ap-dung", "van-chuyen", self.typed),
                     ("len-cao", self.typed, "thua.json")):
            code, out, err = run(*args)
            self.assertEqual(code, 1, args)
            self.assertIn("Cách dùng", err, args)
        code, out, err = run("ap-dung", "boc-xep", self.typed, "-o", self.typed)
        self.assertEqual(code, 1)


class SampleSiteTransport(unittest.TestCase):
    """The sample estimate arrives with its manual carry, loading and lifting applied: what the
    sample records as applied is what each sheet works out from the sample's own inputs."""

    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        code, out, err = run("mau")
        if code != 0:
            raise AssertionError(err)
        cls.document = json.loads(out)
        cls.path = os.path.join(cls.dir.name, "mau.dutoan.json")
        with open(cls.path, "w", encoding="utf-8") as f:
            f.write(out)

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def test_each_sheet_works_out_what_the_sample_applied(self):
        for command, tool, field in (("cuoc-bo", "cuocBo", "cuoc"), ("boc-xep", "bocXep", "chiPhi"),
                                     ("len-cao", "lenCao", "chiPhi")):
            with self.subTest(command):
                code, out, err = run(command, self.path)
                self.assertEqual(code, 0, err)
                sheet = json.loads(out)
                worked_out = {row["ma"]: row[field] for row in sheet["dong"]
                              if row[field] not in (None, "0")}
                applied = self.document[tool]["daAp"]
                self.assertTrue(applied)
                self.assertEqual(worked_out, applied)
                self.assertEqual(sheet["tinhTrang"]["nut"], "xong")
                self.assertEqual(sheet["tinhTrang"]["soDoi"], 0)

    def test_hand_worked_costs_of_the_sand(self):
        # Sand: 45 m on the flat from the truck, then loaded onto the barrows (the dump truck
        # tips it, so no unloading); the plastering sand goes up the stairs 15 m, 40 % of it
        # used on the ground floor and 60 % on the upper one (× 1,1).
        wage = D(self.document["cuocBo"]["giaNC"])
        carry = (rate("AM.21011", "N") + rate("AM.21012", "N") * D("3.5")) * wage
        self.assertEqual(self.document["cuocBo"]["daAp"][SAND], whole(carry))
        self.assertEqual(self.document["bocXep"]["daAp"][SAND],
                         whole(rate("AM.11101", "N") * D(self.document["bocXep"]["giaNC"])))
        self.assertNotIn(FINE_SAND, self.document["bocXep"]["daAp"])
        floors = (D(40) + D(60) * D("1.1")) / 100
        stairs = (rate("AM.21011", "N") + rate("AM.21012", "N") * D("0.5")) * floors
        self.assertEqual(self.document["lenCao"]["daAp"][FINE_SAND],
                         whole(stairs * D(self.document["lenCao"]["giaNC"])))

    def test_the_material_list_adds_the_applied_costs(self):
        code, out, err = run("vat-tu", self.path)
        self.assertEqual(code, 0, err)
        entries = {m["ma"]: m for m in json.loads(out)["VL"]["muc"]}
        for tool in ("cuocBo", "bocXep", "lenCao"):
            for material, cost in self.document[tool]["daAp"].items():
                with self.subTest(tool=tool, material=material):
                    self.assertEqual(entries[material][tool], cost)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""The truck freight commands of the velor command-line tool: cuoc-oto over a document and ap-dung
cuoc-oto. Expected freights are worked out here, independently of the program, from the carried
norms file's chapter AM rates with Python's decimals: the route cut at 1, 10 and 60 km, each
kilometre × its road class's coefficient, band 4 at the band-3 rate × 0,95."""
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

with open(os.path.join(ROOT, "data", "du-lieu", "tt38-chot", "tt38-dinh-muc.json"), encoding="utf-8") as f:
    NORMS = json.load(f)
RESOURCES = NORMS["vatTu"]
ENTRIES = {row[0]: row for row in NORMS["ma"]}
COEFFICIENT = {1: D("0.57"), 2: D("0.68"), 3: D("1"), 4: D("1.35"), 5: D("1.5"), 6: D("1.8")}
LIMITS = [D(1), D(10), D(60)]


def run(*args):
    done = subprocess.run([VELOR, *args], capture_output=True, text=True, timeout=60)
    return done.returncode, done.stdout, done.stderr


def rate(code):
    """The first machine line of a norm: (machine, rate)."""
    for line in ENTRIES[code][7]:
        if RESOURCES[line[0]][0] == "M" and len(line) == 2:
            return line[0], D(line[1])
    raise KeyError(code)


def converted_per_band(segments):
    """[(km, class)] -> converted km per band."""
    bands = [D(0)] * 4
    at = D(0)
    for km, road in segments:
        end = at + km
        while at < end:
            band = next((k for k, limit in enumerate(LIMITS) if at < limit), 3)
            to = min(end, LIMITS[band]) if band < 3 else end
            bands[band] += (to - at) * COEFFICIENT[road]
            at = to
    return bands


def freight(group, truck, segments, price, conversion):
    rates = [rate("%s%d%d" % (group, truck, b))[1] for b in (1, 2, 3)]
    rates.append(rates[2] * D("0.95"))
    shifts = sum(c * r for c, r in zip(converted_per_band(segments), rates))
    return shifts, (shifts * price * conversion).quantize(D(1), rounding=decimal.ROUND_HALF_UP)


TIPPER = rate("AM.23111")[0]
FLATBED = rate("AM.24411")[0]
TIPPER_PRICE = D("1850000")
FLATBED_PRICE = D("1600000")


def with_routes(document):
    """The sample with its trucks priced and routes from four sources."""
    document["giaThongBao"][TIPPER] = "1.850.000"
    document["giaThongBao"][FLATBED] = "1.600.000"
    document["cuocOto"] = {
        "dong": {
            "V02.0001": {"nguon": "Mỏ cát Quảng Xương"},
            "V02.0002": {"nguon": "Mỏ cát Quảng Xương", "xe": "2"},
            "V01.0001": {"nguon": "Nhà máy xi măng Bỉm Sơn"},
            "V04.0001": {"nguon": "Lò gạch Đông Sơn", "trongLuong": "0,0023"},
            "V05.0001": {"nguon": "Nhà máy xi măng Bỉm Sơn", "giaCa": "1.700.000"},
            "V06.0001": {"nguon": "Xưởng gỗ Hoằng Hóa"},
        },
        "tuyen": {
            "nguon:Mỏ cát Quảng Xương": [{"ten": "QL47", "dai": "12", "loai": "3", "uocTinh": False}],
            "nguon:Nhà máy xi măng Bỉm Sơn": [
                {"ten": "Đường vào nhà máy", "dai": "5", "loai": "5", "uocTinh": False},
                {"ten": "QL1A", "dai": "70,4", "loai": "2", "uocTinh": True}],
            "nguon:Lò gạch Đông Sơn": [{"ten": "ĐT.517", "dai": "0,8", "loai": "4", "uocTinh": False}],
            "nguon:Xưởng gỗ Hoằng Hóa": [{"ten": "QL10", "dai": "25", "loai": "2", "uocTinh": False}],
        },
    }


class Freight(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        code, out, err = run("mau")
        self.assertEqual(code, 0, err)
        self.document = json.loads(out)
        with_routes(self.document)
        self.input = self.write("in.dutoan.json", self.document)

    def write(self, name, document):
        path = os.path.join(self.dir.name, name)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(document, f, ensure_ascii=False)
        return path

    def sheet(self, path):
        code, out, err = run("cuoc-oto", path)
        self.assertEqual(code, 0, err)
        return json.loads(out)

    def test_freight_per_material_as_worked_out_here(self):
        rows = {r["ma"]: r for r in self.sheet(self.input)["vatLieu"]}
        cement_route = [(D(5), 5), (D("70.4"), 2)]
        expected = {
            # sand by the 5 T tipper, 12 km on L3
            "V02.0001": ("AM.231", 1, [(D(12), 3)], TIPPER_PRICE, D("0.1")),
            # cement, kg -> 0,001 t × 0,1
            "V01.0001": ("AM.244", 1, cement_route, FLATBED_PRICE, D("0.0001")),
            # bricks by their typed weight of 2,3 kg
            "V04.0001": ("AM.241", 1, [(D("0.8"), 4)], FLATBED_PRICE, D("0.00023")),
            # steel at a typed shift price on the cement works' route
            "V05.0001": ("AM.245", 1, cement_route, D("1700000"), D("0.0001")),
        }
        for code, (group, truck, route, price, conversion) in expected.items():
            with self.subTest(code):
                row = rows[code]
                shifts, amount = freight(group, truck, route, price, conversion)
                self.assertEqual(row["nhom"], group)
                self.assertEqual(D(row["caMay"]), shifts)
                self.assertEqual(D(row["giaCa"]), price)
                self.assertEqual(D(row["quyDoi"]), conversion)
                self.assertEqual(row["cuoc"], str(amount))
                self.assertEqual(row["thieu"], [])
        # The second truck of the sand group is another machine at another price: none is recorded.
        fine_sand = rows["V02.0002"]
        self.assertEqual(fine_sand["maDinhMuc"], "AM.2312x")
        self.assertEqual(fine_sand["maMay"], rate("AM.23121")[0])
        self.assertEqual(fine_sand["thieu"], ["giá ca máy"])
        self.assertIsNone(fine_sand["cuoc"])
        # Timber in m³ of a per-ton group has no conversion until one is typed.
        self.assertEqual(rows["V06.0001"]["thieu"], ["quy đổi đơn vị"])
        # The cement route's pieces: 0–1, 1–5 (L5), 5–10, 10–60, 60–75,4 (L2).
        pieces = [(p["tu"], p["den"], p["bac"], p["tiep"]) for p in rows["V01.0001"]["theoBac"]]
        self.assertEqual(pieces, [("0", "1", 1, False), ("1", "5", 2, True), ("5", "10", 2, False),
                                  ("10", "60", 3, True), ("60", "75.4", 4, True)])

    def test_apply_writes_the_freights_once(self):
        before = self.sheet(self.input)
        with_freight = {r["ma"]: r["cuoc"] for r in before["vatLieu"] if r["cuoc"] not in (None, "0")}
        self.assertEqual(before["nut"], "cho")
        self.assertEqual(before["trangThai"], "%d vật liệu sẽ đổi cước" % len(with_freight))
        target = os.path.join(self.dir.name, "out.dutoan.json")
        code, out, err = run("ap-dung", "cuoc-oto", self.input, "-o", target)
        self.assertEqual(code, 0, err)
        self.assertEqual(out.strip(), "%d vật liệu đã cộng cước vào giá" % len(with_freight))
        with open(target, encoding="utf-8") as f:
            applied = json.load(f)
        self.assertEqual(applied["cuocOto"]["daAp"], with_freight)
        after = self.sheet(target)
        self.assertEqual((after["nut"], after["soDoi"]), ("xong", 0))

        # The sand's route removed: its freight goes from the applied ones.
        del applied["cuocOto"]["tuyen"]["nguon:Mỏ cát Quảng Xương"]
        changed = self.write("changed.dutoan.json", applied)
        self.assertEqual(self.sheet(changed)["soDoi"], 1)
        again = os.path.join(self.dir.name, "again.dutoan.json")
        code, _, err = run("ap-dung", "cuoc-oto", changed, "-o", again)
        self.assertEqual(code, 0, err)
        with open(again, encoding="utf-8") as f:
            self.assertNotIn("V02.0001", json.load(f)["cuocOto"]["daAp"])

    def test_refusals(self):
        code, _, err = run("ap-dung", "cuoc-oto", self.input)
        self.assertEqual(code, 1)
        self.assertIn("Cách dùng: velor ap-dung cuoc-oto", err)
        code, _, err = run("ap-dung", "cuoc-oto", self.input, "-o", self.input)
        self.assertEqual(code, 1)
        self.assertTrue(err.strip())


if __name__ == "__main__":
    unittest.main()

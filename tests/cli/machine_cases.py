#!/usr/bin/env python3
"""The machine shift price commands of the velor command-line tool: gia-ca-may over a document and
ap-dung gia-ca-may. Expected shift prices are worked out here, independently of the program, from
the carried machine data, the norms-to-machine mapping, the carried wage document (region III of
Thanh Hóa 2026-07) and the carried electricity period, with Python's decimals."""
import decimal
import json
import os
import subprocess
import sys
import tempfile
import unittest

VELOR = sys.argv.pop(1) if len(sys.argv) > 1 else "build/cli/velor"
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DATA = os.path.join(ROOT, "data", "du-lieu")
D = decimal.Decimal
decimal.getcontext().prec = 50


def run(*args):
    done = subprocess.run([VELOR, *args], capture_output=True, text=True, timeout=60)
    return done.returncode, done.stdout, done.stderr


def load(*parts):
    with open(os.path.join(DATA, *parts), encoding="utf-8") as f:
        return json.load(f)


MACHINES = {m["ma"]: m for m in load("may-tt37", "may-thi-cong.json")["may"]}
MAPPING = load("may-tt38", "ghep-tt37.json")["ghep"]
REGION = next(r for r in load("bang-gia", "01-thanh-hoa", "nhan-cong-2026-07.json")["vung"]
              if r["ma"] == "III")["gia"]
POWER = D(load("bang-gia", "toan-quoc", "dien-2025-05-10.json")["giaBinhQuan"])
# The operators' names the sample's machines use, and the worker group each is paid as.
CREW = {"nhân công vận hành": "van-hanh-may", "lái xe": "lai-xe"}
FACTOR = {"diezel": D("1.03"), "xang": D("1.02"), "dien": D("1.05")}


def shift_price(code, fuel):
    """The shift price of a norms machine code at the fuel prices `fuel` (kind -> price)."""
    m = MACHINES[MAPPING[code]]
    purchase = D(m["nguyenGiaNghinDong"]) * 1000
    salvage = D("0.1") if purchase >= 30000000 else D(0)
    shifts = D(m["soCaNam"])
    total = purchase * D(m["khauHao"]) / 100 * (1 - salvage) / shifts
    total += purchase * D(m["suaChua"]) / 100 / shifts
    total += purchase * D(m["chiPhiKhac"]) / 100 / shifts
    for item in m["nhienLieu"]["goc"].split("+"):
        amount, unit = item.strip().split(" ", 1)
        kind = "dien" if unit == "kWh" else unit.split()[-1]
        total += D(amount.replace(",", ".")) * fuel[kind] * FACTOR[kind]
    for part in m["nhanCong"].split("+"):
        count, name = part.strip().split(" ", 1)
        total += D(count) * D(REGION[CREW[name]])
    return str(total.quantize(D(1), rounding=decimal.ROUND_HALF_UP))


class Machines(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        code, out, err = run("mau")
        self.assertEqual(code, 0, err)
        self.document = json.loads(out)
        self.document.setdefault("caMay", {})["giaNL"] = {"diezel": "20.500"}
        self.document["caMay"].pop("daAp", None)
        self.typed = self.write("typed.dutoan.json", self.document)

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def write(self, name, document):
        path = self.path(name)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(document, f, ensure_ascii=False)
        return path

    def sheet(self, *args):
        code, out, err = run("gia-ca-may", *args)
        self.assertEqual(code, 0, err)
        return json.loads(out)

    def test_every_machine_of_the_sample_priced_as_worked_out_here(self):
        sheet = self.sheet(self.typed)
        self.assertEqual(sheet["loi"], [])
        self.assertEqual(sheet["vungLuong"], "III")
        self.assertEqual(sheet["giaNL"]["diezel"]["nguon"], "go")
        self.assertEqual(sheet["giaNL"]["dien"]["gia"], str(POWER))
        fuel = {"diezel": D("20500"), "dien": POWER}
        self.assertGreater(len(sheet["may"]), 5)
        codes = [m["ma"] for m in sheet["may"]]
        self.assertEqual(codes, sorted(codes))
        for machine in sheet["may"]:
            with self.subTest(machine["ma"]):
                self.assertEqual(machine["thieu"], [])
                self.assertEqual(machine["gia"], shift_price(machine["ma"], fuel))
        # One machine alone, with its components: 809 944 000 × 17 % × 0,9 ÷ 280 for depreciation,
        # 43 × 20 500 × 1,03 for diesel, the region's operator for labour.
        one = self.sheet(self.typed, "--ma", "M101.0101")["may"]
        self.assertEqual(len(one), 1)
        # The program carries 40 significant digits.
        self.assertEqual(D(one[0]["cKH"]).quantize(D("1e-30")),
                         (D(809944000) * D("0.17") * D("0.9") / 280).quantize(D("1e-30")))
        self.assertEqual(D(one[0]["cNL"]), 43 * D(20500) * D("1.03"))
        self.assertEqual(one[0]["cNC"], REGION["van-hanh-may"])
        self.assertEqual(one[0]["heSoNLP"], "1,03")

    def test_fuel_summary_of_the_sample(self):
        sheet = self.sheet(self.typed)
        used = {}
        for machine in sheet["may"]:
            for item in machine["nhienLieu"].split("+"):
                amount, unit = item.strip().split(" ", 1)
                kind = "dien" if unit == "kWh" else "diezel"
                used[kind] = used.get(kind, D(0)) + D(machine["kl"]) * D(amount.replace(",", "."))
        lines = {line["loai"]: line for line in sheet["nhienLieu"]}
        # Sorted by name: "Dầu Diezel 0,05S" before "Điện".
        self.assertEqual([line["loai"] for line in sheet["nhienLieu"]], ["diezel", "dien"])
        self.assertEqual(lines["diezel"]["donVi"], "lít")
        self.assertEqual(lines["dien"]["donVi"], "kWh")
        for kind, price in (("diezel", D(20500)), ("dien", POWER)):
            self.assertEqual(D(lines[kind]["kl"]), used[kind])
            amount = (used[kind] * price).quantize(D(1), rounding=decimal.ROUND_HALF_UP)
            self.assertEqual(D(lines[kind]["thanhTien"]), amount)
            self.assertEqual(D(lines[kind]["tongChenh"]), amount)
        self.assertEqual(D(sheet["thanhTien"]),
                         sum(D(line["thanhTien"]) for line in sheet["nhienLieu"]))

    def test_without_a_diesel_price_diesel_machines_are_missing_it(self):
        self.document["caMay"].pop("giaNL")
        sheet = self.sheet(self.write("plain.dutoan.json", self.document))
        diesel = [m for m in sheet["may"] if "diezel" in m["nhienLieu"]]
        self.assertTrue(diesel)
        for machine in diesel:
            self.assertIsNone(machine["gia"])
            self.assertIsNone(machine["cNL"])
            self.assertEqual(machine["thieu"], ["giá Dầu Diezel 0,05S"])

    def test_apply_writes_the_prices_and_the_sheet_is_then_done(self):
        out = self.path("ra.dutoan.json")
        code, text, err = run("ap-dung", "gia-ca-may", self.typed, "-o", out)
        self.assertEqual(code, 0, err)
        before = self.sheet(self.typed)
        count = len([m for m in before["may"] if m["gia"]])
        changing = len([m for m in before["may"]
                        if m["gia"] != self.document["giaThongBao"].get(m["ma"])])
        self.assertGreater(changing, 0)
        self.assertEqual(text.strip(), f"{count} giá máy lấy từ bảng này (chữ xanh)")
        with open(out, encoding="utf-8") as f:
            applied = json.load(f)
        for machine in before["may"]:
            self.assertEqual(applied["giaThongBao"][machine["ma"]], machine["gia"])
            self.assertEqual(applied["caMay"]["daAp"][machine["ma"]], machine["gia"])
        after = self.sheet(out)
        self.assertEqual(after["nut"], "xong")
        self.assertEqual(before["nut"], "cho")
        self.assertEqual(before["trangThai"], f"{changing} máy sẽ đổi giá")

    def test_the_shipped_sample_carries_its_applied_shift_prices(self):
        code, out, err = run("mau")
        sample = json.loads(out)
        sheet = self.sheet()
        self.assertEqual(sheet["nut"], "xong")
        # The site's commune is outside the region-2 list: diesel is typed, electricity is the
        # period's.
        self.assertIsNone(sheet["vungXangDau"])
        fuel = {"diezel": D(sample["caMay"]["giaNL"]["diezel"]), "dien": POWER}
        for machine in sheet["may"]:
            with self.subTest(machine["ma"]):
                self.assertEqual(machine["gia"], shift_price(machine["ma"], fuel))
                self.assertEqual(sample["giaThongBao"][machine["ma"]], machine["gia"])
                self.assertEqual(sample["caMay"]["daAp"][machine["ma"]], machine["gia"])
        # Every work item of the sample has materials, labour and machines priced.
        code, out, err = run("tong-hop")
        self.assertEqual(code, 0, err)
        for item in json.loads(out)["hangMuc"]:
            values = {line["kyHieu"]: D(line["giaTri"]) for line in item["dong"]}
            for part in ("VL", "NC", "M"):
                self.assertGreater(values[part], 0, (item["ten"], part))

    def test_refusals(self):
        target = self.path("ra.dutoan.json")
        empty = dict(self.document, hangMuc=[{"id": "h", "ten": "Trống", "dong": []}])
        cases = [
            (("gia-ca-may", self.typed, "--ma", "M999.9999"), "Dự toán không dùng máy M999.9999"),
            (("ap-dung", "gia-ca-may", self.typed), "Cách dùng: velor ap-dung gia-ca-may"),
            (("ap-dung", "gia-ca-may", self.write("trong.dutoan.json", empty), "-o", target),
             "Công trình chưa dùng máy nào."),
            (("ap-dung", "gia-ca-may", self.typed, "-o", self.typed), ""),
            (("ap-dung", "may-bay", self.typed, "-o", target), "Cách dùng: velor ap-dung"),
        ]
        for args, message in cases:
            with self.subTest(args[:2]):
                code, _, err = run(*args)
                self.assertEqual(code, 1)
                self.assertIn(message, err)
        self.assertFalse(os.path.exists(target))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])

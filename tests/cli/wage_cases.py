#!/usr/bin/env python3
"""The wage sheet commands of the velor command-line tool: luong-nc over a document, and
ap-dung luong-nc choosing a commune or a region as the sheet does, then applying. Expected wages are
read from the carried wage document by hand (region III of Thanh Hóa 2026-07: nhóm 1 252000,
nhóm 2 267000, nhóm 3 287000)."""
import hashlib
import json
import os
import subprocess
import sys
import tempfile
import unittest
import zipfile

VELOR = sys.argv.pop(1) if len(sys.argv) > 1 else "build/cli/velor"
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CARRIED_WAGES = os.path.join(ROOT, "data", "du-lieu", "bang-gia", "01-thanh-hoa", "nhan-cong-2026-07.json")


def run(*args):
    done = subprocess.run([VELOR, *args], capture_output=True, text=True, timeout=60)
    return done.returncode, done.stdout, done.stderr


class Wages(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        code, out, err = run("mau")
        self.assertEqual(code, 0, err)
        document = json.loads(out)
        # The sample without any wage applied, its labour priced by hand.
        document.pop("luongNC", None)
        document["giaThongBao"] = {"N02.35": "250000"}
        document["gia"] = {"N01.30": "200000"}
        self.plain = self.path("plain.dutoan.json")
        with open(self.plain, "w", encoding="utf-8") as f:
            json.dump(document, f, ensure_ascii=False)

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def sheet(self, path):
        code, out, err = run("luong-nc", path)
        self.assertEqual(code, 0, err)
        return json.loads(out)

    def test_nothing_chosen_then_a_commune_applied(self):
        before = self.sheet(self.plain)
        self.assertEqual((before["maTinh"], before["ky"], before["vung"], before["nut"], before["trangThai"]),
                         ("thanh-hoa", "2026-07", None, "tat", "Chưa chọn khu vực"))
        self.assertEqual(before["vanBan"], "5190/SXD-KTVL ngày 04/7/2026 của Thanh Hóa")
        self.assertTrue(all(r["gia"] is None and r["nhom"] for r in before["dong"]))

        out = self.path("out.dutoan.json")
        code, text, err = run("ap-dung", "luong-nc", self.plain, "--xa", "xã Ha Trung", "-o", out)
        self.assertEqual((code, err), (0, ""))
        self.assertEqual(text, "5 nhân công sẽ đổi giá (tô cam)\n")
        with open(out, encoding="utf-8") as f:
            applied = json.load(f)
        wages = {"N01.30": "252000", "N02.35": "267000", "N02.40": "267000", "N03.35": "287000",
                 "N03.40": "287000"}
        self.assertEqual(applied["giaThongBao"], wages)
        self.assertEqual(applied["gia"], {"N01.30": "200000"})
        record = applied["luongNC"]
        self.assertEqual((record["maTinh"], record["ky"], record["maVung"], record["diaBan"], record["daAp"]),
                         ("thanh-hoa", "2026-07", "III", "Hà Trung", wages))

        after = self.sheet(out)
        self.assertEqual((after["vung"], after["nut"], after["trangThai"]),
                         ("III", "xong", "5 giá nhân công lấy từ bảng lương (chữ xanh)"))
        self.assertEqual([(r["ma"], r["nhom"], r["mucLuong"], r["heSo"], r["gia"]) for r in after["dong"]][:2],
                         [("N01.30", "nhom-1", "252000", "1", "252000"),
                          ("N02.35", "nhom-2", "267000", "1", "267000")])

    def test_region_choices_and_refusals(self):
        out = self.path("vung.dutoan.json")
        self.assertEqual(run("ap-dung", "luong-nc", self.plain, "--vung", "II", "-o", out)[0], 0)
        with open(out, encoding="utf-8") as f:
            applied = json.load(f)
        self.assertEqual(applied["giaThongBao"]["N02.40"], "290000")
        self.assertNotIn("diaBan", applied["luongNC"])
        cases = [
            (["--xa", "Không Có"], "Không tìm thấy xã, phường này trong danh sách của tỉnh.\n"),
            (["--vung", "IX"], "Văn bản không có vùng IX\n"),
            ([], "Chưa chọn khu vực\n"),
            (["--tinh", "ha-tay", "--vung", "II"], "Mã tỉnh lạ: ha-tay\n"),
            (["--tinh", "hue", "--vung", "II"], "Máy chưa có văn bản giá nhân công của tỉnh Huế\n"),
        ]
        for args, message in cases:
            target = self.path("x.dutoan.json")
            code, _, err = run("ap-dung", "luong-nc", self.plain, *args, "-o", target)
            self.assertEqual((code, err), (1, message), args)
            self.assertFalse(os.path.exists(target), args)
        self.assertEqual(run("ap-dung", "luong-nc", self.plain, "--vung", "II")[0], 1)
        self.assertEqual(run("ap-dung", "vat-lieu", self.plain, "-o", out)[0], 1)


class Sample(unittest.TestCase):
    def test_the_sample_applies_the_carried_wage_period_of_its_commune(self):
        code, out, err = run("mau")
        self.assertEqual(code, 0, err)
        document = json.loads(out)
        self.assertIn("xã Hà Trung", document["diaDiem"])
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "mau.dutoan.json")
            with open(path, "w", encoding="utf-8") as f:
                f.write(out)
            code, out, err = run("luong-nc", path)
            self.assertEqual(code, 0, err)
            sheet = json.loads(out)
            self.assertEqual((sheet["vung"], sheet["diaBan"], sheet["nut"]), ("III", "Hà Trung", "xong"))
            self.assertTrue(sheet["dong"])
            for row in sheet["dong"]:
                self.assertEqual(document["giaThongBao"][row["ma"]], row["gia"], row["ma"])
            code, out, err = run("tong-hop", path)
            self.assertEqual(code, 0, err)
            for item in json.loads(out)["hangMuc"]:
                labour = [r["giaTri"] for r in item["dong"] if r["kyHieu"] == "NC"]
                self.assertEqual(len(labour), 1, item["ten"])
                self.assertGreater(int(labour[0]), 0, item["ten"])


class SheetsReadTheStore(unittest.TestCase):
    """The commands that build sheets (trang, xuat-excel, xuat-pdf) read the wage document of the
    local price store named by --kho, as luong-nc does: a downloaded second version of the period
    is the newest, so a document without wage settings shows it."""

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.store = os.path.join(self.dir.name, "kho")
        with open(CARRIED_WAGES, encoding="utf-8") as f:
            wage = json.load(f)
        wage["vanBan"] = "6001/SXD-KTVL"
        data = json.dumps(wage, ensure_ascii=False).encode("utf-8")
        os.makedirs(os.path.join(self.store, "ky"))
        with open(os.path.join(self.store, "ky", "nc.json"), "wb") as f:
            f.write(data)
        entry = {"ma": "thanh-hoa/nhan-cong/2026-07", "maTinh": "thanh-hoa", "tenTinh": "Thanh Hóa",
                 "loai": "nhan-cong", "ky": "2026-07", "vanBan": "6001/SXD-KTVL", "ngay": "2026-08-01",
                 "tep": "ky/nc.json", "sha256": hashlib.sha256(data).hexdigest(), "soDong": 48,
                 "phienBan": 2}
        with open(os.path.join(self.store, "danh-sach.json"), "w", encoding="utf-8") as f:
            json.dump({"dinhDang": "ky-gia/1", "capNhat": "2026-08-02T00:00:00Z", "ky": [entry]}, f,
                      ensure_ascii=False)
        code, out, err = run("mau")
        self.assertEqual(code, 0, err)
        document = json.loads(out)
        document.pop("luongNC", None)
        self.plain = os.path.join(self.dir.name, "plain.dutoan.json")
        with open(self.plain, "w", encoding="utf-8") as f:
            json.dump(document, f, ensure_ascii=False)

    def basis(self, *store):
        code, out, err = run("trang", self.plain, "--sheet", "luong-nc", *store)
        self.assertEqual(code, 0, err)
        return json.loads(out)["dong"][1]["o"][0]["gt"]

    def test_trang(self):
        self.assertEqual(self.basis(), "(Căn cứ TT 37/2026/TT-BXD và văn bản 5190/SXD-KTVL ngày 04/7/2026 của Thanh Hóa)")
        self.assertEqual(self.basis("--kho", self.store),
                         "(Căn cứ TT 37/2026/TT-BXD và văn bản 6001/SXD-KTVL ngày 01/8/2026 của Thanh Hóa)")

    def test_workbook_and_pdf(self):
        book = os.path.join(self.dir.name, "ra.xlsx")
        code, _, err = run("xuat-excel", self.plain, "-o", book, "--sheet", "luong-nc", "--kho", self.store)
        self.assertEqual(code, 0, err)
        with zipfile.ZipFile(book) as z:
            strings = z.read("xl/sharedStrings.xml").decode("utf-8")
        self.assertIn("6001/SXD-KTVL", strings)
        self.assertNotIn("5190/SXD-KTVL", strings)
        pdf = os.path.join(self.dir.name, "ra.pdf")
        code, _, err = run("xuat-pdf", self.plain, "-o", pdf, "--sheet", "luong-nc", "--kho", self.store)
        self.assertEqual(code, 0, err)
        text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True).stdout
        self.assertIn("6001/SXD-KTVL", text)
        # An unknown option is still refused.
        code, _, err = run("trang", self.plain, "--sheet", "luong-nc", "--kho")
        self.assertEqual(code, 1, err)


if __name__ == "__main__":
    unittest.main()

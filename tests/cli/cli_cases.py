#!/usr/bin/env python3
"""Runs the velor command-line tool over a table of cases: arguments, exit code, and what stdout
must equal (or contain) and what stderr must hold."""
import decimal
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest
import zipfile
from html import unescape

VELOR = sys.argv.pop(1) if len(sys.argv) > 1 else "build/cli/velor"


def run(*args):
    done = subprocess.run([VELOR, *args], capture_output=True, text=True, timeout=60)
    return done.returncode, done.stdout, done.stderr


# Every file a case writes lives in this run's own folder, removed when the run ends.
SCRATCH = tempfile.TemporaryDirectory(prefix="velor-cli-")


def write_temp(text):
    handle = tempfile.NamedTemporaryFile(
        "w", suffix=".json", delete=False, encoding="utf-8", dir=SCRATCH.name
    )
    handle.write(text)
    handle.close()
    return handle.name


class NumberCommands(unittest.TestCase):
    CASES = [
        # args, exit code, exact stdout, text stderr must contain
        (["bieu-thuc", "2x3,5"], 0, "7\n", ""),
        (["bieu-thuc", "2^3^2"], 0, "512\n", ""),
        (["bieu-thuc", "1/3"], 0, "0.3333333333333333333333333333333333333333\n", ""),
        (["bieu-thuc", "1.5"], 1, "", "số thập phân dùng dấu phẩy"),
        (["bieu-thuc", "3/0"], 1, "", "chia cho 0"),
        (["bieu-thuc", "Móng M1: 2x3"], 1, "", "ký tự lạ"),
        (["bieu-thuc", "--do", "Tường trục A: 2*(3,5+4)*3,2 = 48"], 0, "48\n", ""),
        (["bieu-thuc", "--do", "Móng M1: 2x1,2x0,8 = 1,92"], 0, "1.92\n", ""),
        (["bieu-thuc", "--do", "Ghi chú"], 1, "", ""),
        (["hien-so", "1234567,891", "--le", "2"], 0, "1.234.567,89\n", ""),
        (["hien-so", "2x3"], 0, "6\n", ""),
        (["hien-so", "0"], 0, "0\n", ""),
        (["hien-so", "abc"], 0, "abc\n", ""),
        (["hien-so", "1", "--le", "x"], 1, "", "Cách dùng"),
        (["bang-chu", "1.234.567.000"], 0,
         "Một tỷ hai trăm ba mươi bốn triệu năm trăm sáu mươi bảy nghìn\n", ""),
        (["bang-chu", "1005"], 0, "Một nghìn không trăm linh năm\n", ""),
        (["bang-chu", "-1000"], 0, "Một nghìn\n", ""),
        (["bang-chu", "0"], 0, "Không\n", ""),
        (["bang-chu", "abc"], 1, "", "Không đọc được số"),
        (["khong-co-lenh"], 2, "", "Lệnh không có"),
    ]

    def test_cases(self):
        for args, code, out, err in self.CASES:
            with self.subTest(args=args):
                got_code, got_out, got_err = run(*args)
                self.assertEqual(got_code, code, got_err)
                self.assertEqual(got_out, out)
                self.assertIn(err, got_err)

    def test_help_and_version(self):
        code, out, _ = run("--help")
        self.assertEqual(code, 0)
        for name in ("bieu-thuc", "hien-so", "bang-chu", "mau", "mo"):
            self.assertIn("  " + name + " ", out)
        code, out, _ = run("--version")
        self.assertEqual(code, 0)
        self.assertRegex(out, r"^velor \d+\.\d+\.\d+\n$")


class DocumentCommands(unittest.TestCase):
    def test_sample_is_an_estimate_file_that_opens_unchanged(self):
        code, out, _ = run("mau")
        self.assertEqual(code, 0)
        doc = json.loads(out)
        self.assertEqual(doc["dinhDang"], "du-toan/1")
        self.assertEqual(doc["quyUocSo"], 1)
        self.assertGreaterEqual(len(doc["hangMuc"]), 2)
        self.assertTrue(out.startswith('{\n "dinhDang": "du-toan/1",\n'))
        path = write_temp(out)
        try:
            code, reopened, _ = run("mo", path)
            self.assertEqual(code, 0)
            self.assertEqual(reopened, out)
        finally:
            os.unlink(path)

    def test_open_failures(self):
        cases = [
            ("{\"dinhDang\": \"khac/1\"}", "Không phải file dự toán"),
            ("[1, 2]", "Không phải file dự toán"),
            ("{\"dinhDang\": ", "File không đúng cấu trúc JSON (dòng 1, cột 14): "),
            ("{\"dinhDang\": \"du-toan/1\",\n \"ten\": \"Nhà\" \"A\"}",
             "File không đúng cấu trúc JSON (dòng 2, cột 15): The JSON document has an improper "
             "structure"),
        ]
        for text, message in cases:
            with self.subTest(text=text):
                path = write_temp(text)
                try:
                    code, out, err = run("mo", path)
                finally:
                    os.unlink(path)
                self.assertEqual(code, 1)
                self.assertEqual(out, "")
                self.assertIn(message, err)
                self.assertNotEqual(err.strip(), "")
        code, _, err = run("mo", "/khong/co/file.json")
        self.assertEqual(code, 1)
        self.assertIn("Không mở được file", err)

    def test_legacy_number_convention_is_converted(self):
        legacy = {"dinhDang": "du-toan/1", "ten": "Cũ", "giaThongBao": {"A": "1.5", "B": "12.000"},
                  "hangMuc": [{"id": "h1", "ten": "HM", "dong": [
                      {"id": "r1", "loai": "congtac", "ten": "Đào", "ma": "AB.11111"},
                      {"id": "r2", "loai": "congtac", "ten": "2x3"}]}],
                  "laGiDo": {"giu": [1, 2]}}
        path = write_temp(json.dumps(legacy, ensure_ascii=False))
        try:
            code, out, err = run("mo", path)
        finally:
            os.unlink(path)
        self.assertEqual(code, 0, err)
        doc = json.loads(out)
        self.assertEqual(doc["quyUocSo"], 1)
        self.assertEqual(doc["giaThongBao"], {"A": "1,5", "B": "12.000"})
        self.assertEqual(doc["hangMuc"][0]["dong"][1]["loai"], "diengiai")
        self.assertEqual(doc["laGiDo"], {"giu": [1, 2]})


class CircularReferences(unittest.TestCase):
    def test_texts_naming_their_own_cell_compute_and_flag_the_item(self):
        lines = [
            # what typing =G9+G9 into row 9's "Dài" stores
            [{"id": "l1", "loai": "diengiai", "ten": "", "dai": "{l1!dai}+{l1!dai}"}],
            # three lines in a circle, one through a range, each naming the next more than once
            [{"id": "a", "loai": "diengiai", "ten": "", "dai": "{b!dai}+{b!dai}+{c!dai}"},
             {"id": "b", "loai": "diengiai", "ten": "", "dai": "SUM({a!dai}:{c!dai})*{c!dai}"},
             {"id": "c", "loai": "diengiai", "ten": "", "dai": "{a!dai}-{a!dai}"}],
        ]
        for rows in lines:
            with self.subTest(rows=rows[0]["dai"]):
                document = {"dinhDang": "du-toan/1", "quyUocSo": 1, "hangMuc": [
                    {"id": "h", "ten": "HM", "dong": [{"id": "t", "loai": "congtac", "ten": "x"}]
                     + rows + [{"id": "z", "loai": "diengiai", "ten": "2x3"}]}]}
                path = write_temp(json.dumps(document))
                try:
                    code, out, err = run("tinh", path)
                finally:
                    os.unlink(path)
                self.assertEqual(code, 0, err)
                item = json.loads(out)["hangMuc"][0]
                self.assertTrue(item["vongLap"])
                quantities = {row["id"]: row.get("kl") for row in item["dong"]}
                self.assertEqual(quantities["t"], "6")  # only the line outside the circle
                for row in rows:
                    self.assertIsNone(quantities[row["id"]])


class FileArguments(unittest.TestCase):
    """What the commands do with a FILE that is no estimate file and an output that is the input."""

    def test_folders_devices_and_huge_files_are_refused_with_a_message(self):
        huge = os.path.join(SCRATCH.name, "lon.json")
        with open(huge, "wb") as f:
            f.truncate(257 * 1024 * 1024)  # sparse: takes no room on the disk
        cases = [
            (SCRATCH.name, "đây là thư mục"),
            ("/dev/zero", "đây không phải file thường"),
            (huge, "file lớn hơn 256 MB"),
        ]
        try:
            for path, message in cases:
                for args in (["mo", path], ["tinh", path], ["xuat-excel", path, "-o",
                             os.path.join(SCRATCH.name, "ra.xlsx")],
                             ["xuat-pdf", path, "-o", os.path.join(SCRATCH.name, "ra.pdf")]):
                    with self.subTest(args=args):
                        code, out, err = run(*args)
                        self.assertEqual(code, 1, err)
                        self.assertEqual(out, "")
                        self.assertIn("Không mở được file " + path + ": " + message, err)
        finally:
            os.unlink(huge)

    def test_output_that_is_the_input_is_refused_and_the_estimate_kept(self):
        code, sample, _ = run("mau")
        self.assertEqual(code, 0)
        folder = tempfile.mkdtemp(dir=SCRATCH.name)
        estimate = os.path.join(folder, "du-an.pdf")
        workbook_named = os.path.join(folder, "du-an.xlsx")
        for path in (estimate, workbook_named):
            with open(path, "w", encoding="utf-8") as f:
                f.write(sample)
        link = os.path.join(folder, "lien-ket.pdf")
        os.symlink(estimate, link)
        hard = os.path.join(folder, "cung-file.PDF")
        os.link(estimate, hard)
        spellings = [estimate, os.path.join(folder, ".", "..", os.path.basename(folder),
                                            "du-an.pdf"), link, hard]
        for target in spellings:
            with self.subTest(target=target):
                code, out, err = run("xuat-pdf", estimate, "-o", target)
                self.assertEqual(code, 1, out)
                self.assertIn("chính là file dự toán đang đọc", err)
        code, out, err = run("xuat-excel", workbook_named, "-o", workbook_named)
        self.assertEqual(code, 1, out)
        self.assertIn("chính là file dự toán đang đọc", err)
        for path in (estimate, workbook_named):
            with open(path, encoding="utf-8") as f:
                self.assertEqual(f.read(), sample)

    def test_pdf_output_must_end_in_pdf(self):
        for target in ("ra.json", "ra", "ra.pdf.json"):
            with self.subTest(target=target):
                path = os.path.join(SCRATCH.name, target)
                code, out, err = run("xuat-pdf", "-o", path)
                self.assertEqual(code, 1, out)
                self.assertIn("Tên file phải có đuôi .pdf", err)
                self.assertFalse(os.path.exists(path))

    def test_every_command_that_reads_norms_takes_a_norms_folder(self):
        # The carried norms folder gives what the built-in norms give; a folder without the
        # norms file is refused with the reason, and nothing is written.
        carried = os.path.join(os.path.dirname(__file__), "..", "..", "data", "du-lieu",
                               "tt38-chot")
        code, sample, err = run("mau")
        self.assertEqual(code, 0, err)
        estimate = write_temp(sample)
        built_in = run("trang", estimate)
        self.assertEqual(built_in[0], 0, built_in[2])
        self.assertEqual(run("trang", estimate, "--du-lieu", carried), built_in)
        empty = tempfile.mkdtemp(dir=SCRATCH.name)
        for command in (["trang"], ["xuat-pdf", "-o", os.path.join(empty, "ra.pdf")],
                        ["xuat-excel", "-o", os.path.join(empty, "ra.xlsx")]):
            with self.subTest(command=command):
                code, out, err = run(*command, "--du-lieu", empty)
                self.assertEqual(code, 1, out)
                self.assertIn("tt38-dinh-muc.json", err)
        self.assertEqual(os.listdir(empty), [])
        target = os.path.join(SCRATCH.name, "thu-muc-dinh-muc.pdf")
        code, out, err = run("xuat-pdf", "-o", target, "--du-lieu", carried)
        self.assertEqual(code, 0, err)
        self.assertTrue(os.path.getsize(target) > 0)

    def test_running_out_of_memory_is_a_message_not_an_abort(self):
        # An address-space limit that the program starts under and a large estimate overruns (its
        # workbook export peaks near 1.1 GB).
        rows = [{"id": f"r{k:07d}", "loai": "diengiai", "ten": f"Dòng {k}: 2x3,5x{k % 97 + 1}"}
                for k in range(200000)]
        path = write_temp(json.dumps({"dinhDang": "du-toan/1", "quyUocSo": 1, "hangMuc": [
            {"id": "h", "ten": "HM", "dong": [{"id": "t", "loai": "congtac", "ten": "x"}] + rows}]}))
        try:
            done = subprocess.run(["prlimit", "--as=" + str(800 * 1024 * 1024), VELOR, "xuat-excel",
                                   path, "-o", os.path.join(SCRATCH.name, "ra.xlsx")],
                                  capture_output=True, text=True, timeout=120)
        finally:
            os.unlink(path)
        self.assertEqual(done.returncode, 1, done.stderr[-2000:])
        self.assertIn("Không đủ bộ nhớ để chạy lệnh xuat-excel", done.stderr)


class CostCommands(unittest.TestCase):
    def run_file(self, document, *args):
        path = write_temp(json.dumps(dict({"dinhDang": "du-toan/1", "quyUocSo": 1}, **document),
                                     ensure_ascii=False))
        try:
            return run(args[0], path, *args[1:])
        finally:
            os.unlink(path)

    def test_investment_total(self):
        # Equipment 2.000.000.000 pre-tax without VAT, no work item: management 3,446 % of 2 bn
        # = 68.920.000 (+ 8 % VAT 5.513.600); the appraisal fee 0,019 % of the previous pass's
        # total, raised to its minimum 500.000 and untaxed.
        code, out, err = self.run_file({
            "thietBi": {"khoan": {"6": {"truoc": "2.000.000.000", "thue": "0"}}},
            "tmdt": {"bat": ["tham-dinh-da", "khong-co"]}}, "tmdt")
        self.assertEqual(code, 0, err)
        result = json.loads(out)
        lines = {line["stt"]: line for line in result["dong"]}
        self.assertEqual([l["stt"] for l in result["dong"]], ["1", "1.1", "1.2", "2", "3", "4", "4.1"])
        self.assertEqual(lines["3"]["truoc"], "68920000")
        self.assertEqual(lines["3"]["sau"], "74433600")
        self.assertEqual(lines["4.1"]["ma"], "tham-dinh-da")
        self.assertEqual((lines["4.1"]["truoc"], lines["4.1"]["thue"], lines["4.1"]["sau"]),
                         ("500000", "0", "500000"))
        self.assertEqual(result["sau"], "2074933600")
        self.assertEqual(result["lamTron"], "2074934000")
        self.assertEqual(result["soLan"], 2)
        code, _, err = run("tmdt", "--la")
        self.assertEqual(code, 1)
        self.assertIn("Cách dùng: velor tmdt", err)

    TASK = {"id": "t1", "loai": "congtac", "ten": "Bê tông móng", "donVi": "m3", "klNhap": "2,5",
            "donGiaNhap": {"vl": "1.000.000", "nc": "500.000", "m": "200.000"}}

    def test_bid_prices(self):
        # VL 1.000.000, NC 500.000, M 200.000 at the default rates build up to 2.150.199 a unit;
        # 2,5 units 5.375.498. The item summary of the same task comes to the same total.
        code, out, err = self.run_file({"hangMuc": [
            {"id": "a", "ten": "Móng", "dong": [
                {"id": "n", "loai": "nhom", "ten": "PHẦN MÓNG"}, self.TASK,
                {"id": "t2", "loai": "congtac", "ten": "Chưa có giá", "klNhap": "4"}]},
            {"id": "b", "ten": "Trống", "dong": []}]}, "du-thau")
        self.assertEqual(code, 0, err)
        result = json.loads(out)
        first = result["hangMuc"][0]
        self.assertEqual([l["loai"] for l in first["dong"]], ["nhom", "congtac", "congtac"])
        task = first["dong"][1]
        self.assertEqual((task["stt"], task["donVi"], task["kl"], task["donGia"], task["thanhTien"]),
                         ("1", "m3", "2.5", "2150199", "5375498"))
        self.assertEqual((first["dong"][2]["donGia"], first["dong"][2]["thanhTien"]), (None, None))
        self.assertEqual((first["tongCong"], first["lamTron"], first["chenhDuToan"]),
                         ("5375498", "5375000", "0"))
        self.assertEqual(first["bangChu"], "Năm triệu ba trăm bảy mươi lăm nghìn đồng./.")
        self.assertEqual(result["hangMuc"][1]["bangChu"], "Không đồng./.")
        self.assertEqual(result["tongHop"]["dong"],
                         [{"id": "a", "ten": "Móng", "thanhTien": "5375498"},
                          {"id": "b", "ten": "Trống", "thanhTien": "0"}])
        self.assertEqual((result["tongHop"]["tong"], result["tongHop"]["lamTron"]),
                         ("5375498", "5375000"))
        code, _, err = run("du-thau", "--la")
        self.assertEqual(code, 1)
        self.assertIn("Cách dùng: velor du-thau", err)

    def test_sample_bid_lines_add_up(self):
        code, out, err = run("du-thau")
        self.assertEqual(code, 0, err)
        result = json.loads(out)
        total = decimal.Decimal(0)
        for item in result["hangMuc"]:
            amounts = decimal.Decimal(0)
            priced = 0
            for line in item["dong"]:
                if line["loai"] != "congtac" or line["thanhTien"] is None:
                    continue
                priced += 1
                product = decimal.Decimal(line["kl"]) * decimal.Decimal(line["donGia"])
                self.assertEqual(decimal.Decimal(line["thanhTien"]),
                                 product.quantize(decimal.Decimal(1), decimal.ROUND_HALF_UP))
                amounts += decimal.Decimal(line["thanhTien"])
            self.assertGreater(priced, 0, item["ten"])
            self.assertEqual(decimal.Decimal(item["tongCong"]), amounts)
            total += amounts
        self.assertEqual(decimal.Decimal(result["tongHop"]["tong"]), total)

    def test_packages(self):
        # The item summary of the task: G 4.923.158, GTGT 393.853, LT 58.487; the camp
        # 58.487 / 1,08 = 54.154,6 -> 54.155, VAT 4.332. The package 4.977.313 / 398.185 /
        # 5.375.498; 2 % of it 107.510, with 100.000 typed 207.510; 5.583.008 in all.
        code, out, err = self.run_file({
            "hangMuc": [{"id": "a", "ten": "Móng", "dong": [self.TASK]}],
            "goiThau": {"xd": {"tyLeKL": "2", "truotGia": "100.000"}},
            "thietBi": {"khoan": {"8": {"truoc": "1.000.000", "thue": "10"}}}}, "goi-thau")
        self.assertEqual(code, 0, err)
        result = json.loads(out)
        xd = result["xd"]
        self.assertEqual([(l["stt"], l["kieu"]) for l in xd["dong"]],
                         [("1", "nhom"), ("1.1", "con"), ("", "phu"), ("2", "nhom"),
                          ("2.1", "con"), ("2.2", "con")])
        self.assertEqual(xd["dong"][1]["ten"], "MÓNG")
        self.assertEqual(xd["dong"][2]["tien"], {"truoc": "54155", "thue": "4332", "sau": "58487"})
        self.assertEqual(xd["dong"][0]["tien"],
                         {"truoc": "4977313", "thue": "398185", "sau": "5375498"})
        self.assertEqual((xd["dong"][4]["tyLe"], xd["dong"][4]["tien"]["sau"], xd["dong"][4]["sua"]),
                         ("2", "107510", "tyLeKL"))
        self.assertEqual((xd["dong"][5]["tien"]["sau"], xd["dong"][5]["sua"]), ("100000", "truotGia"))
        self.assertEqual(xd["tong"], {"truoc": "4977313", "thue": "398185", "sau": "5583008"})
        self.assertEqual(xd["lamTron"], "5583000")
        # The supply package: 1.100.000 after tax, 5 % 55.000.
        tb = result["tb"]
        self.assertEqual([l["stt"] for l in tb["dong"]],
                         [str(n) for n in range(1, 11)] + ["10.1", "10.2"])
        self.assertEqual(tb["dong"][7]["tien"], {"truoc": "1000000", "thue": "100000", "sau": "1100000"})
        self.assertEqual(tb["tong"], {"truoc": "1000000", "thue": "100000", "sau": "1155000"})
        self.assertEqual(tb["bangChu"], "Một triệu một trăm năm mươi lăm nghìn đồng./.")

    def test_equipment(self):
        code, out, err = self.run_file({"thietBi": {
            "dong": [{"id": "a", "khoan": 1, "ten": "Máy bơm", "soLuong": "3", "donGia": "1.000.001"}],
            "khoan": {"6": {"truoc": "2.000.000", "thue": "8"}}}}, "thiet-bi")
        self.assertEqual(code, 0, err)
        summary = json.loads(out)
        self.assertEqual(len(summary["khoan"]), 9)
        first = summary["khoan"][0]
        self.assertEqual(first["dong"][0]["stt"], "1.1")
        self.assertEqual(first["dong"][0]["tien"], {"truoc": "3000003", "thue": "300000", "sau": "3300003"})
        self.assertEqual(summary["khoan"][5]["thueSuat"], "8")
        self.assertEqual(summary["khoan"][5]["tien"], {"truoc": "2000000", "thue": "160000", "sau": "2160000"})
        self.assertEqual(summary["tong"], {"truoc": "5000003", "thue": "460000", "sau": "5460003"})
        self.assertEqual(summary["bangChu"], "Năm triệu bốn trăm sáu mươi nghìn không trăm linh ba đồng./.")

    def test_item_summary_carries_the_rounded_total_in_words(self):
        # Unpriced: the total in words is "Không đồng./."; only the printed row says there is no
        # price yet.
        code, sample, err = run("mau")
        self.assertEqual(code, 0, err)
        # The sample without its prices.
        unpriced = json.loads(sample)
        for record in ("giaThongBao", "giaVL", "luongNC", "cuocOto", "cuocBo", "bocXep",
                       "lenCao"):
            unpriced.pop(record, None)
        path = write_temp(json.dumps(unpriced, ensure_ascii=False))
        code, out, err = run("tong-hop", path)
        self.assertEqual(code, 0, err)
        items = json.loads(out)["hangMuc"]
        self.assertEqual([(i["lamTron"], i["bangChu"]) for i in items],
                         [("0", "Không đồng./.")] * len(items))
        code, out, err = run("trang", path, "--sheet", "thdt-hang-muc:" + items[0]["id"])
        self.assertEqual(code, 0, err)
        self.assertIn("Bằng chữ: (chưa có giá)", out)
        self.assertNotIn("Không đồng", out)
        # Priced: the words of the rounded total.
        code, out, err = self.run_file({"hangMuc": [{"id": "h", "ten": "HM", "dong": [
            {"id": "t", "loai": "congtac", "ma": "AB.11112", "ten": "Đào", "klNhap": "2,3",
             "donGiaNhap": {"vl": "173855", "nc": "86927", "m": "1.450.000"}}]}]}, "tong-hop")
        self.assertEqual(code, 0, err)
        item = json.loads(out)["hangMuc"][0]
        self.assertNotEqual(item["lamTron"], "0")
        code, words, err = run("bang-chu", item["lamTron"])
        self.assertEqual(code, 0, err)
        self.assertEqual(item["bangChu"], words.strip() + " đồng./.")

    def test_escalation_on_a_given_base(self):
        record = {"coSoTu": "2022", "coSoDen": "2025",
                  "chiSo": {"2022": "100", "2023": "105", "2024": "110,25", "2025": "115,7625"},
                  "tienDoTu": "2026", "tienDoDen": "2027", "phanBo": {"2026": "60%"}}
        code, out, err = self.run_file({"truotGia": record}, "truot-gia", "--co-so", "1.000.000.000")
        self.assertEqual(code, 0, err)
        result = json.loads(out)
        self.assertEqual(result["tongChiPhi"], "1000000000")
        self.assertNotIn("coSo", result)
        self.assertEqual([y["truotGia"] for y in result["tienDo"]], ["30000000", "41000000"])
        self.assertEqual(result["duPhong"], "71000000")
        self.assertEqual(result["canhBao"], [])
        code, out, err = self.run_file({"truotGia": dict(record, coSoTu="2024")}, "truot-gia")
        self.assertEqual(code, 0, err)
        result = json.loads(out)
        # An empty project: only the default report's minimum 5.000.000 (with 8 % VAT) is in the base.
        self.assertEqual(result["coSo"], {"Gxd": "0", "Gtb": "0", "Gqlda": "0", "Gtv": "5400000", "Gk": "0"})
        self.assertEqual(result["tongChiPhi"], "5400000")
        self.assertEqual(result["canhBao"], ["Chỉ số giá bình quân mới tính từ 1 năm liên hoàn, "
                                             "TT36 yêu cầu tối thiểu 3 năm gần nhất"])

    def test_sample_carries_equipment_general_items_and_escalation(self):
        code, out, err = run("thiet-bi")
        self.assertEqual(code, 0, err)
        self.assertNotEqual(json.loads(out)["tong"]["sau"], "0")
        code, out, err = run("hang-muc-chung")
        self.assertEqual(code, 0, err)
        lines = json.loads(out)["dong"]
        self.assertEqual([l["stt"] for l in lines], ["1", "1.1", "1.2", "1.3", "2", "2.1", "2.2", "2.3"])
        self.assertEqual([l["kyHieu"] for l in lines if l["nhom"]], ["Cnt", "Ckkl"])
        code, out, err = run("truot-gia")
        self.assertEqual(code, 0, err)
        result = json.loads(out)
        self.assertEqual(len(result["tienDo"]), 2)
        self.assertNotEqual(result["duPhong"], "0")

    def test_usage(self):
        for args in (["thiet-bi", "a", "b"], ["hang-muc-chung", "--la"], ["truot-gia", "--co-so"],
                     ["truot-gia", "--co-so", "abc"]):
            with self.subTest(args=args):
                code, out, err = run(*args)
                self.assertEqual(code, 1)
                self.assertEqual(out, "")
                self.assertNotEqual(err.strip(), "")


def workbook_sheets(path):
    """[(sheet name, whether its part holds a formula)] in workbook order."""
    with zipfile.ZipFile(path) as book:
        names = re.findall(r'<sheet name="([^"]*)"', book.read("xl/workbook.xml").decode())
        parts = [book.read(f"xl/worksheets/sheet{k + 1}.xml") for k in range(len(names))]
    return [(name, b"<f>" in part) for name, part in zip(names, parts)]


def shown_number(value):
    """A number as the pages show it: groups of three with ".", decimals with "," (2047079000 ->
    "2.047.079.000")."""
    sign = "-" if value < 0 else ""
    whole, _, fraction = f"{abs(value).normalize():f}".partition(".")
    grouped = f"{int(whole):,}".replace(",", ".")
    return sign + grouped + ("," + fraction if fraction else "")


def workbook_texts(path):
    """The set of texts of each worksheet, in workbook order: shared strings and inline ones."""
    with zipfile.ZipFile(path) as book:
        shared = []
        if "xl/sharedStrings.xml" in book.namelist():
            for item in re.findall(r"<si>(.*?)</si>", book.read("xl/sharedStrings.xml").decode(),
                                   re.S):
                shared.append(unescape("".join(re.findall(r"<t[^>]*>(.*?)</t>", item, re.S))))
        count = len(re.findall(r"<sheet ", book.read("xl/workbook.xml").decode()))
        out = []
        for k in range(count):
            part = book.read(f"xl/worksheets/sheet{k + 1}.xml").decode()
            texts = set()
            for attributes, body in re.findall(r"<c ([^>]*)>(.*?)</c>", part, re.S):
                if 't="s"' in attributes:
                    texts.add(shared[int(re.search(r"<v>(\d+)</v>", body).group(1))])
                elif 't="str"' in attributes or 't="inlineStr"' in attributes:
                    found = re.search(r"<(?:v|t)[^>]*>(.*?)</(?:v|t)>", body, re.S)
                    if found:
                        texts.add(unescape(found.group(1)))
                elif 't="b"' not in attributes:
                    found = re.search(r"<v>([^<]*)</v>", body)
                    if found:
                        texts.add(shown_number(decimal.Decimal(found.group(1))))
            out.append(texts)
    return out


class ResourceLists(unittest.TestCase):
    def test_the_sample_is_priced(self):
        code, out, err = run("tong-hop")
        self.assertEqual(code, 0, err)
        for item in json.loads(out)["hangMuc"]:
            amounts = {line["kyHieu"]: decimal.Decimal(line["giaTri"]) for line in item["dong"]}
            for group in ("VL", "NC", "M"):
                self.assertGreater(amounts[group], 0, (item["ten"], group))

    def test_prices_and_differences_of_the_sample(self):
        code, out, _ = run("mau")
        self.assertEqual(code, 0)
        doc = json.loads(out)
        code, out, err = run("vat-tu", write_temp(json.dumps(doc, ensure_ascii=False)))
        self.assertEqual(code, 0, err)
        unpriced = json.loads(out)
        materials = [m for m in unpriced["VL"]["muc"] if not m["phanTram"] and m["kl"]]
        self.assertGreater(len(materials), 3)
        first, second = materials[0]["ma"], materials[1]["ma"]
        doc["gia"] = {first: "100.000", second: "2.000"}
        doc["giaThongBao"] = {first: "120.000"}
        doc["cuocOto"] = {"daAp": {first: "15.000"}}
        item = doc["hangMuc"][0]["id"]
        path = write_temp(json.dumps(doc, ensure_ascii=False))
        code, out, err = run("vat-tu", path)
        self.assertEqual(code, 0, err)
        project = json.loads(out)
        entry = next(m for m in project["VL"]["muc"] if m["ma"] == first)
        self.assertEqual((entry["giaHienTai"], entry["chenhLech"]), ("135000", "35000"))
        kl = decimal.Decimal(entry["kl"])
        self.assertEqual(entry["tongChenh"], str((kl * 35000).quantize(1, decimal.ROUND_HALF_UP)))
        self.assertEqual(entry["thanhTien"], str((kl * 135000).quantize(1, decimal.ROUND_HALF_UP)))
        other = next(m for m in project["VL"]["muc"] if m["ma"] == second)
        self.assertEqual((other["giaHienTai"], other["chenhLech"], other["tongChenh"]),
                         ("2000", "0", None))
        # Per work item: the quantities of one item add up to the project's.
        total = decimal.Decimal(0)
        for work_item in doc["hangMuc"]:
            code, out, err = run("vat-tu", path, "--hang-muc", work_item["id"])
            self.assertEqual(code, 0, err)
            listed = json.loads(out)
            self.assertEqual(listed["hangMuc"], work_item["id"])
            total += sum(decimal.Decimal(m["kl"]) for m in listed["VL"]["muc"] if m["ma"] == first)
        self.assertEqual(total, kl)
        code, _, err = run("vat-tu", path, "--hang-muc", "khong-co")
        self.assertEqual(code, 1)
        self.assertIn("Không có hạng mục khong-co", err)
        code, out, err = run("trang", path, "--sheet", "vat-lieu:" + item)
        self.assertEqual(code, 0, err)
        self.assertIn("BẢNG TỔNG HỢP VẬT LIỆU VÀ CHÊNH LỆCH GIÁ", out)


    def test_lap_gia_applies_the_automatic_matches(self):
        code, out, _ = run("mau")
        unpriced = json.loads(out)
        for record in ("giaThongBao", "giaVL"):
            unpriced.pop(record, None)
        source = write_temp(json.dumps(unpriced, ensure_ascii=False))
        table = {
            "thongTin": {"maTinh": "thanh-hoa", "tenTinh": "Thanh Hóa", "ky": "2026-07",
                         "vanBan": "1234/CB-SXD", "phienBan": 2},
            "khuVuc": [{"ma": "tp", "ten": "Thành phố Thanh Hóa"}],
            "gia": [
                {"id": 1, "ten": "Cát vàng", "donVi": "m3", "giaTruocThue": "420000",
                 "loaiGia": "chan-cong-trinh"},
                {"id": 2, "ten": "Đá 1x2", "donVi": "m3", "giaTruocThue": "350000"},
                {"id": 3, "ten": "Xi măng PCB30", "donVi": "tấn", "giaTruocThue": "1450500"},
                {"id": 4, "ten": "Sơn phủ nội thất", "quyCach": "Thùng 18 kg", "donVi": "kg",
                 "giaTruocThue": "95000"},
                {"id": 5, "ten": "Hỏng", "donVi": "m3", "giaTruocThue": "1.234"},
            ],
        }
        table_path = write_temp(json.dumps(table, ensure_ascii=False))
        target = os.path.join(SCRATCH.name, "co-gia.dutoan.json")
        code, out, err = run("lap-gia", source, "--bang", table_path, "-o", target)
        self.assertEqual(code, 0, err)
        self.assertIn("Bỏ dòng", err)
        self.assertIn("Khớp  V01.0001  Xi măng PCB30 → Xi măng PCB30: 1.451 /kg", out)
        self.assertIn("Khớp  V02.0001  Cát vàng → Cát vàng: 420.000 /m³", out)
        self.assertIn("Chưa  V03.0001  Đá dăm 1x2: Có 1 giá gần giống, cần chọn", out)
        self.assertIn("Chưa  V08.0002  Sơn phủ nội thất: Có 1 giá gần giống, cần chọn", out)
        self.assertIn("Đã lắp giá 2 vật liệu", out)
        with open(target, encoding="utf-8") as f:
            doc = json.load(f)
        # 1 450 500 per tấn × 0,001 = 1 450,5, rounded half away from zero.
        self.assertEqual(doc["giaThongBao"]["V01.0001"], "1451")
        self.assertEqual(doc["giaThongBao"]["V02.0001"], "420000")
        record = doc["giaVL"]
        with open(table_path, "rb") as f:
            sha = __import__("hashlib").sha256(f.read()).hexdigest()
        self.assertEqual(record["dangDung"]["sha256"], sha)
        self.assertEqual(record["dangDung"]["phienBan"], 2)
        self.assertEqual(record["daAp"]["V01.0001"], {"gia": "1451", "sha256": sha})
        self.assertEqual(record["khop"]["V02.0001"]["ten"], "Cát vàng")
        self.assertNotIn("khuVuc", record)
        self.assertEqual(doc["bangGia"], "Thanh Hóa, kỳ 07/2026")
        code, _, err = run("lap-gia", source, "--bang", table_path, "--khu-vuc", "xx", "-o", target)
        self.assertEqual(code, 1)
        self.assertIn("Bảng giá không có khu vực xx", err)
        code, _, err = run("lap-gia", source, "-o", target)
        self.assertEqual(code, 1)
        self.assertIn("Cách dùng", err)


class ExportChoices(unittest.TestCase):
    """xuat-excel writes the sheets and the mode the document's export choices name, and refuses
    sheet keys that name nothing, as xuat-pdf does."""

    def setUp(self):
        code, sample, _ = run("mau")
        self.assertEqual(code, 0)
        self.sample = json.loads(sample)
        self.items = [(item["id"], item["ten"]) for item in self.sample["hangMuc"]]

    def export(self, choices, *args):
        path = write_temp(json.dumps(dict(self.sample, **choices), ensure_ascii=False))
        book = os.path.join(tempfile.mkdtemp(dir=SCRATCH.name), "ra.xlsx")
        code, out, err = run("xuat-excel", path, "-o", book, *args)
        return code, out, err, (workbook_sheets(book) if code == 0 else None)

    def assert_sheets(self, got, wanted):
        """wanted: [(title, work item index, has formulas)]"""
        self.assertEqual(len(got), len(wanted), got)
        for (name, formulas), (title, item, linked) in zip(got, wanted):
            self.assertTrue(name.startswith(title + " - "), name)
            self.assertTrue(self.items[item][1].startswith(name[len(title) + 3:]), name)
            self.assertEqual(formulas, linked, name)

    def test_stored_sheets_and_mode_are_written(self):
        (first, _), (second, _), _ = self.items
        code, out, err, got = self.export({"xuatExcel": {"cach": "so-chet", "sheet": [
            f"hao-phi-vt:{second}", f"cong-trinh:{first}"]}})
        self.assertEqual(code, 0, err)
        self.assertNotIn("ô giữ công thức", out)
        self.assertEqual(sorted(name.split(" - ")[0] for name, _ in got),
                         ["Công trình", "Hao phí VT"])
        self.assert_sheets(got, [("Công trình", 0, False), ("Hao phí VT", 1, False)])

    def test_print_ticks_stand_in_when_no_sheets_are_stored(self):
        (first, _), _, (third, _) = self.items
        code, out, err, got = self.export({"inAn": {"cheDo": "tuy-y", "thuTu": [
            f"cong-trinh:{third}", f"thdt-hang-muc:{first}"]}})
        self.assertEqual(code, 0, err)
        self.assertIn("ô giữ công thức", out)
        self.assert_sheets(got, [("Công trình", 2, True), ("THDT hạng mục", 0, True)])

    def test_named_sheets_and_flags_take_the_place_of_the_stored_choices(self):
        (first, _), _, _ = self.items
        stored = {"xuatExcel": {"cach": "so-chet", "sheet": [f"cong-trinh:{first}"]}}
        code, out, err, got = self.export(stored, "--sheet", f"thdt-hang-muc:{first}")
        self.assertEqual(code, 0, err)
        self.assert_sheets(got, [("THDT hạng mục", 0, False)])
        code, out, err, got = self.export({"xuatExcel": {"cach": "lien-ket"}}, "--so-chet",
                                          "--sheet", f"cong-trinh:{first}")
        self.assertEqual(code, 0, err)
        self.assert_sheets(got, [("Công trình", 0, False)])

    def test_unknown_sheet_keys_are_refused_like_xuat_pdf(self):
        (first, _), _, _ = self.items
        for key in ("khong-co", "cong-trinh:khong-co", f"cong-trinh:{first}x"):
            with self.subTest(key=key):
                code, out, err, _ = self.export({}, "--sheet", f"cong-trinh:{first}", key)
                self.assertEqual((code, out), (1, ""))
                self.assertIn("Không có sheet để in: " + key, err)
                pdf = os.path.join(SCRATCH.name, "ra.pdf")
                code, out, pdf_err = run("xuat-pdf", "-o", pdf, "--sheet", key)
                self.assertEqual(code, 1)
                self.assertIn("Không có sheet để in: " + key, pdf_err)


class ProjectInformation(unittest.TestCase):
    """thong-tin sets the project information as the dialog does, and the dossier's opening sheets
    are built, printed and exported from it."""

    def setUp(self):
        code, sample, _ = run("mau")
        self.assertEqual(code, 0)
        self.source = write_temp(sample)
        self.target = os.path.join(tempfile.mkdtemp(dir=SCRATCH.name), "ra.dutoan.json")

    def texts(self, path, sheet):
        code, out, err = run("trang", path, "--sheet", sheet)
        self.assertEqual(code, 0, err)
        return [cell["gt"] for row in json.loads(out)["dong"] for cell in row["o"] if "gt" in cell]

    def test_keys_are_written_and_fill_the_covers(self):
        code, out, err = run("thong-tin", self.source, "--dat", "thamTra=co",
                             "--dat", "tenDuAn=Trường THCS Hòa Bình", "--dat", "goiThau=  ",
                             "--dat", "donViTuVan=Công ty Tư vấn Sông Mã",
                             "--dat", "diaDiem= Phường 1, Hồ Chí Minh ", "-o", self.target)
        self.assertEqual(code, 0, err)
        with open(self.target, encoding="utf-8") as handle:
            written = json.load(handle)
        # The keys set are added to, or replace, the sample's own information; "goiThau" is
        # blank, so it is not stored.
        with open(self.source, encoding="utf-8") as handle:
            before = json.load(handle).get("thongTin", {})
        self.assertNotIn("goiThau", before)
        self.assertEqual(written["thongTin"], {
            **before, "coHangMuc": True, "thamTra": True, "tenDuAn": "Trường THCS Hòa Bình",
            "donViTuVan": "Công ty Tư vấn Sông Mã"})
        self.assertEqual(written["diaDiem"], "Phường 1, Hồ Chí Minh")
        # The sample's material table (Thanh Hóa, 2026-07-15) names the province, not the site.
        self.assertEqual(json.loads(out)["diaBan"], "tỉnh Thanh Hóa")
        outer = self.texts(self.target, "bia-ngoai")
        self.assertIn("HỒ SƠ DỰ TOÁN THẨM TRA", outer)
        self.assertIn("TRƯỜNG THCS HÒA BÌNH", outer)
        self.assertIn("CÔNG TY TƯ VẤN SÔNG MÃ", outer)
        self.assertNotIn("GÓI THẦU:", outer)
        note = self.texts(self.target, "thuyet-minh")
        self.assertIn("I. Căn cứ thẩm tra:", note)
        self.assertTrue(any("ngày 15/07/2026 về giá vật liệu xây dựng kỳ 07/2026 trên địa bàn "
                            "tỉnh Thanh Hóa." in text for text in note), note)
        book = os.path.join(SCRATCH.name, "ho-so.xlsx")
        code, _, err = run("xuat-excel", self.target, "-o", book, "--sheet", "bia-ngoai",
                           "--sheet", "bia-trong", "--sheet", "thuyet-minh")
        self.assertEqual(code, 0, err)
        self.assertEqual([name for name, _ in workbook_sheets(book)],
                         ["Bìa ngoài", "Bìa trong", "Thuyết minh"])
        # Each sheet holds the texts the page shows, the outer cover its frame as a picture.
        texts = workbook_texts(book)
        for k, sheet in enumerate(("bia-ngoai", "bia-trong", "thuyet-minh")):
            with self.subTest(sheet=sheet):
                shown = {text for text in self.texts(self.target, sheet) if text.strip()}
                self.assertTrue(shown)
                self.assertEqual(shown - texts[k], set())
        self.assertIn("HỒ SƠ DỰ TOÁN THẨM TRA", texts[0])
        self.assertIn("I. Căn cứ thẩm tra:", texts[2])
        with zipfile.ZipFile(book) as workbook:
            rels = workbook.read("xl/drawings/_rels/drawing1.xml.rels").decode()
            self.assertIn('Target="../media/khung1.png"', rels)
            self.assertTrue(workbook.read("xl/media/khung1.png").startswith(b"\x89PNG\r\n"))
            self.assertIn('name="Khung viền"', workbook.read("xl/drawings/drawing1.xml").decode())
            self.assertEqual([n for n in workbook.namelist() if n.startswith("xl/media/")],
                             ["xl/media/khung1.png"])

    def test_wrong_settings_are_refused(self):
        for args, message in [
            (["--dat", "giamDoc=A", "-o", self.target], "Khóa lạ: giamDoc"),
            (["--dat", "thamTra=hay", "-o", self.target], "phải là co hoặc khong"),
            (["--dat", "=A", "-o", self.target], "Cần KHÓA=GIÁ_TRỊ"),
            (["--dat", "ten"], "Cách dùng: velor thong-tin"),
            (["--dat", "ten=A", "-o", self.source], "file dự toán đang đọc"),
        ]:
            with self.subTest(args=args):
                code, out, err = run("thong-tin", self.source, *args)
                self.assertEqual((code, out), (1, ""))
                self.assertIn(message, err)
        self.assertFalse(os.path.exists(self.target))


class LevelCommands(unittest.TestCase):
    def level(self, *args):
        code, out, err = run("cap", *args)
        self.assertEqual(code, 0, err)
        return json.loads(out)

    def test_search_gives_items_as_json(self):
        code, out, _ = run("tra-cap", "truong tieu hoc")
        self.assertEqual(code, 0)
        items = json.loads(out)
        self.assertEqual(items[0]["khoa"], "1.1|1.1.1.2|Trường tiểu học")
        self.assertEqual(items[0]["tieuChi"], [{"ten": "Tổng số học sinh toàn trường",
                                                 "o": [None, None, "≥700", "<700", None]}])
        self.assertNotIn("mau", items[0])
        code, out, _ = run("tra-cap", "", "--bang", "1.5")
        self.assertEqual(len(json.loads(out)), 15)
        code, out, _ = run("tra-cap", "nha may")
        self.assertEqual(len(json.loads(out)), 60)
        code, out, _ = run("tra-cap", "2.7.1", "--phu-luc", "II")
        self.assertEqual([i["ma"] for i in json.loads(out)], ["2.7.1a", "2.7.1b", "2.7.1c"])
        code, out, err = run("tra-cap", "qqqxyz")
        self.assertEqual((code, json.loads(out)), (0, []))
        self.assertIn("Không có mục nào khớp", err)
        code, _, err = run("tra-cap")
        self.assertEqual(code, 1)
        self.assertIn("Cách dùng: velor tra-cap", err)

    def test_level_from_typed_values(self):
        school = self.level("1.1.1.2", "--gia-tri", "1=700")
        self.assertEqual(school["cap"], "II")
        self.assertEqual(school["lyDo"], "Tổng số học sinh toàn trường = 700: ngưỡng ≥700 của cấp II.")
        self.assertEqual(self.level("1.1.1.2", "--gia-tri", "Tong so hoc sinh toan truong=699")["cap"], "III")
        nothing = self.level("1.1.1.2")
        self.assertIsNone(nothing["cap"])
        self.assertEqual(nothing["lyDo"], "Chưa xác định được cấp: gõ giá trị hoặc bấm ô ngưỡng.")
        self.assertEqual(self.level("2.1", "--gia-tri", "1=180")["cap"], "I")
        tall = self.level("2.1", "--gia-tri", "1=180", "--nhom-chay")
        self.assertEqual(tall["cap"], "dac-biet")
        self.assertEqual(tall["lyDo"], "Chiều cao (m) = 180: ngưỡng >150 của cấp đặc biệt.")
        self.assertEqual(self.level("1.2.5.3", "--gia-tri", "1=40")["cap"], "II")
        self.assertEqual(self.level("1.2.5.3", "--gia-tri", "1=40", "--gia-tri", "6=65")["cap"], "I")
        self.assertEqual(self.level("1.1.6")["lyDo"], "Cấp III với mọi quy mô.")
        self.assertEqual(self.level("1.1.3.1", "--chon", "2=I")["cap"], "I")

    def test_level_errors(self):
        for args, message in [
            (["1.1.1.2", "--gia-tri", "1=bảy trăm"], "không phải là số"),
            (["1.1.1.2", "--gia-tri", "9=700"], "không có tiêu chí"),
            (["1.1.1.2", "--chon", "1=I"], "không có ô ngưỡng"),
            (["1.2.5.13"], "có nhiều mục"),
            (["9.9.9"], "Không có mục 9.9.9"),
            ([], "Cách dùng: velor cap"),
        ]:
            with self.subTest(args=args):
                code, out, err = run("cap", *args)
                self.assertEqual((code, out), (1, ""))
                self.assertIn(message, err)


if __name__ == "__main__":
    unittest.main(verbosity=1)

#!/usr/bin/env python3
"""The price period commands of the velor command-line tool over the carried data and over local
price store folders made by each test: listing and merging, reading with every refusal, unsafe
names, the province of a text and the communes of a province."""
import hashlib
import json
import os
import subprocess
import sys
import tempfile
import unittest

VELOR = sys.argv.pop(1) if len(sys.argv) > 1 else "build/cli/velor"
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CARRIED = os.path.join(ROOT, "data", "du-lieu", "bang-gia")
WAGE_MA = "thanh-hoa/nhan-cong/2026-07"


def run(*args):
    done = subprocess.run([VELOR, *args], capture_output=True, text=True, timeout=60)
    return done.returncode, done.stdout, done.stderr


def carried_wage_bytes():
    with open(os.path.join(CARRIED, "01-thanh-hoa", "nhan-cong-2026-07.json"), "rb") as f:
        return f.read()


class Store:
    """A local price store folder: files by name and a catalogue of entries."""

    def __init__(self, test):
        self.dir = tempfile.TemporaryDirectory()
        test.addCleanup(self.dir.cleanup)
        self.path = self.dir.name
        self.entries = []

    def put(self, name, data):
        path = os.path.join(self.path, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data if isinstance(data, bytes) else data.encode("utf-8"))
        return data if isinstance(data, bytes) else data.encode("utf-8")

    def add(self, tep, data, ma=WAGE_MA, loai="nhan-cong", ky="2026-07", ma_tinh="thanh-hoa", **extra):
        data = self.put(tep, data) if data is not None else b""
        entry = {"ma": ma, "maTinh": ma_tinh, "tenTinh": "Thanh Hóa", "loai": loai, "ky": ky,
                 "vanBan": "6001/SXD-KTVL", "ngay": "2026-08-01", "tep": tep,
                 "sha256": hashlib.sha256(data).hexdigest(), "soDong": 48}
        entry.update(extra)
        self.entries.append(entry)
        self.write_catalogue()
        return entry

    def write_catalogue(self, value=None):
        value = value if value is not None else {"dinhDang": "ky-gia/1", "capNhat": "2026-08-02T00:00:00Z",
                                                 "ky": self.entries}
        self.put("danh-sach.json", value if isinstance(value, str) else json.dumps(value, ensure_ascii=False))


def wage_file(**changes):
    wage = json.loads(carried_wage_bytes())
    wage.update(changes)
    return json.dumps(wage, ensure_ascii=False)


class Listing(unittest.TestCase):
    def test_merged_carried_periods_with_their_labels(self):
        code, out, err = run("ky-gia", "--gop")
        self.assertEqual(code, 0, err)
        shown = [(e["ma"], e["nhanLoai"], e["nhanKy"], e["nhanNgay"], e["daTai"]) for e in json.loads(out)]
        self.assertEqual(shown, [
            (WAGE_MA, "Giá nhân công", "07/2026", "04/7/2026", False),
            ("toan-quoc/dien/2025-05-10", "Giá điện", "2025-05-10", "10/5/2025", False),
            ("toan-quoc/vung-xang-dau/2026-07-01-0000", "Địa bàn Vùng 2 xăng dầu", "2026-07-01-0000",
             "01/7/2026", False),
            ("toan-quoc/xang-dau/2026-12-03-1500", "Giá xăng dầu", "2026-12-03-1500", "03/12/2026", False),
            ("toan-quoc/xang-dau/2026-11-20-1500", "Giá xăng dầu", "2026-11-20-1500", "20/11/2026", False),
            ("toan-quoc/xang-dau/2026-11-06-1500", "Giá xăng dầu", "2026-11-06-1500", "06/11/2026", False),
            ("toan-quoc/xang-dau/2026-10-23-1500", "Giá xăng dầu", "2026-10-23-1500", "23/10/2026", False),
        ])

    def test_filters(self):
        _, out, _ = run("ky-gia", "--loai", "xang-dau")
        self.assertEqual(len(json.loads(out)), 4)
        _, out, _ = run("ky-gia", "--tinh", "38-Thanh-Hoa")
        self.assertEqual([e["ma"] for e in json.loads(out)], [WAGE_MA])
        code, _, err = run("ky-gia", "--loai", "may")
        self.assertEqual((code, err), (1, "Loại giá lạ: may\n"))

    def test_a_missing_or_empty_store_adds_nothing(self):
        with tempfile.TemporaryDirectory() as empty:
            for folder in (empty, os.path.join(empty, "khong-co")):
                code, out, err = run("ky-gia", "--kho", folder)
                self.assertEqual(code, 0, err)
                self.assertEqual(len(json.loads(out)), 7)
            with open(os.path.join(empty, "danh-sach.json"), "w") as f:
                f.write("")
            code, out, _ = run("ky-gia", "--kho", empty)
            self.assertEqual((code, len(json.loads(out))), (0, 7))

    def test_downloaded_versions_replace_in_merged_lists_and_stay_findable(self):
        store = Store(self)
        newer = store.add("ky/a.json", wage_file(vanBan="6001/SXD-KTVL"), phienBan=2)
        newest = store.add("ky/b.json", wage_file(vanBan="6002/SXD-KTVL"), phienBan=3)
        _, out, _ = run("ky-gia", "--kho", store.path)
        listed = [(e["sha256"], e["daTai"]) for e in json.loads(out) if e["ma"] == WAGE_MA]
        carried = hashlib.sha256(carried_wage_bytes()).hexdigest()
        self.assertEqual(listed, [(carried, False), (newer["sha256"], True), (newest["sha256"], True)])
        _, out, _ = run("ky-gia", "--gop", "--kho", store.path)
        merged = [e for e in json.loads(out) if e["ma"] == WAGE_MA]
        self.assertEqual([(e["sha256"], e["phienBan"]) for e in merged], [(newest["sha256"], 3)])
        for sha, van_ban in ((carried, "5190/SXD-KTVL"), (newer["sha256"], "6001/SXD-KTVL"),
                             (newest["sha256"], "6002/SXD-KTVL")):
            code, out, err = run("doc-ky", WAGE_MA, "--sha256", sha, "--kho", store.path)
            self.assertEqual(code, 0, err)
            self.assertEqual(json.loads(out)["duLieu"]["vanBan"], van_ban)
        code, _, err = run("doc-ky", WAGE_MA, "--sha256", "0" * 64, "--kho", store.path)
        self.assertEqual(code, 1)
        self.assertIn("Không có kỳ giá " + WAGE_MA, err)


class Reading(unittest.TestCase):
    def test_carried_periods_read_without_warnings(self):
        _, out, _ = run("ky-gia")
        for entry in json.loads(out):
            code, read, err = run("doc-ky", entry["ma"])
            self.assertEqual(code, 0, err)
            self.assertEqual(json.loads(read)["canhBao"], [], entry["ma"])

    def test_every_refusal_of_a_downloaded_period(self):
        material = "ha-noi/vat-lieu/2026-07"
        header = {"maTinh": "ha-noi", "ky": "2026-07"}
        line = {"id": 1, "ten": "Xi măng PC40", "donVi": "tấn", "giaTruocThue": "1450000"}
        fuel = "toan-quoc/xang-dau/2026-12-10-1500"
        cases = [
            # (ma, kind, period, province, file text, message)
            (material, "vat-lieu", "2026-07", "ha-noi", json.dumps({"gia": []}),
             "File kỳ %s không đúng dạng bảng giá vật liệu" % material),
            (material, "vat-lieu", "2026-07", "ha-noi", json.dumps({"thongTin": {"maTinh": "hue"}, "gia": [line]}),
             "File kỳ %s ghi tỉnh khác (hue)" % material),
            (material, "vat-lieu", "2026-07", "ha-noi",
             json.dumps({"thongTin": {"maTinh": "ha-noi", "ky": "2026-06"}, "gia": [line]}),
             "File kỳ %s ghi kỳ khác (2026-06)" % material),
            (material, "vat-lieu", "2026-07", "ha-noi",
             json.dumps({"thongTin": header, "gia": [dict(line, giaTruocThue="1.450")]}),
             "File kỳ %s không có dòng giá nào dùng được" % material),
            (WAGE_MA, "nhan-cong", "2026-07", "thanh-hoa", "[]",
             "File kỳ %s không đúng dạng bảng giá nhân công" % WAGE_MA),
            (WAGE_MA, "nhan-cong", "2026-07", "thanh-hoa", wage_file(maTinh="nghe-an"),
             "File kỳ %s ghi tỉnh khác (nghe-an)" % WAGE_MA),
            (WAGE_MA, "nhan-cong", "2026-07", "thanh-hoa",
             json.dumps({"maTinh": "thanh-hoa", "vung": [{"ma": "II", "gia": {"nhom-1": "0"}}]}),
             "File kỳ %s không có giá nhân công nào dùng được" % WAGE_MA),
            (fuel, "xang-dau", "2026-12-10-1500", "toan-quoc", json.dumps({"dinhDang": "xang-dau/2"}),
             "File kỳ giá xăng dầu không đúng định dạng xang-dau/1"),
            (fuel, "xang-dau", "2026-12-10-1500", "toan-quoc",
             json.dumps({"dinhDang": "xang-dau/1", "vanBan": "1/TCBC",
                         "matHang": [{"ten": "Dầu hỏa", "loai": "dau-hoa", "vung1": "1", "vung2": "2"}]},
                        ensure_ascii=False),
             'Mặt hàng hỏng trong kỳ 1/TCBC: {"ten":"Dầu hỏa","loai":"dau-hoa","vung1":"1","vung2":"2"}'),
        ]
        for ma, loai, ky, ma_tinh, text, message in cases:
            with self.subTest(message=message):
                store = Store(self)
                store.add("ky/x.json", text, ma=ma, loai=loai, ky=ky, ma_tinh=ma_tinh)
                code, out, err = run("doc-ky", ma, "--sha256", store.entries[0]["sha256"], "--kho", store.path)
                self.assertEqual((code, out, err), (1, "", message + "\n"))

    def test_warnings_do_not_stop_a_period(self):
        store = Store(self)
        wage = json.loads(carried_wage_bytes())
        wage["vung"][0]["gia"]["tho-xay"] = "1"
        wage["vung"][1]["gia"]["nhom-2"] = "1.234"
        store.add("ky/x.json", json.dumps(wage, ensure_ascii=False))
        code, out, err = run("doc-ky", WAGE_MA, "--sha256", store.entries[0]["sha256"], "--kho", store.path)
        self.assertEqual(code, 0, err)
        self.assertEqual(json.loads(out)["canhBao"], [
            'Bỏ giá Khu vực 1 (Vùng II), nhóm lạ "tho-xay"',
            'Bỏ giá Khu vực 2 (Vùng III), nhom-2: giá không hợp lệ "1.234"'])

    def test_broken_local_catalogues(self):
        cases = [
            ("{", "File danh sách kỳ giá không đúng định dạng ky-gia/1"),
            (json.dumps({"dinhDang": "ky-gia/2", "ky": []}), "File danh sách kỳ giá không đúng định dạng ky-gia/1"),
            (json.dumps({"dinhDang": "ky-gia/1", "ky": [{"ma": "x", "loai": "may", "tep": "a.json"}]}),
             'Kỳ giá hỏng trong danh sách: {"ma":"x","loai":"may","tep":"a.json"}'),
        ]
        for text, message in cases:
            with self.subTest(message=message):
                store = Store(self)
                store.write_catalogue(text)
                for args in (["ky-gia"], ["doc-ky", WAGE_MA], ["xa", "thanh-hoa"]):
                    code, _, err = run(*args, "--kho", store.path)
                    self.assertEqual((code, err), (1, message + "\n"), args)

    def test_unsafe_names_and_a_link_out_of_the_store(self):
        for tep in ("../x.json", "/x.json", "a//b.json", "con.json", "ky/./x.json", "ky/lpt1.json"):
            with self.subTest(tep=tep):
                store = Store(self)
                store.add(tep.lstrip("/").replace("//", "/").replace("/./", "/").replace("../", "z/"), "{}")
                store.entries[0]["tep"] = tep
                store.write_catalogue()
                code, _, err = run("ky-gia", "--kho", store.path)
                self.assertEqual((code, err), (1, "Tên file kỳ giá không hợp lệ: %s\n" % tep))
        store = Store(self)
        with tempfile.TemporaryDirectory() as outside:
            with open(os.path.join(outside, "x.json"), "wb") as f:
                f.write(carried_wage_bytes())
            os.symlink(outside, os.path.join(store.path, "ky"))
            store.add("ky/x.json", None)
            store.entries[0]["sha256"] = hashlib.sha256(carried_wage_bytes()).hexdigest()
            store.entries[0]["ma"] = "thanh-hoa/nhan-cong/2026-08"
            store.entries[0]["ky"] = "2026-08"
            store.write_catalogue()
            code, out, err = run("doc-ky", "thanh-hoa/nhan-cong/2026-08", "--kho", store.path)
            self.assertEqual((code, out, err), (1, "", "tên file kỳ giá không hợp lệ: ky/x.json\n"))

    def test_a_downloaded_file_that_is_gone(self):
        store = Store(self)
        store.add("ky/x.json", wage_file())
        os.remove(os.path.join(store.path, "ky", "x.json"))
        code, _, err = run("doc-ky", WAGE_MA, "--sha256", store.entries[0]["sha256"], "--kho", store.path)
        self.assertEqual((code, err), (1, "Thiếu file kỳ giá đã tải: ky/x.json\n"))


class Location(unittest.TestCase):
    def test_province_named_in_a_text(self):
        cases = [
            ("Xã Hà Trung, huyện cũ Hà Trung, Thanh Hóa", "thanh-hoa\n"),
            ("Văn phòng ở Hà Nội, công trình ở Thanh Hóa", "thanh-hoa\n"),
            ("Hà Nội, Thanh Hóa và Nghệ An", "\n"),
            ("Không có tỉnh", "\n"),
        ]
        for text, out in cases:
            self.assertEqual(run("tinh-trong", text), (0, out, ""), text)

    def test_communes_of_thanh_hoa_with_their_regions(self):
        code, out, err = run("xa", "thanh-hoa")
        self.assertEqual(code, 0, err)
        communes = json.loads(out)
        with open(os.path.join(CARRIED, "01-thanh-hoa", "dia-gioi.json"), encoding="utf-8") as f:
            listed = json.load(f)["xa"]
        self.assertEqual(len(communes), len(listed))
        region = {(c["loai"], c["ten"]): c["maVung"] for c in communes}
        self.assertEqual(region[("phường", "Hạc Thành")], "II")
        self.assertEqual(region[("xã", "Hoằng Hóa")], "III")
        self.assertEqual(region[("xã", "Mường Lát")], "IV")
        self.assertEqual(run("xa", "ha-noi")[2], "Máy chưa có văn bản giá nhân công của tỉnh Hà Nội\n")
        self.assertEqual(run("xa", "thanh-hoa", "--tim", "xã hoằng hóa")[1], "Xã Hoằng Hóa\tIII\n")
        # The older placement of the tone mark is matched loosely: the commune still comes first.
        self.assertTrue(run("xa", "thanh-hoa", "--tim", "hoằng hoá")[1].startswith("Xã Hoằng Hóa\tIII\n"))
        self.assertEqual(run("xa", "thanh-hoa", "--tim", "zzz")[1],
                         "Không tìm thấy xã, phường này trong danh sách của tỉnh.\n")

    def test_suggestions_of_a_province_without_a_commune_list(self):
        store = Store(self)
        wage = {"maTinh": "nghe-an", "tenTinh": "Nghệ An", "vanBan": "1/SXD", "ngay": "2026-07-01", "vung": [
            {"ma": "II", "ten": "Khu vực 1", "diaBan": "Các phường Vinh Phú, Vinh Hưng và xã Hưng Nguyên",
             "gia": {"nhom-1": "280000"}},
            {"ma": "III", "ten": "Khu vực 2", "diaBan": "Các xã, phường còn lại", "gia": {"nhom-1": "260000"}}]}
        store.add("ky/na.json", json.dumps(wage, ensure_ascii=False), ma="nghe-an/nhan-cong/2026-07",
                  ma_tinh="nghe-an")
        code, out, err = run("xa", "nghe-an", "--kho", store.path)
        self.assertEqual(code, 0, err)
        self.assertEqual([(c["loai"], c["ten"], c["maVung"]) for c in json.loads(out)],
                         [("xã", "Hưng Nguyên", "II"), ("phường", "Vinh Hưng", "II"), ("phường", "Vinh Phú", "II")])
        cases = [
            ("", "Xã Hưng Nguyên\tII\nPhường Vinh Hưng\tII\nPhường Vinh Phú\tII\nXã, phường khác\tIII\n"),
            ("phường vinh phu", "Phường Vinh Phú\tII\n"),
            ("Diễn Châu", "Không có tên trong văn bản → Xã, phường khác\tIII\n"),
        ]
        for typed, out in cases:
            self.assertEqual(run("xa", "nghe-an", "--tim", typed, "--kho", store.path), (0, out, ""), typed)
        self.assertEqual(run("xa", "ha-tay")[2], "Mã tỉnh lạ: ha-tay\n")


if __name__ == "__main__":
    unittest.main()

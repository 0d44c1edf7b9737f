#!/usr/bin/env python3
"""velor doi-gia over the built-in sample: typed price edits and the changed-value reports they
make. The expected entries are worked out from `velor tinh` and `velor vat-tu` run on documents
whose prices were written straight into the JSON, so the reports are checked against the
computation without the marks."""
import decimal
import json
import os
import subprocess
import sys
import tempfile
import unittest

VELOR = sys.argv.pop(1) if len(sys.argv) > 1 else "build/cli/velor"
D = decimal.Decimal


def run(*args):
    done = subprocess.run([VELOR, *args], capture_output=True, text=True, timeout=60)
    return done.returncode, done.stdout, done.stderr


def text(value):
    """The canonical text of a sum, as the marks keep it."""
    return format(value.normalize(), "f") if value != 0 else "0"


class DoiGia(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        code, out, err = run("mau")
        self.assertEqual(code, 0, err)
        self.document = json.loads(out)
        self.file = self.write("mau.dutoan.json", self.document)

    def write(self, name, document):
        path = os.path.join(self.dir.name, name)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(document, f, ensure_ascii=False)
        return path

    def json_of(self, *args):
        code, out, err = run(*args)
        self.assertEqual(code, 0, err)
        return json.loads(out)

    def amounts(self, document):
        """(work item id, task id) -> amount, and work item id -> total, from velor tinh."""
        path = self.write("priced.dutoan.json", document)
        computed = self.json_of("tinh", path)
        tasks, totals = {}, {}
        for item in computed["hangMuc"]:
            totals[item["id"]] = text(sum(D(v) for v in item["tong"].values()))
            for row in item["dong"]:
                if row["loai"] == "congtac":
                    tasks[(item["id"], row["id"])] = text(sum(D(v) for v in row["thanhTien"].values()))
        return tasks, totals

    def test_a_published_price_marks_the_amounts_it_changes(self):
        code = "V02.0004"
        report = self.json_of("doi-gia", self.file, "--sua", f"{code}=125.000")
        # Typed into the materials sheet: that sheet is never marked.
        self.assertNotIn("vat-lieu", report)
        for sheet in ("cong-trinh", "don-gia-chi-tiet", "thdt-hang-muc"):
            self.assertIn(sheet, report)
            self.assertEqual(report[sheet]["lyDo"],
                             [{"nguon": "Vật liệu", "viec": f"giá {code} 120.000 → 125.000"}])

        changed = json.loads(json.dumps(self.document))
        changed["giaThongBao"][code] = "125.000"
        before_tasks, before_totals = self.amounts(self.document)
        after_tasks, after_totals = self.amounts(changed)
        expected = {}
        for key, old in before_tasks.items():
            if after_tasks[key] != old:
                expected[f"cong-trinh|{key[0]}|{key[1]}"] = (old, after_tasks[key])
        for item, old in before_totals.items():
            if after_totals[item] != old:
                expected[f"cong-trinh|{item}|tong"] = (old, after_totals[item])
        self.assertTrue(expected)
        got = {e["khoa"]: (e["cu"], e["moi"]) for e in report["cong-trinh"]["so"]}
        self.assertEqual(got, expected)
        # Several work items: every label names its own.
        names = {item["id"]: item["ten"] for item in self.document["hangMuc"]}
        for entry in report["cong-trinh"]["so"]:
            item = entry["khoa"].split("|")[1]
            self.assertTrue(entry["nhan"].endswith(f" ({names[item]})"), entry["nhan"])

    def test_edits_one_after_another(self):
        code = "V02.0004"
        edits = [f"{code}={price}" for price in ("121000", "122000", "123000", "124000", "125000",
                                                 "126000")]
        args = ["doi-gia", self.file]
        for edit in edits:
            args += ["--sua", edit]
        report = self.json_of(*args)
        reasons = report["cong-trinh"]["lyDo"]
        # Six edits keep the last five reasons, oldest first.
        self.assertEqual([r["viec"] for r in reasons],
                         [f"giá {code} {a} → {b}" for a, b in
                          [("121.000", "122.000"), ("122.000", "123.000"), ("123.000", "124.000"),
                           ("124.000", "125.000"), ("125.000", "126.000")]])
        # The old values are those before the first edit.
        tasks, _ = self.amounts(self.document)
        for entry in report["cong-trinh"]["so"]:
            _, item, key = entry["khoa"].split("|")
            if key != "tong":
                self.assertEqual(entry["cu"], tasks[(item, key)])

        # Back to where it was: nothing is left to mark.
        back = self.json_of("doi-gia", self.file, "--sua", f"{code}=125000", "--sua",
                            f"{code}=120000")
        self.assertEqual(back, {})

    def test_labour_is_typed_in_its_own_sheet(self):
        labour = self.json_of("vat-tu", self.file)["NC"]["muc"][0]["ma"]
        report = self.json_of("doi-gia", self.file, "--sua", f"gia:{labour}=1")
        # A base price under a published one changes nothing; the published one does.
        self.assertEqual(report, {})
        report = self.json_of("doi-gia", self.file, "--sua", f"giaThongBao:{labour}=1")
        self.assertNotIn("nhan-cong", report)
        self.assertEqual(report["cong-trinh"]["lyDo"][0]["nguon"], "Nhân công")

    def test_refusals(self):
        cases = [
            (["doi-gia", self.file], "Cách dùng"),
            (["doi-gia", "--sua", "V02.0004=1"], "Cách dùng"),
            (["doi-gia", self.file, "--sua", "V02.0004"], "Sửa không đọc được"),
            (["doi-gia", self.file, "--sua", "khac:V02.0004=1"], "Sửa không đọc được"),
            (["doi-gia", self.file, "--sua", "KHONG.CO=1"], "Dự toán không dùng vật tư KHONG.CO"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                code, out, err = run(*args)
                self.assertEqual(code, 1)
                self.assertEqual(out, "")
                self.assertIn(message, err)


if __name__ == "__main__":
    unittest.main()

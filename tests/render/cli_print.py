#!/usr/bin/env python3
"""The printing commands of the command-line tool: xuat-pdf, may-in and in.

    cli_print.py VELOR

Exits 77 (skipped) when the tool does not carry the printing commands.
"""

import json
import os
import subprocess
import sys
import tempfile

VELOR = sys.argv[1]
ENV = dict(os.environ, QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen"))
failures = []


def velor(*args):
    done = subprocess.run([VELOR, *args], capture_output=True, text=True, env=ENV, timeout=120)
    return done.returncode, done.stdout, done.stderr


def pdf_pages(path):
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True).stdout
    for line in info.splitlines():
        if line.startswith("Pages:"):
            return int(line.split()[1])
    return -1


def pdf_text(path, page=None):
    pages = ["-f", str(page), "-l", str(page)] if page else []
    return subprocess.run(["pdftotext", "-layout", *pages, path, "-"], capture_output=True,
                          text=True).stdout


def check(name, condition, detail=""):
    if not condition:
        failures.append(f"{name}: {detail}")


code, out, _ = velor("--help")
if "xuat-pdf" not in out:
    print("velor has no printing commands yet: skipped")
    sys.exit(77)

with tempfile.TemporaryDirectory() as folder:
    whole = os.path.join(folder, "mau.pdf")
    code, out, err = velor("xuat-pdf", "-o", whole, "--so-trang", "duoi-giua")
    check("xuat-pdf", code == 0, err)
    pages = pdf_pages(whole)
    check("xuat-pdf pages", pages > 1, pages)
    check("xuat-pdf text", "BẢNG CHI TIẾT KHỐI LƯỢNG CÔNG TÁC XÂY DỰNG" in pdf_text(whole))
    check("xuat-pdf message", out.startswith(f"Đã lưu {pages} trang vào "), out)
    # The set opens with the outer cover, unnumbered: the page after it is page 1.
    check("xuat-pdf cover", "HỒ SƠ DỰ TOÁN" in pdf_text(whole, 1), pdf_text(whole, 1)[:200])
    check("xuat-pdf number", pdf_text(whole, 2).split()[-1:] == ["1"], pdf_text(whole, 2)[-80:])
    check("xuat-pdf number 2", pdf_text(whole, 3).split()[-1:] == ["2"], pdf_text(whole, 3)[-80:])

    part = os.path.join(folder, "phan.pdf")
    code, out, err = velor("xuat-pdf", "-o", part, "--trang", "3", "--so-trang", "tren-giua")
    check("range", code == 0 and pdf_pages(part) == 1, err)
    check("range number on top", pdf_text(part).split()[:1] == ["2"], pdf_text(part)[:80])

    # Sheets are named as the workbook export names them: a sheet id stands for that sheet of every
    # work item, and several keys may follow one --sheet. Each selection prints the pages of the
    # same sheets named one by one.
    code, sample, err = velor("mau")
    check("mau", code == 0, err)
    source = os.path.join(folder, "mau.dutoan.json")
    with open(source, "w", encoding="utf-8") as f:
        f.write(sample)
    items = [item["id"] for item in json.loads(sample)["hangMuc"]]
    check("sample items", len(items) > 1, items)
    selections = [
        ("a sheet id", ["thdt-hang-muc"], [f"thdt-hang-muc:{item}" for item in items]),
        ("keys after one flag", ["tmdt", "chi-phi-tb"], ["tmdt", "chi-phi-tb"]),
        ("an id among keys", [f"cong-trinh:{items[0]}", "thdt-hang-muc"],
         [f"cong-trinh:{items[0]}"] + [f"thdt-hang-muc:{item}" for item in items]),
    ]
    for name, together, one_by_one in selections:
        joined = os.path.join(folder, "cung.pdf")
        code, _, err = velor("xuat-pdf", source, "-o", joined, "--sheet", *together)
        check(name, code == 0, err)
        expected = 0
        for key in one_by_one:
            single = os.path.join(folder, "mot.pdf")
            code, _, err = velor("xuat-pdf", source, "-o", single, "--sheet", key)
            check(f"{name}: {key}", code == 0, err)
            expected += pdf_pages(single)
        check(f"{name} pages", expected > 0 and pdf_pages(joined) == expected,
              f"{pdf_pages(joined)} pages, {expected} one by one")

    cases = [
        (["xuat-pdf", "-o", part, "--trang", "0"], "Dải trang cần in gõ chưa đúng."),
        (["xuat-pdf", "-o", part, "--trang", "1-x"], "Dải trang cần in gõ chưa đúng."),
        (["xuat-pdf", "-o", part, "--sheet", "cong-trinh:khong-co"], "Không có sheet để in"),
        (["xuat-pdf", "-o", part, "--so-trang", "giua"], "Vị trí số trang không có"),
        (["xuat-pdf", "-o", part, "--sheet", "khong-co-sheet"], "Không có sheet để in: khong-co-sheet"),
        (["xuat-pdf"], "Cách dùng: velor xuat-pdf"),
        (["xuat-pdf", "-o", "/khong-co-thu-muc/x.pdf"], "Không ghi được file PDF."),
        (["in", "--may", "Máy không có thật"],
         "Không tìm thấy máy in hoặc máy in đang tắt, mất kết nối."),
        (["in"], "Cách dùng: velor in"),
        (["may-in", "thua"], "Cách dùng: velor may-in"),
    ]
    for args, message in cases:
        code, _, err = velor(*args)
        check(" ".join(args), code == 1 and message in err, f"{code} {err!r}")
    check("refused file kept", not os.path.exists("/khong-co-thu-muc/x.pdf"))

    code, out, err = velor("may-in")
    check("may-in", code == 0, err)
    try:
        printers = json.loads(out)
        check("may-in list", isinstance(printers, list) and
              all(set(p) == {"ten", "macDinh"} for p in printers), out)
    except json.JSONDecodeError as error:
        check("may-in json", False, str(error))

for failure in failures:
    print("FAIL", failure)
sys.exit(1 if failures else 0)

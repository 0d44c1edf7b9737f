#!/usr/bin/env python3
"""Writes the built-in price data: the period catalogue, the province folders, Thanh Hóa's communes
and wage document, the nation-wide fuel, fuel-region and electricity periods, and the store address.

    scripts/make-price-data.py [DATA_FOLDER]

DATA_FOLDER defaults to data/du-lieu of this checkout; the files go to its bang-gia/ folder. The
output is the same bytes on every run. Everything written is sample data (see the `nguon` texts).
"""

import hashlib
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from price_data import SAMPLE_NOTE, thanh_hoa, toan_quoc  # noqa: E402

CAP_NHAT = "2026-12-03T16:00:00+07:00"
STORE_NOTE = ("Địa chỉ kho giá trên mạng do Velor Box phát hành (chứa danh-sach.json, danh-sach.json.sig và "
              "ky/<sha256>.json). Để trống là tắt cập nhật.")


def pretty(value):
    return json.dumps(value, ensure_ascii=False, indent=1) + "\n"


def write(root, name, value):
    path = os.path.join(root, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = pretty(value).encode("utf-8")
    with open(path + ".tam", "wb") as f:
        f.write(data)
    os.replace(path + ".tam", path)
    return data


def entry(ma_tinh, ten_tinh, loai, ky, van_ban, ngay, tep, data, lines):
    return {"ma": "/".join((ma_tinh, loai, ky)), "maTinh": ma_tinh, "tenTinh": ten_tinh, "loai": loai, "ky": ky,
            "vanBan": van_ban, "ngay": ngay, "tep": tep, "sha256": hashlib.sha256(data).hexdigest(),
            "soDong": lines}


def check_names():
    names = thanh_hoa.PHUONG + thanh_hoa.XA
    if len(set(names)) != len(names):
        raise ValueError("a commune or ward is listed twice")
    missing = set(thanh_hoa.XA_VUNG_2_XANG_DAU) - set(thanh_hoa.XA)
    if missing:
        raise ValueError("fuel region 2 names unknown communes: %s" % sorted(missing))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    data_root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "du-lieu")
    root = os.path.join(data_root, "bang-gia")
    check_names()
    periods = []

    folder = thanh_hoa.THU_MUC
    write(root, "danh-muc-tinh.json", {"dinhDang": "tinh/1", "tinh": [
        {"so": folder[:2], "maTinh": thanh_hoa.MA_TINH, "tenTinh": thanh_hoa.TEN_TINH, "thuMuc": folder}]})
    communes = thanh_hoa.communes(SAMPLE_NOTE)
    write(root, folder + "/dia-gioi.json", communes)
    wages = thanh_hoa.wages(SAMPLE_NOTE)
    tep = folder + "/nhan-cong-2026-07.json"
    data = write(root, tep, wages)
    periods.append(entry(thanh_hoa.MA_TINH, thanh_hoa.TEN_TINH, "nhan-cong", "2026-07", thanh_hoa.VAN_BAN_LUONG,
                         thanh_hoa.NGAY_LUONG, tep, data, sum(len(r["gia"]) for r in wages["vung"])))

    for period in toan_quoc.XANG_DAU:
        fuel = toan_quoc.fuel_period(period, SAMPLE_NOTE)
        tep = "toan-quoc/xang-dau-%s.json" % period[0]
        data = write(root, tep, fuel)
        periods.append(entry("toan-quoc", "Toàn quốc", "xang-dau", period[0], fuel["vanBan"], fuel["hieuLuc"], tep,
                             data, len(fuel["matHang"])))

    regions = toan_quoc.fuel_regions(SAMPLE_NOTE, thanh_hoa.XA_VUNG_2_XANG_DAU)
    tep = "toan-quoc/vung-xang-dau-%s.json" % toan_quoc.VUNG_XANG_DAU_KY
    data = write(root, tep, regions)
    periods.append(entry("toan-quoc", "Toàn quốc", "vung-xang-dau", toan_quoc.VUNG_XANG_DAU_KY, regions["vanBan"],
                         regions["hieuLuc"], tep, data, len(regions["tinh"])))

    power = toan_quoc.electricity(SAMPLE_NOTE)
    tep = "toan-quoc/dien-%s.json" % toan_quoc.DIEN_KY
    data = write(root, tep, power)
    periods.append(entry("toan-quoc", "Toàn quốc", "dien", toan_quoc.DIEN_KY, power["vanBan"], power["hieuLuc"], tep,
                         data, 1))

    write(root, "danh-sach.json", {"dinhDang": "ky-gia/1", "capNhat": CAP_NHAT, "ky": periods})
    write(root, "nguon-cap-nhat.json", {"ghiChu": STORE_NOTE, "duongDan": ""})
    print("%d periods, %d communes and wards" % (len(periods), len(communes["xa"])))


if __name__ == "__main__":
    main()

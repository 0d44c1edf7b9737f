#pragma once

// A published material price table of Thanh Hóa for the matching tests: two price areas, stone
// lines for "Đá dăm 1x2", steel priced per tấn for materials in kg, packed lines, a line delivered
// to the foot of the site, and broken lines of every kind the period check drops. Its second
// version re-issues the table with renumbered lines and one new price.

#include <string>

#include "core/document/json.h"
#include "core/prices/kiem_tra_ky.h"
#include "core/prices/ky_gia.h"

namespace velor::vat_lieu_fixture {

inline constexpr const char* kTable = R"json({
  "thongTin": {"maTinh": "thanh-hoa", "tenTinh": "Thanh Hóa", "ky": "2026-07",
               "vanBan": "1234/CB-SXD"},
  "khuVuc": [{"ma": "tp", "ten": "Thành phố Thanh Hóa"}, {"ma": "nc", "ten": "Nga Sơn"}],
  "gia": [
    {"id": 1, "ten": "Đá 1x2", "donVi": "m3", "giaTruocThue": "350000", "khuVuc": "tp"},
    {"id": 2, "ten": "Đá 1x2", "donVi": "m3", "giaTruocThue": "330000", "khuVuc": "nc"},
    {"id": 3, "ten": "Đá 2x4", "donVi": "M³", "giaTruocThue": "300000"},
    {"id": 4, "ten": "Thép tròn D10", "donVi": "tấn", "giaTruocThue": "15000000",
     "noiCungCap": "Thép Hòa Phát"},
    {"id": 5, "ten": "Sơn chống thấm", "quyCach": "Thùng 18 kg", "donVi": "kg",
     "giaTruocThue": "95000"},
    {"id": 6, "ten": "Xi măng PCB 30", "quyCach": "bao 50kg", "donVi": "kg",
     "giaTruocThue": "1450.5"},
    {"id": 7, "ten": "Cát vàng", "donVi": "m3", "giaTruocThue": "420000",
     "loaiGia": "chan-cong-trinh"},
    {"id": 8, "ten": "Gạch chỉ 6,5x10,5x22", "donVi": "viên", "giaTruocThue": "1200"},
    {"ten": "Không có số", "donVi": "m3", "giaTruocThue": "1"},
    {"id": 1, "ten": "Số trùng", "donVi": "m3", "giaTruocThue": "1"},
    {"id": 20, "ten": "", "donVi": "m3", "giaTruocThue": "1"},
    {"id": 21, "ten": "Không đơn vị", "giaTruocThue": "1"},
    {"id": 22, "ten": "Giá hỏng", "donVi": "m3", "giaTruocThue": "1.234"},
    {"id": 23, "ten": "Khu vực lạ", "donVi": "m3", "giaTruocThue": "1", "khuVuc": "xx"}
  ]
})json";

// The second version: lines renumbered, steel dearer.
inline constexpr const char* kTableV2 = R"json({
  "thongTin": {"maTinh": "thanh-hoa", "tenTinh": "Thanh Hóa", "ky": "2026-07",
               "vanBan": "1300/CB-SXD"},
  "khuVuc": [{"ma": "tp", "ten": "Thành phố Thanh Hóa"}, {"ma": "nc", "ten": "Nga Sơn"}],
  "gia": [
    {"id": 101, "ten": "Đá 1x2", "donVi": "m3", "giaTruocThue": "350000", "khuVuc": "tp"},
    {"id": 102, "ten": "Đá 1x2", "donVi": "m3", "giaTruocThue": "330000", "khuVuc": "nc"},
    {"id": 104, "ten": "Thép tròn D10", "donVi": "tấn", "giaTruocThue": "15500000",
     "noiCungCap": "Thép Hòa Phát"}
  ]
})json";

inline KyGia period(std::string sha256, std::int64_t version)
{
    KyGia ky;
    ky.ma = "thanh-hoa/vat-lieu/2026-07";
    ky.maTinh = "thanh-hoa";
    ky.tenTinh = "Thanh Hóa";
    ky.loai = "vat-lieu";
    ky.ky = "2026-07";
    ky.vanBan = version == 1 ? "1234/CB-SXD" : "1300/CB-SXD";
    ky.ngay = "2026-07-15";
    ky.sha256 = std::move(sha256);
    ky.phienBan = version;
    return ky;
}

// The checked content of a table text.
inline DuLieuKy checked(const KyGia& ky, const char* text)
{
    const json::Parsed parsed = json::parse(text);
    return *kiemTraKyVatLieu(ky, *parsed.value);
}

}  // namespace velor::vat_lieu_fixture

#pragma once

#include <string>
#include <string_view>

#include "core/norms/thu_vien.h"
#include "core/number/decimal.h"
#include "core/prices/khop_gia_vl.h"
#include "core/worksheet/tra_ma.h"
#include "tests/support/norms_fixture.h"

namespace velor::transport_fixture {

using test_support::parse;

// The site transport norms the tests work with, at the rates of the carried sample set: the
// first-10-m and further-10-m carry of sand (AM.2101) and bricks (AM.2105), hand loading of sand
// (one code), bricks and precast slabs, crane loading of slabs, the hoist for sand and floor
// tiles, and two tasks that consume sand, one of them lifted by a tower crane.
inline const ThuVien& library()
{
    static const std::string text = R"json({
  "dinhDang": "tra-cuu-dinh-muc/1",
  "bo": "TT38/2026",
  "cot": ["ma", "ten", "donVi", "phuLuc", "chuong", "muc", "trangPdf", "haoPhi[maVatTu,muc,phanTram?]", "ok"],
  "vatTu": {
    "N01": ["NC", "Nhân công nhóm 1", "công"],
    "CAT": ["VL", "Cát vàng", "m³"],
    "VT": ["M", "Vận thăng lồng 3T", "ca"],
    "CTT": ["M", "Cần trục tháp 25T", "ca"],
    "CAU": ["M", "Cần trục ô tô 10T", "ca"],
    "MK": ["M", "Máy khác", "%"]
  },
  "ma": [
    ["AM.21011", "Cát, 10 m khởi điểm", "1 m³", "PL2", "XII", "", 1, [["N01", "0.19"]], 1],
    ["AM.21012", "Cát, 10 m tiếp theo", "1 m³", "PL2", "XII", "", 1, [["N01", "0.059"]], 1],
    ["AM.21051", "Gạch xây, 10 m khởi điểm", "1000 viên", "PL2", "XII", "", 1, [["N01", "0.33"]], 1],
    ["AM.11101", "Bốc xếp cát", "1 m³", "PL2", "XII", "", 1, [["N01", "0.093"]], 1],
    ["AM.11211", "Bốc lên gạch xây", "1000 viên", "PL2", "XII", "", 1, [["N01", "0.18"]], 1],
    ["AM.11212", "Bốc xuống gạch xây", "1000 viên", "PL2", "XII", "", 1, [["N01", "0.144"]], 1],
    ["AM.11601", "Bốc lên cấu kiện", "1 tấn", "PL2", "XII", "", 1, [["N01", "0.38"]], 1],
    ["AM.11602", "Bốc xuống cấu kiện", "1 tấn", "PL2", "XII", "", 1, [["N01", "0.304"]], 1],
    ["AM.12101", "Cẩu lên cấu kiện", "1 cấu kiện", "PL2", "XII", "", 1, [["N01", "0.02"], ["CAU", "0.004"]], 1],
    ["AM.12102", "Cẩu xuống cấu kiện", "1 cấu kiện", "PL2", "XII", "", 1, [["N01", "0.018"], ["CAU", "0.0036"]], 1],
    ["AM.22010", "Vận thăng cát", "1 m³", "PL2", "XII", "", 1, [["N01", "0.16"], ["MK", "2", 1], ["VT", "0.011"]], 1],
    ["AM.22050", "Vận thăng gạch lát", "10 m²", "PL2", "XII", "", 1, [["N01", "0.05"], ["VT", "0.003"]], 1],
    ["AF.11111", "Bê tông lót", "1 m³", "PL2", "V", "", 1, [["CAT", "0.5"], ["N01", "1"]], 1],
    ["AF.61111", "Bê tông cột cao", "1 m³", "PL2", "V", "", 1, [["CAT", "0.4"], ["N01", "2"], ["CTT", "0.05"]], 1]
  ],
  "capPhoi": {}
})json";
    static const ThuVien loaded = test_support::carriedLibrary(text);
    return loaded;
}

inline TraMa lookup()
{
    return TraMa(library());
}

inline Decimal so(std::string_view canonical)
{
    return *Decimal::fromCanonical(canonical);
}

inline VatLieuCanGia vatLieu(std::string_view ma, std::string_view ten, std::string_view donVi)
{
    return {std::string(ma), std::string(ten), std::string(donVi)};
}

}  // namespace velor::transport_fixture

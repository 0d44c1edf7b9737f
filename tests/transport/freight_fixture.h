#pragma once

// A small norms file with truck freight norms and a project of six materials, the fixture the
// freight tests share.

#include <string>

#include "core/document/json.h"
#include "core/norms/thu_vien.h"
#include "core/worksheet/tra_ma.h"
#include "tests/support/norms_fixture.h"

namespace velor::freight_test {

// Trucks: M1 (5 T tipper) and M2 (7 T tipper) for sand, the 7 T without a band-3 norm, a size-3
// band-1 norm without machine line; M3 (5 T flatbed) for bricks, cement and steel, the brick norm
// listing "other machines" before the truck.
inline const std::string& normsText()
{
    static const std::string text = R"json({
  "dinhDang": "tra-cuu-dinh-muc/1",
  "bo": "TT38/2026",
  "cot": ["ma", "ten", "donVi", "phuLuc", "chuong", "muc", "trangPdf", "haoPhi[maVatTu,muc,phanTram?]", "ok"],
  "vatTu": {
    "XM": ["VL", "Xi măng PCB30", "kg"],
    "CAT": ["VL", "Cát vàng", "m³"],
    "GACH": ["VL", "Gạch xây không nung 6x10,5x22", "viên"],
    "THEP": ["VL", "Thép tròn D10", "tấn"],
    "SON": ["VL", "Sơn chống gỉ", "kg"],
    "DAT": ["VL", "Đất đắp", "m³"],
    "NC1": ["NC", "Nhân công 3,5/7", "công"],
    "M1": ["M", "Ô tô tự đổ 5 T", "ca"],
    "M2": ["M", "Ô tô tự đổ 7 T", "ca"],
    "M3": ["M", "Ô tô vận tải thùng 5 T", "ca"],
    "MK": ["M", "Máy khác", "%"]
  },
  "ma": [
    ["AB.1", "Xây tường", "1 m³", "PL2", "CHƯƠNG V", "", 1, [["XM", "300"], ["CAT", "0.5"], ["GACH", "550"], ["THEP", "0.01"], ["SON", "0.1"], ["DAT", "1"], ["NC1", "2"]], 1],
    ["AM.23111", "Vận chuyển cát 5 T, ≤ 1 km", "10m³/1km", "PL2", "CHƯƠNG XII", "", 2, [["M1", "0.052"]], 1],
    ["AM.23112", "Vận chuyển cát 5 T, ≤ 10 km", "10m³/1km", "PL2", "CHƯƠNG XII", "", 2, [["M1", "0.0187"]], 1],
    ["AM.23113", "Vận chuyển cát 5 T, ≤ 60 km", "10m³/1km", "PL2", "CHƯƠNG XII", "", 2, [["M1", "0.0114"]], 1],
    ["AM.23121", "Vận chuyển cát 7 T, ≤ 1 km", "10m³/1km", "PL2", "CHƯƠNG XII", "", 2, [["M2", "0.0395"]], 1],
    ["AM.23122", "Vận chuyển cát 7 T, ≤ 10 km", "10m³/1km", "PL2", "CHƯƠNG XII", "", 2, [["M2", "0.0142"]], 1],
    ["AM.23131", "Vận chuyển cát 10 T, ≤ 1 km", "10m³/1km", "PL2", "CHƯƠNG XII", "", 2, [["NC1", "1"]], 1],
    ["AM.24111", "Vận chuyển gạch 5 T, ≤ 1 km", "10tấn/1km", "PL2", "CHƯƠNG XII", "", 3, [["MK", "2", 1], ["M3", "0.05"]], 1],
    ["AM.24112", "Vận chuyển gạch 5 T, ≤ 10 km", "10tấn/1km", "PL2", "CHƯƠNG XII", "", 3, [["M3", "0.02"]], 1],
    ["AM.24113", "Vận chuyển gạch 5 T, ≤ 60 km", "10tấn/1km", "PL2", "CHƯƠNG XII", "", 3, [["M3", "0.01"]], 1],
    ["AM.24411", "Vận chuyển xi măng 5 T, ≤ 1 km", "10tấn/1km", "PL2", "CHƯƠNG XII", "", 4, [["M3", "0.043"]], 1],
    ["AM.24412", "Vận chuyển xi măng 5 T, ≤ 10 km", "10tấn/1km", "PL2", "CHƯƠNG XII", "", 4, [["M3", "0.0155"]], 1],
    ["AM.24413", "Vận chuyển xi măng 5 T, ≤ 60 km", "10tấn/1km", "PL2", "CHƯƠNG XII", "", 4, [["M3", "0.0095"]], 1],
    ["AM.24511", "Vận chuyển thép 5 T, ≤ 1 km", "10tấn/1km", "PL2", "CHƯƠNG XII", "", 5, [["M3", "0.05"]], 1],
    ["AM.24512", "Vận chuyển thép 5 T, ≤ 10 km", "10tấn/1km", "PL2", "CHƯƠNG XII", "", 5, [["M3", "0.02"]], 1],
    ["AM.24513", "Vận chuyển thép 5 T, ≤ 60 km", "10tấn/1km", "PL2", "CHƯƠNG XII", "", 5, [["M3", "0.01"]], 1]
  ],
  "capPhoi": {}
})json";
    return text;
}

inline TraMa lookup()
{
    static const ThuVien library = test_support::carriedLibrary(normsText());
    return TraMa(library);
}

// Sand and bricks from one quarry 12 km away on an L3 road; cement from a works 5 km on L5 then
// 70 km on L2; steel 3 km on L4 without source; earth not trucked; paint without group. The 5 T
// tipper costs 2.000.000 a shift, the flatbed 1.500.000.
inline std::string projectFields()
{
    return R"("gia": {"M1": "2.000.000", "M3": "1.500.000"},
  "cuocOto": {
    "dong": {
      "CAT": {"nguon": "Mỏ cát Hàm Rồng"},
      "GACH": {"nguon": "Mỏ cát Hàm Rồng", "quyDoi": "0,00023 10tấn/viên"},
      "XM": {"nguon": "Nhà máy Bỉm Sơn"},
      "DAT": {"nhom": "khong"}
    },
    "tuyen": {
      "nguon:Mỏ cát Hàm Rồng": [{"ten": "QL1", "dai": "12", "loai": "3", "uocTinh": false}],
      "nguon:Nhà máy Bỉm Sơn": [{"ten": "Đường vào nhà máy", "dai": "5", "loai": "5", "uocTinh": false},
                                {"ten": "QL1A", "dai": "70", "loai": "2", "uocTinh": true}],
      "vl:THEP": [{"ten": "", "dai": "3", "loai": "4", "uocTinh": false}]
    }
  })";
}

inline json::Value project(const std::string& fields = projectFields())
{
    return test_support::document(
        R"([{"id": "t1", "loai": "congtac", "ten": "Xây tường", "ma": "AB.1", "klNhap": "10"}])",
        fields);
}

}  // namespace velor::freight_test

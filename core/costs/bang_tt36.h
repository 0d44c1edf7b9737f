#pragma once

// The rate tables of the cost-rate regulation (Thông tư 36/2026/TT-BXD, Phụ lục III): general cost
// by kind of works and scale, the two flat rates, and the site camp by route type and scale.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/number/decimal.h"

namespace velor {

// One kind of works: its key and the name the selector shows.
struct LoaiCongTrinh {
    std::string_view khoa;
    std::string_view ten;
};

// The nine kinds, in the selector's order.
std::span<const LoaiCongTrinh> loaiCongTrinh();

struct DongBangTyLe {
    std::string_view khoa;
    std::span<const std::string_view> giaTri;  // one per threshold, then one above the last
};

struct BangTyLe {
    std::string_view so;                       // "3.3", "3.5", "3.6", "3.7"
    std::span<const std::string_view> nguong;  // scales in billions of đồng; empty: a flat rate
    std::span<const DongBangTyLe> dong;
};

const BangTyLe& bang33();  // general cost C
const BangTyLe& bang35();  // work whose quantity the design does not give, TT
const BangTyLe& bang36();  // pre-calculated taxable income, TL
const BangTyLe& bang37();  // site camp LT, rows "theo-tuyen" and "con-lai"

struct GiaTriBang {
    std::string giaTri;  // the percent text; empty when `loi` is set
    std::string loi;     // "Bảng 3.3 không có dòng \"...\"" for a missing row
};

// The value of a row at a scale: the first column whose threshold is >= the scale, the last
// column above every threshold; no interpolation. Without a scale, or in a flat table, the first.
GiaTriBang traBang(const BangTyLe& bang, std::string_view khoa,
                   const std::optional<Decimal>& quyMo);

}  // namespace velor

#pragma once

// The units of the transport norms and how many norm units one unit of a material makes.

#include <optional>
#include <string>
#include <string_view>

#include "core/document/json_value.h"
#include "core/number/decimal.h"

namespace velor {

enum class DonViDinhMuc { M3, NghinVien, Tan, TramCay, CauKien, MuoiM2, TramM2 };

// The unit as the sheets show it: "m³", "1000 viên", "tấn", "100 cây", "cấu kiện", "10m²",
// "100m²".
std::string_view nhanDonVi(DonViDinhMuc donVi);

// The weight of one unit in tons that the unit itself says: kg 0,001, tạ 0,1, tấn or t 1.
std::optional<Decimal> trongLuongTheoDonVi(std::string_view donVi);

// Norm units per material unit for carrying and handling: m³ from "m3"/"m³"; 1000 viên from
// "viên" (0,001) or a thousand bricks written out; 100 cây from "cây" (0,01) or "100 cây"; tấn
// from the weight per unit (`trongLuong`, else the unit) when not zero; cấu kiện from a piece
// unit ("cái", "tấm", …).
std::optional<Decimal> quyDoiTheoDonVi(DonViDinhMuc dinhMuc, std::string_view donVi,
                                       const std::optional<Decimal>& trongLuong = std::nullopt);

// Norm units per material unit for the hoist: m³ from "m3"/"m³", tấn from the unit's weight,
// 10 m² and 100 m² from "m2"/"m²" (0,1 and 0,01).
std::optional<Decimal> quyDoiVanThang(DonViDinhMuc dinhMuc, std::string_view donVi);

// A typed conversion: the first word of the text as a number; none for an absent, blank or
// unreadable text, or zero.
std::optional<Decimal> quyDoiDaGo(const json::Value& text);

// A typed number of a record (a wage, a price, a weight): none when absent or unreadable.
std::optional<Decimal> soDaGo(const json::Value& text);

}  // namespace velor

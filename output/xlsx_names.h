#pragma once

// Workbook sheet names: cleaned of the characters spreadsheets refuse, at most 31 characters,
// unique without regard to letter case.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velor::xlsx {

inline constexpr int kDaiTenSheet = 31;

// The name of a sheet id in the workbook ("cong-trinh" -> "Công trình"); the id itself when the
// id is not one of the catalogue's.
std::string tenTheoId(std::string_view sheetId);

// Cleaned and shortened to `limit` characters; "Sheet" when nothing is left.
std::string lamSachTen(std::string_view name, int limit = kDaiTenSheet);

// The cleaned names, a repeated one (lower case by the Vietnamese rules) numbered " (2)", " (3)"...
std::vector<std::string> tenKhongTrung(std::span<const std::string> names);

// Lower case by the Vietnamese rules.
std::string chuThuong(std::string_view text);

}  // namespace velor::xlsx

#pragma once

// The text form spreadsheets exchange cells in: rows on lines, cells separated by tabs.

#include <string>
#include <string_view>
#include <vector>

namespace velor::ui {

// Rows joined by line feeds, cells by tabs; tabs and line breaks inside a cell become spaces.
std::string ghepBangChu(const std::vector<std::vector<std::string>>& cells);

// The pasted text split into rows of trimmed values: CRLF and CR read as line feeds, a final
// empty line dropped, a value wholly in double quotes loses them.
std::vector<std::vector<std::string>> tachBangChu(std::string_view text);

// Line ends normalised and a final line feed ignored, for comparing with the last copy.
std::string chuanHoaDong(std::string_view text);

}  // namespace velor::ui

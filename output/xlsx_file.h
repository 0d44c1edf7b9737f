#pragma once

// Writing the workbook file so that a reader sees either the old or the new content.

#include <string>
#include <string_view>

namespace velor::xlsx {

inline constexpr std::string_view kSaiDuoi = "Tên file phải có đuôi .xlsx";

// The scratch file beside the target: its extension replaced by "xlsx.tam".
std::string tepTam(std::string_view path);

// Writes the bytes to the scratch file and renames it over the target. The empty text on
// success, else the message: the wrong extension, or the system's error text, after which the
// target is untouched and the scratch file gone.
std::string ghiExcel(std::string_view path, std::string_view bytes);

}  // namespace velor::xlsx

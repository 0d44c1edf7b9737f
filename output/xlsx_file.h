#pragma once

// Writing the workbook file so that a reader sees either the old or the new content.

#include <span>
#include <string>
#include <string_view>

#include "output/xlsx_export.h"

namespace velor::xlsx {

inline constexpr std::string_view kSaiDuoi = "Tên file phải có đuôi .xlsx";

// Whether the path names a workbook: its extension is ".xlsx", in any case. The host's write of
// a workbook and the writer here refuse every other name with kSaiDuoi.
bool laTepXlsx(std::string_view path);

// The scratch file beside the target: its extension replaced by "xlsx.tam".
std::string tepTam(std::string_view path);

// Writes the bytes to the scratch file and renames it over the target. The empty text on
// success, else the message: the wrong extension, or the system's error text, after which the
// target is untouched and the scratch file gone.
std::string ghiExcel(std::string_view path, std::string_view bytes);

struct KetQuaGhiTep {
    std::string loi;      // empty on success, else the message as for the bytes above
    bool daDung = false;  // stopped when asked; the target is untouched, the scratch file gone
    std::vector<std::string> tenSheet;
    ThongKe thongKe;
};

// Streams the workbook of the sheets into the scratch file as it is made, then renames it over
// the target; a failure or a stop leaves the target as it was.
KetQuaGhiTep ghiExcel(std::string_view path, std::span<const SheetXuat> sheets, CachXuat cach,
                      const TheoDoiXuat& theoDoi = {});

}  // namespace velor::xlsx

#pragma once

// An export sheet record from a sheet prepared for printing.

#include <string>
#include <string_view>

#include "core/document/json_value.h"
#include "output/xlsx_export.h"
#include "sheets/prepared_sheet.h"

namespace velor::xlsx {

// The shown page with the laid-out column widths and row heights, the base page, the format
// overrides, the sheet's signature layout and the document's margins. `name` is the workbook
// name before cleaning.
SheetXuat sheetXuat(const sheets::SheetDaDung& sheet, const json::Value& duAn,
                    std::string_view sheetKey, std::string_view workItemId, std::string name);

// "<sheet name> - <work item name>" when the project has more than one work item; a project-wide
// sheet (null `hangMuc`) keeps its name.
std::string tenSheetHangMuc(std::string_view sheetId, const json::Value& duAn,
                            const json::Value& hangMuc);

}  // namespace velor::xlsx

#pragma once

// The drawing part of a sheet: the cover's frame picture and the signature blocks as text boxes.

#include <optional>
#include <string>
#include <vector>

#include "output/xlsx_export.h"

namespace velor::xlsx {

// The index of the signature row when the sheet's signature layout has blocks.
std::optional<std::size_t> dongKy(const SheetXuat& sheet, std::size_t exportedRows);

bool coDrawing(const SheetXuat& sheet, std::size_t exportedRows);

// `heights`: the exported row heights, extra rows included; `frame`: the picture is embedded.
std::string drawingXml(const SheetXuat& sheet, const std::vector<int>& heights,
                       std::size_t exportedRows);

}  // namespace velor::xlsx

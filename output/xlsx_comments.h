#pragma once

// Cell comments of a worksheet: the comments part that holds their texts and the legacy drawing
// of their boxes, which Excel needs to show them and LibreOffice reads too.

#include <cstddef>
#include <string>
#include <vector>

#include "sheets/page.h"

namespace velor::xlsx {

struct GhiChuO {
    std::size_t dong = 0;  // 0-based
    std::size_t cot = 0;
    std::string chu;
};

// The comments of the first `rows` rows of the page: the reason of every cell that holds a value
// where a formula would be expected, in reading order.
std::vector<GhiChuO> ghiChuCuaTrang(const sheets::Trang& page, std::size_t rows);

// xl/commentsN.xml.
std::string commentsXml(const std::vector<GhiChuO>& notes);
// xl/drawings/vmlDrawingN.vml of the sheet numbered `sheet` (from 1): hidden note boxes beside
// their cells, shape ids apart from every other sheet's.
std::string vmlGhiChuXml(const std::vector<GhiChuO>& notes, std::size_t sheet);

}  // namespace velor::xlsx

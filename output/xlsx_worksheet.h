#pragma once

// The worksheet part of one sheet around its cells: view, columns, page set-up.

#include <optional>
#include <string>
#include <vector>

#include "output/xlsx_cells.h"
#include "output/xlsx_comments.h"
#include "output/xlsx_export.h"
#include "output/xlsx_layout.h"

namespace velor::xlsx {

struct BoCucSheet {
    std::vector<int> cao;        // exported row heights, extra rows included
    std::optional<DauBang> dau;  // the table header
    bool coDrawing = false;
    std::vector<GhiChuO> ghiChu;  // cell comments
};

// The relationship ids of a worksheet's parts: its drawing, the legacy drawing of its comments
// and the comments.
inline constexpr const char* kRelDrawing = "rId1";
inline constexpr const char* kRelVml = "rId2";
inline constexpr const char* kRelComments = "rId3";

// The worksheet part is the head, the <sheetData> element (vietO), then the tail.
std::string worksheetDau(const SheetXuat& sheet, const BoCucSheet& layout);
std::string worksheetCuoi(const SheetXuat& sheet, const BoCucSheet& layout,
                          const std::string& mergeCells);

// The frozen rows: those down to the end of the header, within the exported rows.
std::size_t soDongCoDinh(const BoCucSheet& layout);

}  // namespace velor::xlsx

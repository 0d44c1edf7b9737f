#pragma once

// Table headers of two rows for sheets whose columns have grouped headings.

#include <span>
#include <string>
#include <vector>

#include "sheets/builder.h"

namespace velor::sheets {

// One column's heading: the group heading and, for a column of a group, its own sub heading.
struct CotDau {
    std::string nhom;
    std::string phu;  // empty for a column without sub heading
};

// Two table rows: a column without sub heading holds its group heading over both rows; the first
// column of a run of adjacent columns with the same group heading (and sub headings) holds it over
// the run, and each of them its sub heading below. Cells are bold, centred and wrap unless
// `style` says otherwise.
void dauBangHaiDong(SheetBuilder& builder, std::span<const CotDau> columns,
                    const DinhDang& style = {});

}  // namespace velor::sheets

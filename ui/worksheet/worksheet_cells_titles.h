#pragma once

// The cells of the rows the worksheet grid builds itself: the four title texts with their free
// texts, the two rows of column names, and the total row; and the column facts they share with
// the work item rows.

#include <string_view>
#include <vector>

#include "ui/worksheet/worksheet_cells.h"

namespace velor::ui {

// The cost group (0 VL, 1 NC, 2 M) of "dgVL", "ttNC", "hsM"... for that prefix, or -1.
int nhomCot(std::string_view cot, std::string_view prefix);
// A number column, right-aligned.
bool cotSo(std::string_view cot);

std::vector<OLuoi> oDongTieuDe(const NguonLuoi& nguon, const DongLuoi& dong);
// The upper (spanning a group's columns) or the lower row of column names.
std::vector<OLuoi> oTenCot(const NguonLuoi& nguon, bool upper);
std::vector<OLuoi> oDongTong(const NguonLuoi& nguon);

}  // namespace velor::ui

#pragma once

// Inserting and deleting rows of a sheet that allows it: the row order in `dongTrang`, and every
// other overlay of the sheet keyed by a row moved along so that it stays on its row.

#include <cstddef>
#include <string_view>

#include "core/document/json_value.h"

namespace velor::ui {

// A blank row inserted before shown row `row` (zero-based); `builtRows` is the number of rows the
// sheet's build function gave.
json::Value chenDongTrong(const json::Value& duAn, std::string_view sheetKey, std::size_t builtRows,
                          std::size_t row);

// Shown row `row` deleted; the hand edits on it are dropped.
json::Value xoaDongTrang(const json::Value& duAn, std::string_view sheetKey, std::size_t builtRows,
                         std::size_t row);

}  // namespace velor::ui

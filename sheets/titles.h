#pragma once

// The title rows every sheet writes the same way.

#include <string_view>

#include "core/document/json_value.h"
#include "sheets/builder.h"

namespace velor::sheets {

// One row of height 30: the title across all columns, bold, centred, size 16.
void dongTieuDe(SheetBuilder& builder, std::string_view title);

// One row "<label>: <value>" across all columns, bold, centred, wrapping, locked when asked.
// "Công trình" and "Hạng mục" rows carry the link formula to the worksheet's name cells.
void dongNhan(SheetBuilder& builder, std::string_view label, std::string_view value,
              bool locked = true);

// One row: the text across all columns, italic, centred, wrapping (the regulation a sheet follows).
void dongCanCu(SheetBuilder& builder, std::string_view text);

// One row: "<label>:" bold in the column, the value bold, wrapping and locked from the next column
// through the last.
void dongNhanGiaTri(SheetBuilder& builder, int column, std::string_view label,
                    std::string_view value);

// The letterhead of covers and formal sheets from the project information `thongTin`: the
// consultant on the left (columns 0-3), the national motto on the right (columns 4-7), paired row
// by row. Returns the number of rows written.
int dauHoSo(SheetBuilder& builder, const json::Value& thongTin);

// Upper case by the Vietnamese rules ("đơn vị" -> "ĐƠN VỊ").
std::string vietHoa(std::string_view text);

}  // namespace velor::sheets

#pragma once

// Signature templates and inserting them into a sheet's layout: the block factory, the
// templates every user is offered, and the insertion below what the sheet already has.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"

namespace velor::sheets {

// A block at x 0, width 1, y 0, signing room 78 with that title and name; the date flag and
// text only when given.
json::Value khoiKy(std::string_view chucDanh, bool ngay = false, std::string_view ten = {},
                   std::string_view chuNgay = {});

struct MauKy {
    std::string ten;
    json::Array khoi;  // blocks without ids
};

// "Mẫu có sẵn": the blocks spread evenly across the table, their title lines aligned.
const std::vector<MauKy>& mauCoSan();

// Saved templates from their stored list [{ten, khoi}] (entries of the older {ten, hang} form are
// converted over `columnWidths`); unreadable entries are left out.
std::vector<MauKy> mauDaLuu(const json::Value& stored, const std::vector<int>& columnWidths);

// The layout (block form) with the template's blocks added under fresh ids, moved down so that
// their top lies one line below the layout's bottom (unchanged when the layout has no blocks).
json::Value chenMauKy(const json::Value& layout, const json::Array& blocks,
                      const std::function<std::string()>& newId);

// A random block id: 8 base-36 characters from the given source of random numbers.
std::string maKhoiMoi(const std::function<unsigned()>& random);

// duAn.chuKy[sheetKey] set to the layout (an empty layout is kept: it wins over the default).
json::Value ghiBoCucKy(const json::Value& duAn, std::string_view sheetKey,
                       const json::Value& layout);

}  // namespace velor::sheets

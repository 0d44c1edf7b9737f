#pragma once

// "tmdt": the investment total as a printable table with link formulas: construction by work
// item, equipment, project management, the chosen consultancy, other costs and contingencies,
// their totals, the rounded total and its words.

#include <string>
#include <string_view>

#include "core/costs/tong_muc.h"
#include "core/document/json_value.h"
#include "core/worksheet/tra_ma.h"
#include "sheets/page.h"

namespace velor::sheets {

inline constexpr std::string_view kSheetTmdt = "tmdt";
inline constexpr std::string_view kTieuDeTmdt = "BẢNG TỔNG HỢP TỔNG MỨC ĐẦU TƯ XÂY DỰNG";

// What the note of a workbook cell says where a fee on the total investment is written as its
// value: a formula there would refer to the total it is part of.
inline constexpr std::string_view kLyDoGiaTri =
    "Phí tính trên tổng mức đầu tư: tính lặp đến khi tổng không đổi, ghi giá trị vì công thức sẽ "
    "tham chiếu vòng";

// The row key of a line in its cell keys ("tm." + key + ".sau"): "hm:" + item id, "chinh",
// "nhaTam", the cost code, else the symbol.
std::string khoaDongTmdt(const DongTongMuc& line);

// The page of a computed total.
Trang trangTmdt(const json::Value& duAn, const KetQuaTongMuc& tongMuc);
// The page of the document's total.
Trang dungTrangTmdt(const json::Value& duAn, const TraMa& traMa);

}  // namespace velor::sheets

#pragma once

// "dp-truot-gia": the price-escalation contingency: the inputs (cost base, base years, schedule,
// forecast change of the index), the base years' indices and their average chain index, the
// schedule with the spread of the cost and the escalation per year, the contingency and its
// checks.

#include <string_view>

#include "core/costs/truot_gia.h"
#include "core/document/json_value.h"
#include "core/number/decimal.h"
#include "core/worksheet/tra_ma.h"
#include "sheets/page.h"

namespace velor::sheets {

inline constexpr std::string_view kSheetDpTruotGia = "dp-truot-gia";
inline constexpr std::string_view kTieuDeDpTruotGia = "BẢNG TÍNH CHI PHÍ DỰ PHÒNG TRƯỢT GIÁ";

// The passed check, shown when there is no warning and the schedule has years.
inline constexpr std::string_view kKiemTraDat = "Kiểm tra: đủ 3 năm liên hoàn, tổng phân bổ 100%";

// The page from the project's `truotGia` record and its escalation result.
Trang trangDuPhongTruotGia(const json::Value& duAn, const KetQuaTruotGia& ketQua);

// The page computed on the project's contingency base.
Trang dungTrangDuPhongTruotGia(const json::Value& duAn, const TraMa& traMa);

// What the sheet's option bar says: where its result goes, or that the investment total uses a
// typed contingency instead.
std::string_view ghiChuDuPhongTruotGia(const json::Value& duAn);

}  // namespace velor::sheets

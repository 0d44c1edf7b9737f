#pragma once

// "chi-phi-tb": the equipment cost of the project in its nine cost items, the first two with
// their detail lines; its after-tax total is the equipment cost Gtb of the investment total.

#include <string_view>

#include "core/costs/thiet_bi.h"
#include "core/document/json_value.h"
#include "sheets/page.h"

namespace velor::sheets {

inline constexpr std::string_view kSheetChiPhiTb = "chi-phi-tb";
inline constexpr std::string_view kTieuDeChiPhiTb = "BẢNG TỔNG HỢP CHI PHÍ THIẾT BỊ";
inline constexpr std::string_view kGhiChuChiPhiTb =
    "Tổng sau thuế là chi phí thiết bị Gtb của Tổng mức đầu tư";

// The page from the project and its equipment summary.
Trang trangChiPhiThietBi(const json::Value& duAn, const TongHopThietBi& tongHop);

// The page of the project's own equipment record.
Trang dungTrangChiPhiThietBi(const json::Value& duAn);

}  // namespace velor::sheets

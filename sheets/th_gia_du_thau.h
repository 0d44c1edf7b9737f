#pragma once

// "th-gia-du-thau": the project's bid summary, one line per work item with the total of its bid
// price sheet, the sum rounded to thousands and in words.

#include <string_view>

#include "core/costs/gia_du_thau.h"
#include "core/document/json_value.h"
#include "core/worksheet/tra_ma.h"
#include "sheets/page.h"

namespace velor::sheets {

inline constexpr std::string_view kSheetThGiaDuThau = "th-gia-du-thau";
inline constexpr std::string_view kTieuDeThGiaDuThau = "BẢNG TỔNG HỢP GIÁ DỰ THẦU";
inline constexpr std::string_view kGhiChuThGiaDuThau =
    "Thành tiền từng hạng mục lấy tổng cộng của Bảng giá dự thầu hạng mục đó";

Trang trangThGiaDuThau(const json::Value& duAn, const TongHopGiaDuThau& tongHop);
Trang dungTrangThGiaDuThau(const json::Value& duAn, const TraMa& traMa);

}  // namespace velor::sheets

#pragma once

// "hang-muc-chung": the general items of the project, per work item, as rates of each item's
// pre-tax construction cost. Nothing on it is typed: the rates are the estimate's own.

#include <string_view>

#include "core/costs/hang_muc_chung.h"
#include "core/document/json_value.h"
#include "core/worksheet/tra_ma.h"
#include "sheets/page.h"

namespace velor::sheets {

inline constexpr std::string_view kSheetHangMucChung = "hang-muc-chung";
inline constexpr std::string_view kTieuDeHangMucChung =
    "BẢNG TỔNG HỢP DỰ TOÁN CHI PHÍ HẠNG MỤC CHUNG";
inline constexpr std::string_view kGhiChuHangMucChung =
    "Giá trị = G (chi phí xây dựng trước thuế) của từng hạng mục × tỷ lệ nhà tạm, tỷ lệ công tác "
    "không xác định được khối lượng của dự toán";

Trang trangHangMucChung(const json::Value& duAn, const TongHopHangMucChung& tongHop);

Trang dungTrangHangMucChung(const json::Value& duAn, const TraMa& traMa);

}  // namespace velor::sheets

#pragma once

// "goi-thau-xd" and "goi-thau-tb": the estimates of the construction package and of the supply
// package, their lines linked to the item summaries or to the equipment sheet, the package
// contingencies with their typeable rate and escalation value.

#include <string_view>

#include "core/costs/goi_thau.h"
#include "core/document/json_value.h"
#include "core/worksheet/tra_ma.h"
#include "sheets/page.h"

namespace velor::sheets {

inline constexpr std::string_view kSheetGoiThauXD = "goi-thau-xd";
inline constexpr std::string_view kSheetGoiThauTB = "goi-thau-tb";
inline constexpr std::string_view kTieuDeGoiThauXD =
    "BẢNG TỔNG HỢP DỰ TOÁN GÓI THẦU THI CÔNG XÂY DỰNG";
inline constexpr std::string_view kTieuDeGoiThauTB =
    "BẢNG TỔNG HỢP DỰ TOÁN GÓI THẦU MUA SẮM VẬT TƯ, THIẾT BỊ LẮP ĐẶT VÀO CÔNG TRÌNH";
inline constexpr std::string_view kGhiChuGoiThauXD =
    "Số lấy từ bảng Tổng hợp dự toán của từng hạng mục; dự phòng khối lượng = tổng sau thuế × tỷ "
    "lệ, dự phòng trượt giá gõ tay";
inline constexpr std::string_view kGhiChuGoiThauTB =
    "Số lấy từ bảng Tổng hợp chi phí thiết bị; dự phòng khối lượng = tổng sau thuế × tỷ lệ, dự "
    "phòng trượt giá gõ tay";

// The page of a package, `goi` "xd" or "tb".
Trang trangGoiThau(const json::Value& duAn, const GoiThau& goiThau, std::string_view goi);
Trang dungTrangGoiThauXD(const json::Value& duAn, const TraMa& traMa);
Trang dungTrangGoiThauTB(const json::Value& duAn);

}  // namespace velor::sheets

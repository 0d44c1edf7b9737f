#pragma once

// "du-thau": the bid prices of a work item, every task with its quantity from the worksheet, its
// all-in unit price from the unit price analysis and its amount, the total rounded to thousands
// and in words, signed by the bidder.

#include <string>
#include <string_view>

#include "core/costs/gia_du_thau.h"
#include "core/document/json_value.h"
#include "core/worksheet/tra_ma.h"
#include "sheets/page.h"

namespace velor::sheets {

inline constexpr std::string_view kSheetDuThau = "du-thau";
inline constexpr std::string_view kTieuDeDuThau = "BẢNG GIÁ DỰ THẦU";
inline constexpr std::string_view kKyNhaThau = "ĐẠI DIỆN HỢP PHÁP CỦA NHÀ THẦU";
// The view setting of the option bar that shows the measurement lines (on screen only).
inline constexpr std::string_view kXemDienGiai = "dienGiai";
inline constexpr std::string_view kNhanDienGiai = " Có diễn giải khối lượng";
inline constexpr std::string_view kMauCoBan = "Mẫu cơ bản";
inline constexpr std::string_view kNhanChenhDuToan = "Dự toán − dự thầu: ";

// The page of work item `hangMuc` from its bid lines; the measurement lines only when asked (the
// screen's "Có diễn giải khối lượng").
Trang trangDuThau(const json::Value& duAn, const json::Value& hangMuc, const GiaDuThau& giaDuThau,
                  bool dienGiai);
Trang dungTrangDuThau(const json::Value& duAn, const json::Value& hangMuc, const TraMa& traMa,
                      bool dienGiai);

// What the option bar shows after its settings: "Dự toán − dự thầu: " and the difference in
// Vietnamese form ("0" when there is none).
std::string chenhDuToanThanh(const GiaDuThau& giaDuThau);

}  // namespace velor::sheets

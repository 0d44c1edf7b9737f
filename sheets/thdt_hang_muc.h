#pragma once

// "thdt-hang-muc": the estimate summary of a work item, its direct cost sums carried through the
// regulated cost build-up to the total, rounded to thousands and written in words.

#include <memory>
#include <string_view>

#include "core/costs/tong_hop_hang_muc.h"
#include "core/document/json_value.h"
#include "core/worksheet/ket_qua.h"
#include "core/worksheet/tra_ma.h"
#include "sheets/page.h"

namespace velor::sheets {

inline constexpr std::string_view kSheetThdtHangMuc = "thdt-hang-muc";
inline constexpr std::string_view kTieuDeThdtHangMuc = "BẢNG TỔNG HỢP DỰ TOÁN HẠNG MỤC";

// The page of work item `hangMuc` (an element of the document's `hangMuc`) from its summary.
Trang trangThdtHangMuc(const json::Value& duAn, const json::Value& hangMuc,
                       const TongHopHangMuc& tongHop);

// The same from the item's computed result (the lookup is not needed for the summary).
Trang dungTrangThdtHangMuc(const json::Value& duAn, const json::Value& hangMuc,
                           const std::shared_ptr<const KetQuaHangMuc>& ketQua);

}  // namespace velor::sheets

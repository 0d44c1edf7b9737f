#pragma once

// "phu-luc-vua": every mortar (a resource with a mix design) used in a work item, its total
// consumption summed from the consumption sheet, its components, their quantities, prices and
// amounts.

#include <memory>
#include <string_view>

#include "core/costs/phu_luc_vua.h"
#include "core/document/json_value.h"
#include "core/worksheet/ket_qua.h"
#include "core/worksheet/tra_ma.h"
#include "sheets/page.h"

namespace velor::sheets {

inline constexpr std::string_view kSheetPhuLucVua = "phu-luc-vua";
inline constexpr std::string_view kTieuDePhuLucVua = "BẢNG TỔNG HỢP PHỤ LỤC VỮA";

// The page of work item `hangMuc` (an element of the document's `hangMuc`) from its mortar list.
Trang trangPhuLucVua(const json::Value& duAn, const json::Value& hangMuc, const PhuLucVua& list);

// The same from the item's computed result.
Trang dungTrangPhuLucVua(const json::Value& duAn, const json::Value& hangMuc,
                         const std::shared_ptr<const KetQuaHangMuc>& ketQua, const TraMa& traMa);

}  // namespace velor::sheets

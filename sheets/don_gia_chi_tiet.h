#pragma once

// "don-gia-chi-tiet": for every task of a work item each resource with rate, price and amount, the
// task's unit price per cost group (the cells the worksheet's unit prices refer to) and the cost
// build-up of that unit price, whose rate cells the user may type into.

#include <memory>
#include <string_view>
#include <vector>

#include "core/costs/dong_don_gia.h"
#include "core/document/json_value.h"
#include "core/worksheet/ket_qua.h"
#include "core/worksheet/tra_ma.h"
#include "sheets/page.h"

namespace velor::sheets {

inline constexpr std::string_view kSheetDonGiaChiTiet = "don-gia-chi-tiet";
inline constexpr std::string_view kTieuDeDonGiaChiTiet = "BẢNG ĐƠN GIÁ CHI TIẾT";

// The page of work item `hangMuc` (an element of the document's `hangMuc`) from its unit price
// lines; the rate cells carry the project's rates as the lines do.
Trang trangDonGiaChiTiet(const json::Value& duAn, const json::Value& hangMuc,
                         const std::vector<DongDonGia>& lines);

// The same from the item's computed result.
Trang dungTrangDonGiaChiTiet(const json::Value& duAn, const json::Value& hangMuc,
                             const std::shared_ptr<const KetQuaHangMuc>& ketQua,
                             const TraMa& traMa);

}  // namespace velor::sheets

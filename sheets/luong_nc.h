#pragma once

// "luong-nc": the wage sheet, the unit wage of every labour resource of the project from the
// wage document and region of the document's wage settings.

#include <string_view>

#include "core/costs/bang_luong.h"
#include "sheets/page.h"

namespace velor::sheets {

inline constexpr std::string_view kTieuDeLuongNc = "BẢNG TÍNH LƯƠNG NHÂN CÔNG";
inline constexpr std::string_view kChuaNhanRaNhom = "chưa nhận ra nhóm, gõ giá ở bảng Nhân công";

// The page of a computed wage sheet.
Trang dungTrangLuongNc(const json::Value& duAn, const BangLuong& bang);

}  // namespace velor::sheets

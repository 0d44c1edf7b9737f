#pragma once

// The words of the changed-value marks: a value as a mark shows it, the badge's tooltip and
// accessible text, and the sheet list's tooltip of a changed sheet and of a closed group.

#include <string>
#include <string_view>

#include "core/worksheet/change_tracker.h"

namespace velor::sheets {

inline constexpr std::string_view kTieuDeDau = "Đổi do sửa ở bảng khác";
inline constexpr std::string_view kGoiYNhomDoi = "Có bảng trong nhóm bị thay đổi, mở nhóm để xem";
inline constexpr std::string_view kGhiChuDaXem =
    "Mở bảng, rê chuột hoặc chọn từng ô có dấu vàng là đã xem; xem hết thì dấu chấm than tắt.";

// A number with up to 4 decimals ("0" for zero), any other text as it is, "(trống)" for none.
std::string giaTriDau(std::string_view text);

// "<old> → <new>", both as marks show them.
std::string cuMoi(const SoDoi& so);

// "<label>: <old> → <new> (đổi do sửa ở bảng khác)".
std::string chuDau(const SoDoi& so);

// The tooltip of a changed sheet in the sheet list, one line each: "Bảng <name> bị thay đổi", a
// line per reason, the first six values, "và <n> số khác" for the rest, and how marks go away.
std::string goiYBangDoi(std::string_view tenBang, const BaoCaoDoi& baoCao);

}  // namespace velor::sheets

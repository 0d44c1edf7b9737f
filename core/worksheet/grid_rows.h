#pragma once

// The rows the worksheet grid shows, top to bottom, with the sheet row numbers that A1 addresses
// use: six title rows, the work item's rows, the new row, a trailing subtotal and the total row.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json.h"

namespace velor {

inline constexpr std::string_view kDongMoi = "__moi__";   // the new row
inline constexpr std::string_view kDongTong = "__thm__";  // the total row "TỔNG HẠNG MỤC"

// The reserved ids of the six title rows, rows 1-6: "__dau_tieuDe__", "__dau_thongTu__",
// "__dau_congTrinh__", "__dau_hangMuc__", "__dau_cot1__", "__dau_cot2__".
std::span<const std::string_view> dongTieuDe();

// The number of title rows, and so the sheet row number of the work item's first row minus one.
inline constexpr int kSoDongTieuDe = 6;

enum class LoaiDongLuoi { TieuDe, HangMuc, Moi, Tong };  // HangMuc = a row of the work item

struct DongLuoi {
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    LoaiDongLuoi loai = LoaiDongLuoi::HangMuc;
    std::string id;            // row id, or the reserved id
    int soDong = 0;            // sheet row number, 1-based (what A1 addresses use)
    std::size_t viTri = npos;  // index into the work item's `dong` (HangMuc rows only)
};

// Whether the last row of the list is a subtotal that is not hidden: the grid then shows it after
// the new row, which takes its sheet row number.
bool dongCuoiLaTongHien(const json::Array& rows);

// Title rows, the visible work item rows (hidden `an` rows left out but keeping their numbers;
// measurement lines left out when anDienGiai), the new row, the trailing visible subtotal shown
// after the new row (which then takes the subtotal's number), and the total row (n + 8).
std::vector<DongLuoi> dongLuoi(const json::Array& rows, bool anDienGiai);

}  // namespace velor

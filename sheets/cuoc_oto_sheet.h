#pragma once

// "cuoc-oto": the freight of trucking each material of the project, its route cut into the
// norm's distance bands, with a row per piece under a route of several segments.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/transport/cuoc_oto.h"
#include "sheets/page.h"

namespace velor::sheets {

inline constexpr std::string_view kTieuDeCuocOto =
    "BẢNG TÍNH CHI PHÍ VẬN CHUYỂN VẬT LIỆU BẰNG Ô TÔ";
inline constexpr std::string_view kCanCuCuocOto =
    "(Căn cứ theo Thông tư 38/2026/TT-BXD ngày 26/06/2026 của Bộ Xây dựng, chương AM)";
inline constexpr std::string_view kChuaCoVatLieuAM =
    "Công trình chưa có vật liệu thuộc định mức vận chuyển AM";

// Whether a material's pieces show: as set by "Ẩn các đoạn" / "Hiện các đoạn", else hidden when a
// material listed earlier shares the route.
bool anDoanCuocOto(const BangCuocOto& bang, std::size_t dong);

// The material a page row of the sheet is about: that of its own row or, for a piece of a route,
// of the material row above it; empty above the table.
std::string maVatLieuCuaHang(const Trang& trang, std::size_t dong, const BangCuocOto& bang);

Trang dungTrangCuocOto(const json::Value& duAn, const BangCuocOto& bang);

}  // namespace velor::sheets

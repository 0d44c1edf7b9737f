#pragma once

// "tinh-gia-ca-may": the shift price of every machine of the project, from the carried machine
// data (or the user's corrections), the fuel and energy prices and the operators' wages; and
// "nhien-lieu": the fuel and energy the machines burn, with its price difference.

#include <string>
#include <string_view>

#include "core/costs/bang_ca_may.h"
#include "sheets/page.h"

namespace velor::sheets {

inline constexpr std::string_view kTieuDeTinhGiaCaMay = "BẢNG TÍNH GIÁ CA MÁY";
inline constexpr std::string_view kCanCuCaMay =
    "(Căn cứ theo TT 37/2026/TT-BXD ngày 26/06/2026 của Bộ Xây dựng)";
inline constexpr std::string_view kChuaDungMay = "Công trình chưa dùng máy nào.";
// The line under the table, on screen and printed, that says what its marks mean.
inline constexpr std::string_view kChuGiaiCaMay =
    "Chú giải: chữ xanh là số bạn gõ; mã máy chữ đỏ là máy bạn tự đổi; dấu * đỏ là máy chưa có "
    "máy TT37, bấm ô để chọn; bấm mũi tên ở ô mã để đổi máy.";
inline constexpr std::string_view kTieuDeNhienLieu = "BẢNG TỔNG HỢP NHIÊN LIỆU";
inline constexpr std::string_view kChuaDungNhienLieu = "Chưa có máy dùng nhiên liệu, năng lượng";
inline constexpr std::string_view kGhiChuNhienLieu =
    "Hao phí = số ca máy × định mức nhiên liệu 1 ca (TT37); giá hiện tại chung với bảng Tính giá "
    "ca máy";

// The bold line of the prices the sheet computes with: "Giá nhiên liệu, năng lượng: …".
std::string dongGiaNhienLieu(const json::Value& duAn, const BangCaMay& bang);

Trang dungTrangTinhGiaCaMay(const json::Value& duAn, const BangCaMay& bang);
Trang dungTrangNhienLieu(const json::Value& duAn, const BangCaMay& bang);

}  // namespace velor::sheets

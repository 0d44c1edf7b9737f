#pragma once

// The controls above the machine shift price sheet as the screen shows them: the fuel price table
// (a product of the fuel period per fuel, the price in use or typed, its unit) and the source
// table (the wage region, the fuel period, the site's fuel region, how the published price is
// taken, the electricity period). Worked out here from the gathered sheet (`bang_ca_may.h`), so
// that the widgets only paint these values; each option carries the value its choice stores in
// `caMay.nguonNL`. They are not part of the printed page.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/costs/bang_ca_may.h"
#include "core/costs/man_hinh_luong.h"
#include "core/document/json_value.h"

namespace velor {

inline constexpr std::string_view kNhanVungKhuVuc = "Vùng/Khu vực:";
inline constexpr std::string_view kNhanGiaXangDau = "Giá xăng dầu:";
inline constexpr std::string_view kNhanVungXangDau = "Vùng xăng dầu:";
inline constexpr std::string_view kNhanCachGia = "Cách lấy giá:";
inline constexpr std::string_view kNhanGiaDien = "Giá điện:";
inline constexpr std::string_view kChonXaOLuong = "Chọn xã, phường ở Lương nhân công";
inline constexpr std::string_view kChuaCoKyGia = "Máy chưa có kỳ giá";
inline constexpr std::string_view kKhongTheoKy = "Không theo kỳ (lấy giá vật liệu)";
inline constexpr std::string_view kChuaRoVung = "Chưa rõ vùng của xã đã chọn";
inline constexpr std::string_view kChuaCoDanhMucVung = "Máy chưa có danh mục Vùng 2";
inline constexpr std::string_view kGoiYVungXangDau = "Tự theo xã, phường đã chọn ở Lương nhân công";

// One fuel or energy of the fuel price table.
struct DongGiaNL {
    std::string loai;  // "xang", "diezel", "mazut", "dien"
    std::string ten;   // "Dầu Diezel 0,05S"
    // The products of the kind in the fuel period in use (fuels only; none without a period).
    bool coMatHang = false;  // a fuel: the row has a product selector
    std::vector<std::string> matHang;
    std::optional<std::size_t> matHangChon;
    std::string goiYMatHang;  // "Mặt hàng: <name>…. Bấm để đổi", empty without a product
    // The price field: the typed text, else the price in use with 2 decimals (4 for electricity),
    // else empty.
    std::string gia;
    bool daGo = false;
    std::string goiYGia;
    std::string donVi;  // "đồng/lít"
};

// A selector of the source table; `ma` of each option is the value its choice stores.
struct ChonNguonNL {
    std::vector<MucChon> muc;
    std::size_t chon = 0;
    std::string goiY;
};

struct ManHinhCaMay {
    std::vector<DongGiaNL> giaNL;  // in the kinds' order of display

    std::string vungKhuVuc;  // "<region name> (Vùng <code>)", or kChonXaOLuong
    std::string goiYVungKhuVuc;
    ChonNguonNL giaXangDau;  // `kyXD`: "" the newest, a period, "khong"
    std::string vungXangDau;
    std::string goiYVungXangDau;
    ChonNguonNL cachGia;  // `cachGia`: "tcbc", "chia-108"
    ChonNguonNL giaDien;  // `kyDien`, as `kyXD`
};

ManHinhCaMay manHinhCaMay(const json::Value& duAn, const BangCaMay& bang);

}  // namespace velor

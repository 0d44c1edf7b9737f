#pragma once

// The route a truck takes from a material's source to the site: its segments, each of one road
// class, as the document keeps them under `cuocOto.tuyen`, and the road classes of the norms with
// their coefficients. Materials bought from the same source share one route.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"
#include "core/number/decimal.h"

namespace velor {

// A road class ("Loại đường") of the norms' table 12.1: the distance on it counts × heSo.
struct LoaiDuong {
    int so = 3;             // 1 ... 6
    std::string_view heSo;  // canonical text, "0.57"
};
const std::array<LoaiDuong, 6>& dsLoaiDuong();
inline constexpr int kLoaiDuongMacDinh = 3;
inline constexpr std::string_view kGoiYLoaiDuong =
    "Loại đường 1 đến 6 (Bảng 12.1 TT38): L1 = 0,57; L2 = 0,68; L3 = 1; L4 = 1,35; L5 = 1,5; "
    "L6 = 1,8";

// The coefficient of class 1 ... 6; the default class's for any other number.
Decimal heSoLoaiDuong(int loai);
// A class typed or stored as text: an optional "L" and one digit 1 ... 6, blanks and case ignored
// ("l 4", "L4", "4"). None for anything else.
std::optional<int> docLoaiDuong(std::string_view text);

// One segment of a route as stored: every field kept as the user or the route finder wrote it.
struct DoanDuong {
    std::string ten;       // "QL1, Km312 đến Km337"
    std::string dai;       // length in km, number text ("12,5")
    std::string loai;      // road class "1" ... "6"; empty: the default class
    bool uocTinh = false;  // the class is an estimate awaiting review
    std::string hinh;      // the shape as an encoded polyline of precision 6, or empty

    friend bool operator==(const DoanDuong&, const DoanDuong&) = default;
};
using CungDuong = std::vector<DoanDuong>;

// The length when it reads as a number greater than 0, else none (the segment does not count).
std::optional<Decimal> doDaiDoan(const DoanDuong& doan);
// The class the segment is computed with: its own when it reads, else the default.
int loaiCuaDoan(const DoanDuong& doan);

// A stored segment; fields of the wrong type are taken as absent (a class or length stored as a
// JSON number is read as its text).
DoanDuong docDoanDuong(const json::Value& doan);
// The stored form: `ten`, `dai`, `loai`, `uocTinh` always, `hinh` only when there is a shape.
json::Value ghiDoanDuong(const DoanDuong& doan);
// A stored route (an array of segments; anything else is a route without segments).
CungDuong docCungDuong(const json::Value& tuyen);
json::Value ghiCungDuong(const CungDuong& cungDuong);

// The key a material's route is kept under: "nguon:" and the trimmed source when it has one, else
// "vl:" and the material code.
std::string khoaTuyen(std::string_view maVatLieu, std::string_view nguon);
// The source the document records for a material (`cuocOto.dong[code].nguon`), trimmed.
std::string nguonCuaVatLieu(const json::Value& duAn, std::string_view maVatLieu);
// The key of the material's route in the document.
std::string khoaTuyenCua(const json::Value& duAn, std::string_view maVatLieu);

// The route of a material: the entry of its key under `cuocOto.tuyen`; without one, the older
// form of its settings (`cuLy` distance, `loaiDuong` class) as one segment; else no segment.
CungDuong cungDuongCua(const json::Value& duAn, std::string_view maVatLieu);

}  // namespace velor

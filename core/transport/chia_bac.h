#pragma once

// Cutting a route into the norms' distance bands: the truck's consumption per kilometre depends on
// how far from the source the kilometre lies (≤1 km, ≤10 km, ≤60 km, beyond), and each kilometre
// counts × the coefficient of its road class.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/number/decimal.h"
#include "core/transport/cung_duong.h"

namespace velor {

// A distance band: the kilometres from `tu` to `den` (none: no end) counted from the source.
struct BacCuLy {
    std::string_view nhan;  // "≤1 km"
    int tu = 0;
    std::optional<int> den;
};
inline constexpr std::size_t kSoBac = 4;
const std::array<BacCuLy, kSoBac>& dsBacCuLy();

// One piece of a route: the part of one segment that lies in one band.
struct DoanTheoBac {
    std::size_t doan = 0;  // the segment's position in the route, from 1
    std::string ten;
    bool tiep = false;  // continues a segment cut at an earlier band limit
    Decimal tu;         // chainage from the source, km
    Decimal den;
    std::size_t bac = 0;  // 0 ... 3
    Decimal km;
    int loai = kLoaiDuongMacDinh;
    Decimal heSo;
    bool uocTinh = false;
    Decimal kmQuyDoi;  // km × heSo
};

// The pieces of a route, walking its segments from the source and cutting each at the running
// distances 1, 10 and 60 km. Segments without a length (see doDaiDoan) give none.
std::vector<DoanTheoBac> chiaTheoBac(const CungDuong& cungDuong);

// The sums over the pieces per band, and the route's total length.
struct CuLyTheoBac {
    Decimal tong;
    std::array<Decimal, kSoBac> km{};
    std::array<Decimal, kSoBac> kmQuyDoi{};
    std::array<std::size_t, kSoBac> soLoai{};  // how many different classes the band mixes
};
CuLyTheoBac cuLyTheoBac(const std::vector<DoanTheoBac>& doan);

}  // namespace velor

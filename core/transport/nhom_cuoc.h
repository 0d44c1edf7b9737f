#pragma once

// The freight norm groups of chapter AM (carried data, `data/du-lieu/cuoc-oto/`): which group a
// material is trucked under, guessed from its name, and the trucks of a group with their shift
// consumption per distance band, read from the norms library.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/number/decimal.h"
#include "core/transport/chia_bac.h"
#include "core/transport/mau_ten.h"
#include "core/worksheet/tra_ma.h"

namespace velor {

struct NhomCuoc {
    std::string ma;  // "AM.231"
    std::string ten;
    bool theoTan = false;  // norm unit 10 tấn, else 10 m³
    int soXe = 0;
    std::vector<MauTenNhom> mau;
};

// The groups in the order they are tried; empty when the carried file cannot be read (its
// message in `loiNhomCuoc`).
const std::vector<NhomCuoc>& dsNhomCuoc();
const std::string& loiNhomCuoc();
// The groups of a "nhom-cuoc-oto/1" text, or the reason it is not one.
std::optional<std::vector<NhomCuoc>> docNhomCuoc(std::string_view bytes,
                                                 std::string* loi = nullptr);

const NhomCuoc* timNhomCuoc(std::string_view ma);
// The first group whose pattern the trimmed, lower-cased name matches; none for any other name.
const NhomCuoc* doanNhomCuoc(std::string_view tenVatLieu);

inline constexpr std::string_view kKhongVanChuyen = "khong";

// "10tấn/1km" or "10m³/1km".
std::string_view nhanDonViNhom(const NhomCuoc& nhom);
// "10 tấn" or "10 m³" as the group chooser and the panel say it.
std::string_view donViDinhMucNhom(const NhomCuoc& nhom);

// One truck size of a group, found in the norms library.
struct XeCuoc {
    int co = 0;         // the size digit s of the norm codes
    std::string maMay;  // the machine of its band-1 norm
    std::string tenMay;
    std::array<std::optional<Decimal>, kSoBac> dinhMuc;  // shifts per norm unit and km
};
// The sizes 1 ... soXe whose band-1 norm exists and has a machine line, in increasing order. A
// band's rate is the first machine line of its norm (none without one); band 4 is band 3 × 0,95.
std::vector<XeCuoc> xeCuaNhom(const NhomCuoc& nhom, const TraMa& traMa);

}  // namespace velor

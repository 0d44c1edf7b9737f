#pragma once

// Manual carry on site (norm section AM.21000): the material groups with their first-10-m and
// further-10-m norms, the slope and surface coefficients, the route of a material as legs, the
// split of a route at the 10 m mark and the carry cost per material unit.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"
#include "core/number/decimal.h"
#include "core/prices/gia_hien_tai.h"
#include "core/prices/khop_gia_vl.h"
#include "core/transport/nhom_van_chuyen.h"
#include "core/transport/quy_doi.h"
#include "core/worksheet/tra_ma.h"

namespace velor {

std::span<const NhomBo> cacNhomBo();
const NhomBo* timNhomBo(std::string_view ma);
// The first group, in table order, whose pattern the material's name matches.
const NhomBo* doanNhomBo(std::string_view ten);

// Slope ("Độ dốc", index 0–5) and surface ("Mặt đường", index 0–2).
std::span<const HeSoDiaHinh> cacDoDoc();
std::span<const HeSoDiaHinh> cacMatDuong();

// One leg of a carry route as stored: its length text and its slope and surface indexes.
struct DoanBo {
    std::string dai;
    int doDoc = 0;
    int matDuong = 0;
};

// The metres of a leg (a text that is no positive number counts 0).
Decimal daiDoan(const DoanBo& doan);

// One shown part of a route: a whole leg, or the "a" (up to the 10 m mark) or "b" (beyond it)
// part of a leg that crosses the mark.
struct PhanTuyenBo {
    std::size_t doan = 0;  // the leg, from 1
    char phan = 0;         // 0, 'a' or 'b'
    Decimal tu;
    Decimal den;
    int doDoc = 0;
    int matDuong = 0;
    Decimal heSo;                 // slope × surface
    Decimal khoiDiem;             // share of the one first-10-m unit
    Decimal tiepTheo;             // count of further 10 m
    std::optional<Decimal> cong;  // labour per norm unit, with the first-10-m rate
    bool coDai = false;           // the leg has a length
};

struct ChiaTuyenBo {
    std::vector<PhanTuyenBo> phan;
    Decimal cuLy;      // the end of the last leg
    Decimal tiepTheo;  // Σ further counts
    std::optional<Decimal> cong;
};

// The split of a route at the 10 m mark: the first 10 m count once, shared among the legs in
// proportion to their metres within them (a route under 10 m still counts one whole unit), every
// metre beyond counts a tenth of a further unit; labour needs the first-10-m rate (`dinhMuc1`), a
// missing further rate counts 0.
ChiaTuyenBo chiaTuyenBo(std::span<const DoanBo> doan, const std::optional<Decimal>& dinhMuc1,
                        const std::optional<Decimal>& dinhMuc2);

// The legs of a material's route in the `cuocBo` record: the route of its key, else the older
// per-material form (`cuLy` with `heSo`, or `doDoc` and `diaHinh`) as one leg.
std::vector<DoanBo> doanTuyenBo(const json::Value& cuocBo, std::string_view khoa,
                                std::string_view ma);

// The wage of "Nhân công nhóm 1" for a sheet: its typed `giaNC`, else the current price of the
// labour code "N01".
std::optional<Decimal> giaNhanCongNhom1(const json::Value& banGhi, const GiaDuAn& gia);

struct DongCuocBo {
    VatLieuCanGia vatLieu;
    const NhomBo* nhom = nullptr;
    bool nhomDoan = false;  // guessed from the name, not chosen
    bool khong = false;     // marked "khong"
    std::string nguon;
    std::string khoa;  // the route key
    std::vector<DoanBo> doan;
    std::string hienDoan;  // `cuocBo.dong[ma].hienDoan`: "1" shows the legs, "0" hides, else unset
    ChiaTuyenBo chia;
    std::optional<Decimal> dinhMuc1;
    std::optional<Decimal> dinhMuc2;
    std::optional<Decimal> quyDoi;
    bool quyDoiGo = false;
    std::optional<Decimal> giaNC;
    std::optional<Decimal> cuoc;  // per material unit, whole đồng
    bool quaXa = false;           // over 300 m: the norm applies up to 300 m only
    std::vector<std::string> thieu;
};

inline constexpr std::string_view kQuaXaBo = "Định mức AM.21000 chỉ áp dụng cho cự ly ≤ 300m";

// One row per material of the project, in its order.
std::vector<DongCuocBo> dongCuocBo(const json::Value& duAn, std::span<const VatLieuCanGia> vatLieu,
                                   const TraMa& traMa, const GiaDuAn& gia);

// Whether the leg rows of row `k` stay off the sheet: as the user chose, else hidden for a route of
// several legs that a material with a group listed earlier already shows.
bool anDoanCuocBo(std::span<const DongCuocBo> dong, std::size_t k);

// The manual carry distance of a row: the route's length when the material has a group and the
// length is positive, else 0.
Decimal cuLyCuocBo(const DongCuocBo& dong);

// The document with a material's route replaced: the legs that have a length or a non-zero slope
// or surface are stored under its key (none: the key is removed) and the older per-material
// fields are dropped.
json::Value datTuyenBo(const json::Value& duAn, std::string_view ma, std::span<const DoanBo> doan);

}  // namespace velor

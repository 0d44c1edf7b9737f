#pragma once

// Lifting materials to the upper floors: by hand over the stairs (the manual carry norms with a
// floor coefficient of 1,1 per floor) or with a cage hoist (norm section AM.22000), the share of a
// material used on each floor, the tasks whose norm already lifts it, and the cost per unit.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"
#include "core/number/decimal.h"
#include "core/prices/gia_hien_tai.h"
#include "core/prices/khop_gia_vl.h"
#include "core/transport/cuoc_bo.h"
#include "core/transport/nhom_van_chuyen.h"
#include "core/transport/quy_doi.h"
#include "core/worksheet/tra_ma.h"

namespace velor {

std::span<const NhomVanThang> cacNhomVanThang();
const NhomVanThang* timNhomVanThang(std::string_view ma);
const NhomVanThang* doanNhomVanThang(std::string_view ten);

enum class CachLenCao { Khong, CauThang, VanThang };
struct CachDuaLen {
    CachLenCao cach;
    std::string_view ma;  // "khong", "cauThang", "vanThang"
    std::string_view nhan;
};
std::span<const CachDuaLen> cacCachLenCao();

// The building's floors: the whole part of `lenCao.soTang`, at least 1.
int soTang(const json::Value& lenCao);

// The share of the quantity used on each of `tang` floors: the typed values (unreadable ones 0),
// or 1 on every floor when nothing is typed.
std::vector<Decimal> phanBoTang(const json::Value& phanBo, int tang);
// Σ share × 1,1^(floor − 1) ÷ Σ share; none when the shares sum to 0.
std::optional<Decimal> heSoTang(std::span<const Decimal> phanBo);
// "Chưa phân bổ", "Chia đều tầng 1–4", "Tầng 3", "Tầng 2–3 chia đều" or "T1: 25%, T2: 75%".
std::string nhanPhanBo(const json::Value& phanBo, int tang);

struct DongLenCao {
    VatLieuCanGia vatLieu;
    const NhomBo* nhomBo = nullptr;
    const NhomVanThang* nhomVT = nullptr;
    std::vector<CachLenCao> cacCach;  // available: "khong" first
    CachLenCao cach = CachLenCao::Khong;
    std::string maDinhMuc;  // "<group>x" on stairs, the hoist norm
    // Stairs.
    std::optional<Decimal> cuLy;
    Decimal tiepTheo;
    std::optional<Decimal> dinhMuc1;
    std::optional<Decimal> dinhMuc2;
    std::vector<Decimal> phanBo;
    std::optional<Decimal> heSoTang;
    // Hoist.
    std::optional<Decimal> may;  // hoist shifts per norm unit
    std::string maMay;
    std::string tenMay;
    std::optional<Decimal> giaMay;
    DonViDinhMuc donVi = DonViDinhMuc::M3;
    std::optional<Decimal> nhanCong;  // labour per norm unit
    std::optional<Decimal> quyDoi;
    bool quyDoiGo = false;
    std::optional<Decimal> giaNC;
    std::optional<Decimal> chiPhi;  // per material unit, whole đồng
    std::vector<std::string> thieu;
    std::string ghiChu;
    bool daGomVanThang = false;  // some task's norm lifts it already (the note in orange)
};

// One row per material; the note counts the tasks of every work item that consume it.
std::vector<DongLenCao> dongLenCao(const json::Value& duAn, std::span<const VatLieuCanGia> vatLieu,
                                   const TraMa& traMa, const GiaDuAn& gia);

}  // namespace velor

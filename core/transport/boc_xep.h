#pragma once

// Loading and unloading (norm sections AM.11000 by hand, AM.12000 by crane): the handling groups,
// the three handling steps with the suggestion drawn from the truck freight and the manual carry,
// and the handling cost per material unit.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"
#include "core/number/decimal.h"
#include "core/prices/gia_hien_tai.h"
#include "core/prices/khop_gia_vl.h"
#include "core/transport/dinh_muc_dau.h"
#include "core/transport/nhom_van_chuyen.h"
#include "core/transport/quy_doi.h"
#include "core/worksheet/tra_ma.h"

namespace velor {

std::span<const NhomBocXep> cacNhomBocXep();
const NhomBocXep* timNhomBocXep(std::string_view ma);
const NhomBocXep* doanNhomBocXep(std::string_view ten);

enum class LanBocXep { Len, Xuong, Bo };
struct BuocBocXep {
    LanBocXep lan;
    std::string_view ma;  // the field of the record: "len", "xuong", "bo"
    std::string_view nhan;
};
std::span<const BuocBocXep> cacBuocBocXep();

// What the suggestion reads from the other transport sheets.
enum class LoaiXe { Khong, Thung, TuDo };
struct NguCanhBocXep {
    LoaiXe xe = LoaiXe::Khong;
    Decimal cuLyBo;  // the manual carry distance, metres
};

struct BuocTinh {
    const BuocBocXep* buoc = nullptr;
    bool chonDuoc = false;
    std::string daChon;  // "co", "khong" or empty (follows the suggestion)
    bool goiY = false;
    bool co = false;  // included
    std::string maDinhMuc;
    DongDauDinhMuc dinhMuc;
};

struct DongBocXep {
    VatLieuCanGia vatLieu;
    const NhomBocXep* nhom = nullptr;
    bool nhomDoan = false;
    bool khong = false;
    bool canCau = false;
    DonViDinhMuc donVi = DonViDinhMuc::Tan;
    NguCanhBocXep nguCanh;
    std::array<BuocTinh, 3> buoc;
    std::optional<Decimal> nhanCong;  // labour per norm unit of the included steps
    std::optional<Decimal> may;       // crane shifts per norm unit
    std::string maMay;
    std::string tenMay;
    std::optional<Decimal> quyDoi;
    bool quyDoiGo = false;
    std::optional<Decimal> giaNC;
    std::optional<Decimal> giaMay;
    std::optional<Decimal> chiPhi;  // per material unit, whole đồng
    std::string canCu;              // the suggestion's basis
    std::vector<std::string> thieu;
};

// One row per material; `nguCanh` runs parallel to `vatLieu` (missing entries: no freight, no
// carry).
std::vector<DongBocXep> dongBocXep(const json::Value& duAn, std::span<const VatLieuCanGia> vatLieu,
                                   std::span<const NguCanhBocXep> nguCanh, const TraMa& traMa,
                                   const GiaDuAn& gia);

// "Gợi ý lại theo cước": every material's three step choices removed, in one document.
json::Value goiYLaiBocXep(const json::Value& duAn);

}  // namespace velor

#pragma once

// The freight of trucking each material of a project from its source to the site: its norm group
// and truck, its route cut into the distance bands, the truck's shifts per norm unit, the shift
// price and the unit conversion, with the inputs still missing; and "Áp dụng cước", which writes
// the freights into `cuocOto.daAp`, where the price rule adds them to the materials' prices.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"
#include "core/number/decimal.h"
#include "core/prices/gia_hien_tai.h"
#include "core/prices/khop_gia_vl.h"
#include "core/prices/luong_nc.h"
#include "core/transport/chia_bac.h"
#include "core/transport/cung_duong.h"
#include "core/transport/nhom_cuoc.h"
#include "core/worksheet/tra_ma.h"

namespace velor {

// The missing inputs, as the sheet lists them.
inline constexpr std::string_view kThieuNhom = "nhóm vật liệu";
inline constexpr std::string_view kThieuQuyDoi = "quy đổi đơn vị";
inline constexpr std::string_view kThieuCungDuong = "cung đường";
inline constexpr std::string_view kThieuDinhMuc = "định mức";
inline constexpr std::string_view kThieuGiaCa = "giá ca máy";

struct DongCuocOto {
    std::string ma;
    std::string ten;
    std::string donVi;
    json::Value caiDat;  // `cuocOto.dong[ma]`, or null

    const NhomCuoc* nhom = nullptr;
    bool nhomDoan = false;   // guessed from the name, not chosen
    bool khongChon = false;  // marked "khong": not trucked
    std::vector<XeCuoc> dsXe;
    std::optional<std::size_t> xe;  // index into dsXe
    std::string maDinhMuc;          // "AM.2311x"

    std::string khoaTuyen;
    CungDuong cungDuong;
    std::vector<DoanTheoBac> theoBac;
    CuLyTheoBac cuLy;
    std::array<std::optional<Decimal>, kSoBac> dinhMuc;

    std::optional<Decimal> quyDoi;
    bool quyDoiGo = false;   // typed, not worked out
    std::string nhanQuyDoi;  // "10tấn/kg"
    std::optional<Decimal> caMay;
    std::optional<Decimal> giaCa;
    bool giaCaGo = false;
    std::optional<Decimal> cuoc;  // whole đồng per material unit
    std::vector<std::string_view> thieu;

    const XeCuoc* xeChon() const { return xe ? &dsXe[*xe] : nullptr; }
};

// The freight of one material (its code, name and unit as the project lists it).
DongCuocOto tinhCuocOto(const json::Value& duAn, const VatLieuCanGia& vatLieu, const TraMa& traMa,
                        const GiaDuAn& gia);

// Every material of the project (in the order of the material price tools), memoised on the
// document's identity and the lookup's.
struct BangCuocOto {
    std::vector<DongCuocOto> dong;
};
std::shared_ptr<const BangCuocOto> bangCuocOto(const json::Value& duAn, const TraMa& traMa);

// The materials the sheet cannot list yet: no group was guessed or chosen, and they are not marked
// as not trucked ("Thêm vật liệu (<n>)").
std::vector<const DongCuocOto*> vatLieuChuaCoNhom(const BangCuocOto& bang);

// The materials whose freight (non-zero) differs from the applied one, plus the applied codes
// that no longer have a non-zero freight.
std::size_t soCuocSeDoi(const json::Value& duAn, const std::vector<DongCuocOto>& dong);

inline constexpr std::string_view kLenhApCuoc = "Áp dụng cước";
inline constexpr std::string_view kGoiYApCuoc =
    "Cộng cước vào giá hiện tại của vật liệu (cột Cước ôtô ở bảng Tổng hợp vật liệu, nhân công, "
    "máy)";

struct TinhTrangCuoc {
    NutApDung nut = NutApDung::Tat;
    std::size_t soDoi = 0;
    std::size_t soDaAp = 0;
    std::string trangThai;
};
TinhTrangCuoc tinhTrangCuoc(const json::Value& duAn, const std::vector<DongCuocOto>& dong);

// "Áp dụng cước": `cuocOto.daAp` becomes {code → freight} of every material with a non-zero
// freight.
json::Value apDungCuocOto(const json::Value& duAn, const std::vector<DongCuocOto>& dong);

// The machine codes of the chosen trucks of the materials that have a group and a route with a
// distance, each once, in the order of the rows.
std::vector<std::string> xeDangDung(const std::vector<DongCuocOto>& dong);

}  // namespace velor

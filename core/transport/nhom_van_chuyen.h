#pragma once

// The norm groups of transport on site, carried data (`data/du-lieu/van-chuyen/`, read once):
// manual carry (AM.21000) with the slope and surface coefficients, loading and unloading by hand
// (AM.11000) and by crane (AM.12000), lifting by cage hoist (AM.22000). Each group is guessed from
// a material's name through its patterns, in table order.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/number/decimal.h"
#include "core/transport/mau_ten.h"
#include "core/transport/quy_doi.h"

namespace velor {

struct NhomBo {
    std::string ma;  // "AM.2101"; its norms are "<ma>1" and "<ma>2"
    std::string ten;
    DonViDinhMuc donVi = DonViDinhMuc::M3;
    std::vector<MauTenNhom> mau;
};

struct HeSoDiaHinh {
    std::string nhan;
    Decimal heSo;
};

struct NhomBocXep {
    std::string ma;  // a manual carry group ("AM.2101") or a precast group ("ck200kg")
    std::string ten;
    std::string len;    // hand loading norm, empty when none
    std::string xuong;  // hand unloading norm (the loading one for bulk materials)
    DonViDinhMuc donViTay = DonViDinhMuc::Tan;
    std::string lenCau;  // crane norms, empty when none
    std::string xuongCau;
    std::vector<MauTenNhom> mau;

    bool coTay() const { return !len.empty(); }
    bool coCau() const { return !lenCau.empty(); }
    // One hand norm covers loading and unloading.
    bool motMa() const { return coTay() && len == xuong; }
};

struct NhomVanThang {
    std::string ma;  // the norm code itself
    std::string ten;
    DonViDinhMuc donVi = DonViDinhMuc::M3;
    std::vector<MauTenNhom> mau;  // empty: never guessed
};

struct BangNhomVanChuyen {
    std::vector<NhomBo> cuocBo;
    std::vector<HeSoDiaHinh> doDoc;     // index 0 … 5
    std::vector<HeSoDiaHinh> matDuong;  // index 0 … 2
    std::vector<NhomBocXep> bocXep;
    std::vector<NhomVanThang> lenCao;
};

// The tables of a "nhom-van-chuyen/1" text, or the reason it is not one.
std::optional<BangNhomVanChuyen> docNhomVanChuyen(std::string_view bytes,
                                                  std::string* loi = nullptr);

// The carried tables; empty when the file cannot be read (its message in `loiNhomVanChuyen`).
const BangNhomVanChuyen& nhomVanChuyen();
const std::string& loiNhomVanChuyen();

}  // namespace velor

#pragma once

// The optional costs of the investment total, in their groups and order: what each is computed
// from, where its rate comes from, its coefficient, limits and legal basis.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velor {

enum class NguonTyLe {
    Khong,        // no table: typed rate or nothing
    BangTyLe,     // the percentage tables by kind (one or two, summed)
    ThietKeKt,    // design table, technical design
    ThietKe3b,    // design table, technical design × the drawings share
    ThietKeBvtc,  // design table, construction drawings
    Phi,          // a fee table
    QuyetToan,    // a settlement table
};

struct HeSoGoiY {
    std::string_view nhan;
    std::string_view heSo;  // Vietnamese number text, as typed
};

struct KhoanTmdt {
    std::string_view ma;
    std::string_view nhom;  // "Gtv", "Gk", "Gdp"
    std::string_view ten;
    std::string_view cachTinh;
    // "xdtb", "xd", "tb", "goiThauXD", "ks", "tv", "tmdt", "tmdtTruoc", "sauThue", "goTay",
    // "goTaySauThue"
    std::string_view coSo;
    NguonTyLe nguon = NguonTyLe::Khong;
    std::string_view bang1;
    std::string_view bang2;
    std::string_view nhanBang;  // the summed rates are multiplied by it when given
    std::string_view heSo;      // the coefficient (canonical text), empty without one
    std::optional<std::int64_t> toiThieu;
    std::optional<std::int64_t> toiDa;
    bool khongThue = false;
    bool macDinh = false;
    std::string_view canCu;
    std::span<const HeSoGoiY> heSoGoiY;
};

// The 38 costs in catalog order.
std::span<const KhoanTmdt> danhMucTmdt();
const KhoanTmdt* timKhoanTmdt(std::string_view ma);

struct NhomTmdt {
    std::string_view kyHieu;
    std::string_view ten;
};
// "Gtv", "Gk", "Gdp" with their names.
std::span<const NhomTmdt> nhomTmdt();

// A typed-value cost: its value is typed, not computed from a rate.
bool goTay(const KhoanTmdt& k);
// A contingency (group "Gdp").
bool duPhong(const KhoanTmdt& k);
// Whether the cost has a rate table.
bool coBangTra(const KhoanTmdt& k);

// The name without the regulation's suffix, as the dialogs show it.
std::string tenNgan(const KhoanTmdt& k);

// The kinds of works: key and printed name.
struct LoaiTmdt {
    std::string_view khoa;
    std::string_view ten;
};
std::span<const LoaiTmdt> loaiTmdt();
// The levels: key and printed name ("III" -> "Cấp III").
std::span<const LoaiTmdt> capTmdt();

}  // namespace velor

#pragma once

// The classification of construction works by level: the tables of the built-in data file
// du-lieu/cap-cong-trinh/, their search, the reading of threshold texts and the level of one item
// from the values typed or the threshold cells clicked.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/number/decimal.h"

namespace velor {

// Level columns, from the special level to IV.
inline constexpr std::array<std::string_view, 5> kCapCot = {"dac-biet", "I", "II", "III", "IV"};
std::optional<int> cotCuaCap(std::string_view cap);
// "đặc biệt", "I", … as the level reads after "Cấp ".
std::string_view tenCotCap(int cot);

struct TieuChiCap {
    std::string ten;                              // what is measured, with its unit
    std::array<std::optional<std::string>, 5> o;  // threshold per level column
};

struct MucCap {
    std::string bang;  // table key: "1.1" … "1.5", "2"
    std::string ma;    // number in the regulation: "1.1.1.2", "2.7.1a"
    std::string ten;
    std::optional<int> moiQuyMo;  // a fixed level column for any scale
    std::vector<TieuChiCap> tieuChi;
    std::string ghiChu;
    bool mau = false;  // authored sample data, not the regulation's text

    // table key + "|" + number + "|" + name: numbers repeat, this does not.
    std::string khoa() const;
};

struct BangCap {
    std::string khoa;
    std::string phuLuc;  // "I" or "II"
    std::string ten;
    std::vector<const MucCap*> muc;
};

struct CongTrinhAnhHuong {
    std::string ma;  // "I.1", "V.1b", …
    std::string ten;
    std::optional<int> tuCap;  // from this level column up; any level when empty

    // name + " (cấp II trở lên)" or " (mọi cấp)"
    std::string nhan() const;
    bool thuocDanhMuc(std::optional<int> cot) const;
};

struct LuaChonCap {
    std::string khoa;
    std::string ten;
};

struct BoNganh {
    std::string bo;  // ministry
    std::string so;  // provincial department
};

class DuLieuCap {
public:
    explicit DuLieuCap(std::string_view json);

    std::span<const BangCap> bang() const { return bang_; }
    const BangCap* timBang(std::string_view khoa) const;
    const MucCap* timMuc(std::string_view khoa) const;
    std::span<const CongTrinhAnhHuong> anhHuong() const { return anhHuong_; }
    const CongTrinhAnhHuong* timAnhHuong(std::string_view ma) const;
    // The options of a condition field ("nguonVon", "baoCao", …), in order.
    std::span<const LuaChonCap> luaChon(std::string_view truong) const;
    // The ministry and department of a kind of works; an unknown kind reads as civil works.
    const BoNganh& boNganh(std::string_view loai) const;

    // Items of an appendix ("I" or "II") matching the query by number or folded name, best first,
    // at most `gioiHan`; an empty query lists the table `bangChon` (a table key).
    std::vector<const MucCap*> tim(std::string_view phuLuc, std::string_view query,
                                   std::string_view bangChon = {}, std::size_t gioiHan = 60) const;

    ~DuLieuCap();
    DuLieuCap(const DuLieuCap&) = delete;
    DuLieuCap& operator=(const DuLieuCap&) = delete;

private:
    struct Index;
    std::vector<MucCap> items_;
    std::vector<BangCap> bang_;
    std::vector<CongTrinhAnhHuong> anhHuong_;
    std::vector<std::pair<std::string, std::vector<LuaChonCap>>> luaChon_;
    std::vector<std::pair<std::string, BoNganh>> boNganh_;
    std::vector<std::unique_ptr<Index>> index_;  // one per appendix, "I" then "II"
};

// The built-in tables, read once.
const DuLieuCap& duLieuCap();

inline constexpr std::string_view kKhongCoMucKhop = "Không có mục nào khớp";
inline constexpr std::string_view kChuaXacDinhCap =
    "Chưa xác định được cấp: gõ giá trị hoặc bấm ô ngưỡng.";

// The height limit H of "H*": 150 m for the fire-hazard groups of the lookup, 200 m otherwise.
Decimal chieuCaoGioiHan(bool nhomNguyHiemChay);

// A number as thresholds and typed values write it: "." for thousands, "," for decimals
// ("1.350", "7,5"); nothing for any other text.
std::optional<Decimal> docSoCap(std::string_view text);
// Whether a threshold text is numeric (a range, a bound or exact values) rather than descriptive.
bool nguongLaSo(std::string_view nguong);
// Whether a numeric threshold accepts the value; "H*" stands for `h`. Descriptive texts accept
// nothing.
bool nguongNhan(std::string_view nguong, const Decimal& value, const Decimal& h);
// The threshold as shown: "H*" replaced by the current H ("H*" → "200").
std::string nguongHienThi(std::string_view nguong, const Decimal& h);

// What the user gave for one criterion.
struct ChonTieuChi {
    std::string go;          // typed value text
    std::optional<int> cot;  // chosen level column
};

struct KetQuaCap {
    std::optional<int> cot;                     // the item's level column
    std::vector<std::optional<int>> quyetDinh;  // per criterion: the column it decides
    std::vector<bool> loi;                      // per criterion: typed text is not a number
    std::optional<std::size_t> theo;            // the criterion that gives the level
};

// The level of one item: a fixed level, else per criterion the clicked column (when it has a
// threshold), else the first column whose threshold accepts the typed number; the highest of those.
KetQuaCap capTheoMuc(const MucCap& muc, std::span<const ChonTieuChi> chon, const Decimal& h);
// The level of the works: the higher of the two appendices.
std::optional<int> capCongTrinh(std::optional<int> phuLucI, std::optional<int> phuLucII);
// "Cấp theo mục này: I" or the undetermined text.
std::string moTaCapTheoMuc(const KetQuaCap& ketQua);

}  // namespace velor

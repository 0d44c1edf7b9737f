#pragma once

// The rate tables of the investment total (Thông tư 38/2026/TT-BXD and the fee regulations it
// names), read once from the carried data file ty-le-tt38.json: percentages by scale in billions
// of đồng, looked up with linear interpolation between the scale points.

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/number/decimal.h"

namespace velor {

// One table: its scale points and, per row key, one value per point (none where a cell is empty).
// A table with one row for every kind keys it "*".
struct BangMoc {
    std::string ten;  // "Bảng 2.5", "Phí thẩm định dự án", …
    std::vector<Decimal> moc;
    std::map<std::string, std::vector<std::optional<Decimal>>, std::less<>> dong;
    std::map<std::string, std::string, std::less<>>
        theoLoai;  // kind -> row, when rows are not kinds
    std::optional<Decimal> toiThieu;
    std::optional<Decimal> toiDa;

    // The row of a kind: its own, the shared "*", or the one `theoLoai` names; null when none.
    const std::vector<std::optional<Decimal>>* dongCua(std::string_view loai) const;
};

struct BangThietKe {
    BangMoc kt;        // technical design, one row per level
    BangMoc bvtc;      // construction drawings without technical design
    Decimal phanBvtc;  // share of technical design paid for drawings after it
};

struct BangTt38 {
    std::map<std::string, BangMoc, std::less<>> tyLe;
    std::map<std::string, BangThietKe, std::less<>> thietKe;  // by kind
    std::map<std::string, BangMoc, std::less<>> phi;
    std::map<std::string, BangMoc, std::less<>> quyetToan;
};

// The tables of a "ty-le-tt38/1" text; empty tables for any other text.
BangTt38 docBangTt38(std::string_view bytes);
// The carried tables, read at first use.
const BangTt38& bangTt38();

// x = base ÷ 10⁹: at or below the first point the first value, above the last the last, else
// the straight line between the two points around x. Points whose value is none are dropped
// first; none when no value is left.
std::optional<Decimal> noiSuy(std::span<const Decimal> moc,
                              std::span<const std::optional<Decimal>> giaTri, const Decimal& coSo);

std::optional<Decimal> traBangTyLe(std::string_view bang, std::string_view loai,
                                   const Decimal& coSo);
// kieu: "kt", "bvtc" or "bvtc3b" (technical design × the kind's share).
std::optional<Decimal> traTyLeThietKe(std::string_view kieu, std::string_view loai,
                                      std::string_view cap, const Decimal& coSo);
std::optional<Decimal> traPhi(std::string_view bang, std::string_view loai, const Decimal& coSo);
std::optional<Decimal> traQuyetToan(std::string_view bang, const Decimal& coSo);

}  // namespace velor

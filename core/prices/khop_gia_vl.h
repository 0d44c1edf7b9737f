#pragma once

// Matching the project's materials against a published material price table: the name and unit
// forms that are compared, the table's token index (the shared search index over its lines), the
// suggestions and the sure match of one material, and the state of each material's row.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"
#include "core/norms/search_index.h"
#include "core/number/decimal.h"

namespace velor {

// NFC, lower case, no white space, "³" and "²" as digits; "lit", "md", "tan" as "lít", "m", "tấn".
std::string chuanHoaDonVi(std::string_view donVi);
// The name as matching compares it: lower case, the old tone placements moved, "pc 30" joined,
// "các loại" dropped, "1 x 2" joined, blanks collapsed and trimmed.
std::string chuanHoaTen(std::string_view ten);
// The tokens of a normalised text.
std::vector<std::string> tuCuaTen(std::string_view chuanHoa);
// "<normalised name>|<normalised unit>": the key of a remembered choice.
std::string khoaVatLieu(std::string_view ten, std::string_view donVi);
// The other names a material is also searched by (empty when no rule applies).
std::vector<std::string> bienTheTen(std::string_view tenChuanHoa);

// A line priced per kg or litre whose packing names a drum, can, bag… : never converted or
// matched automatically.
bool laDongDongGoi(const json::Value& line);
// How many table units make one unit of the material: "1" for equal units, "0,001" from kg to
// tấn, "1000" from tấn to kg; none otherwise (and always for a packed line).
std::optional<std::string> quyDoiTuDong(std::string_view donViVatLieu, const json::Value& line);

// The lines of one checked "vat-lieu" period with their index.
class BangGiaVatLieu {
public:
    explicit BangGiaVatLieu(json::Value duLieu);

    const json::Value& duLieu() const { return duLieu_; }
    const json::Array& dong() const { return dong_; }
    const json::Value& line(std::uint32_t k) const { return dong_[k]; }
    // The name search of the chooser runs over the same index.
    const SearchIndex& chiMuc() const { return index_; }

    // Lines whose first token is the first of `tokens`, whose unit is compatible with `donVi`
    // (equal, or kg with tấn) and whose tokens hold every token; from the rarest token, in line
    // order.
    std::vector<std::uint32_t> timTheoTu(std::span<const std::string> tokens,
                                         std::string_view donVi) const;
    // The line a reference names by its six identifying values: the only one, or among several
    // of one price the one with the reference's id (else the first); none otherwise.
    std::optional<std::uint32_t> timLai(const json::Value& reference) const;

private:
    json::Value duLieu_;
    json::Array dong_;
    std::vector<std::string> texts_;  // normalised "<ten> <quyCach>" per line
    std::vector<std::string> units_;  // normalised unit per line
    std::vector<Decimal> prices_;     // giaTruocThue
    SearchIndex index_;
};

// The reference of a line as a match records it, with the factor when one is set.
json::Value thamChieuDong(const json::Value& line, std::string_view quyDoi);

struct GoiYVatLieu {
    std::vector<std::uint32_t> ungVien;  // candidates, cheapest first
    std::optional<std::uint32_t> chac;   // the sure match
    std::string quyDoi;                  // the remembered factor of a re-found match
};

// The suggestions for one material; `daNho` is its remembered match (null when none).
GoiYVatLieu goiYVatLieu(const BangGiaVatLieu& bang, std::string_view ten, std::string_view donVi,
                        std::string_view khuVuc, const json::Value& daNho);

// A material of the project as the table is matched for it.
struct VatLieuCanGia {
    std::string ma;
    std::string ten;
    std::string donVi;
};

// One row of the dialog without the user's choices (the automatic state).
struct DongLapGia {
    VatLieuCanGia vatLieu;
    std::string trangThai;  // "chua-chon", "mat-dong", "thieu-quy-doi", "giu", "doi"
    json::Value khop;       // the match (a line reference), or null
    std::optional<std::uint32_t> dong;
    std::string quyDoi;
    std::optional<Decimal> giaHienTai;
    std::optional<Decimal> giaMoi;
    std::size_t soUngVien = 0;
};

// The price of a table line (`giaTruocThue`), none when unreadable.
std::optional<Decimal> giaDong(const json::Value& line);

// The row's line, factor, new price and state from its match (`khop`; null: none): the line found
// again in the table (or `dong` when the caller already has it), the match's factor else the
// automatic conversion, the new price rounded to whole đồng.
void datTrangThai(DongLapGia& row, const BangGiaVatLieu& bang,
                  std::optional<std::uint32_t> dong = std::nullopt);

// The rows of the project's materials: a material with a published price that no applied table
// wrote keeps it (no automatic match); `daNhoTinh` holds the remembered choices of the table's
// province ({material key → line reference}).
std::vector<DongLapGia> dongLapGia(const json::Value& duAn, const BangGiaVatLieu& bang,
                                   std::span<const VatLieuCanGia> vatLieu, std::string_view khuVuc,
                                   const json::Value& daNhoTinh);

}  // namespace velor

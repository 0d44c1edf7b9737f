#pragma once

// Cell references in the worksheet's typed texts. They are stored as "{<row id>!<column id>}";
// the page shows them as the grid's A1 addresses and turns them into the page's reference keys
// in link formulas.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/document/json_value.h"
#include "core/worksheet/cell_refs.h"
#include "core/worksheet/grid_rows.h"
#include "sheets/cong_trinh_columns.h"

namespace velor::sheets {

// The reserved id of a title row: "__dau_" + name + "__" ("tieuDe", "thongTu", "congTrinh",
// "hangMuc", "cot1", "cot2").
std::string idDongDau(std::string_view name);
inline constexpr std::string_view kIdDongMoi = kDongMoi;
inline constexpr std::string_view kIdDongTong = kDongTong;

// The grid's addressing (title rows 1-6, the work item rows from 7 in document order, hidden ones
// keeping their numbers, the new row, a last visible subtotal row after it, the total row) over
// the page's displayed columns.
class DiaChiBangTinh {
public:
    DiaChiBangTinh(const json::Array& rows, std::span<const CotHien> displayed);

    std::optional<int> soDong(std::string_view rowId) const;
    std::optional<std::string> chuCot(std::string_view columnId) const;

    // Every internal reference written as "<letters><number>", or "#REF!" when its row or column
    // is not there.
    std::string hienA1(std::string_view text) const;
    const BanDoDiaChi& luoi() const { return grid_; }

private:
    BanDoDiaChi grid_;
};

// "{<row id>!<column>}" written as "{o.<row id>.<column>}".
std::string thanhKhoaLienKet(std::string_view text);

// Whether the text holds an internal reference.
bool coThamChieuTrong(std::string_view text);

}  // namespace velor::sheets

#pragma once

// Where the worksheet grid stores what is typed into a cell, and the small row-list helpers the
// set-cell operation and the edits built on it share.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json.h"
#include "core/worksheet/cell_refs.h"

namespace velor {

// A row field, or one key of a map field of the row (`khoa` empty for a plain field).
struct NoiLuu {
    std::string truong;
    std::string khoa;
};

// Where a value typed into the column `cot` of a row of kind `loai` goes: the field the column
// names when that kind carries it, else the row's `oNhap` under the column id. `cot` may also be
// the note or dimension formula ("ghiChu", "congThucKT") or a map field with its key ("heSo.vl",
// "haoPhi.<key>" for `haoPhiSua`). None for anything else (`id`, `loai`, `an`, ...).
std::optional<NoiLuu> noiLuu(std::string_view cot, std::string_view loai);

// The grid's column ids in default order (before the user hides or moves any).
std::vector<std::string> cotMacDinh();

// Whether the id is one of the grid's columns.
bool laCotLuoi(std::string_view cot);

// Whether A1 addresses typed into the column are kept as typed (codes, units, drawing marks).
bool giuNguyenDiaChi(std::string_view cot);

// The row with the field set; an empty value removes it (an empty `ten` stays) and a map left
// empty is removed.
json::Object datTruong(const json::Object& row, const NoiLuu& noi, std::string_view value);

// The stored text, empty when there is none.
std::string_view docTruong(const json::Object& row, const NoiLuu& noi);

// Whether the text has two white-space characters in a row.
bool coHaiKhoangTrang(std::string_view text);

// Where a row typed on the new row goes: before the trailing subtotal rows.
std::size_t viTriDongMoi(const json::Array& rows);

// The rows with the typed quantity removed from the task that the measurement line at `index`
// belongs to (the nearest row above that is not a measurement line, when it is a task).
json::Array boKlCuaCongTac(const json::Array& rows, std::size_t index);

// A fresh empty task {id, loai, ten}.
json::Object congTacMoi(const json::Array& rows);

// The set-cell operation on the rows of a work item, before subtotals are restored: the value
// typed into the cell of the row at `index`, or of the new row for kDongMoiViTri. Gives the rows
// and the position of the row the value went to (kDongMoiViTri when the new row stayed empty).
inline constexpr std::size_t kDongMoiViTri = static_cast<std::size_t>(-1);
struct DongDaGhi {
    json::Array rows;
    std::size_t viTri = kDongMoiViTri;
};
DongDaGhi ghiDong(const json::Array& rows, std::size_t index, std::string_view cot,
                  std::string_view giaTri, const BanDoDiaChi& diaChi);

}  // namespace velor

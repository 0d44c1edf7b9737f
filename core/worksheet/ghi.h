#pragma once

// The worksheet grid's set-cell operation and the edits built on it: pasting a block, clearing a
// block and filling a row from codes chosen in the lookup. Every edit is pure and gives back a new
// project document (the same object when nothing changed).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json.h"
#include "core/worksheet/cell_refs.h"
#include "core/worksheet/grid_rows.h"
#include "core/worksheet/tra_ma.h"

namespace velor {

struct KetQuaGhi {
    json::Value duAn;                    // the new document (the same object when nothing changed)
    std::optional<std::string> khoaGop;  // merge key: "tenCT", "tenHM:<id>"; none for a cell edit
    std::string dongId;  // the row the value went to (the created row on the new row)
};

// One confirmed value typed into the cell (dongId, cot) of the work item, with every rule of
// the set-cell operation (new rows, measurement lines, sub-headings from two blanks in a code,
// map fields "haoPhi.<key>", "heSo.vl", "donGiaNhap.nc", "thanhTienNhap.m", `oNhap` on other row
// kinds, title rows: project name, work item name, free texts as hand edits under
// "cong-trinh:<hmId>"), followed by restoreSubtotals. cot is a column id of the worksheet
// ("stt", "ma", "ten", "kl", "dgVL", ...) or a field path such as "haoPhi.<key>".
KetQuaGhi ghi(const json::Value& duAn, std::string_view hangMucId, std::string_view dongId,
              std::string_view cot, std::string_view giaTri, const BanDoDiaChi& diaChi);

// A pasted block (rows of cell texts) starting at (dongId, cot): each line to the next shown row
// (`dongLuoi` order with the same anDienGiai), each value to the next displayed column, new rows
// created when the rows run out, cells that cannot be edited skipped. One new document.
json::Value dan(const json::Value& duAn, std::string_view hangMucId, std::string_view dongId,
                std::string_view cot, const std::vector<std::vector<std::string>>& khoi,
                const std::vector<std::string>& cotHienThi, bool anDienGiai,
                const BanDoDiaChi& diaChi);

// Clearing a block: every cell of those rows x columns on work item rows set to empty; one
// document.
json::Value xoaKhoi(const json::Value& duAn, std::string_view hangMucId,
                    const std::vector<std::string>& dongIds, const std::vector<std::string>& cotIds,
                    const BanDoDiaChi& diaChi);

// Codes chosen in the lookup popup for the row (the new row included): the first code replaces
// the row's code, name and unit and clears its overrides; further codes become new tasks after the
// row's measurement lines; codes unknown to traMa are ignored. `dongId` of the result is the row.
KetQuaGhi chenMa(const json::Value& duAn, std::string_view hangMucId, std::string_view dongId,
                 const std::vector<std::string>& cacMa, const TraMa& traMa);

// Whether the cell may be edited (title rows' fixed cells, the total row, a subtotal's
// description, ... are not). Merge-covered cells are the grid's business.
bool suaDuoc(const json::Value& hangMuc, const DongLuoi& dong, std::string_view cot);

// The text an editor starts with for the cell: the stored typed text in A1 form (empty when
// nothing is typed).
std::string chuDangGo(const json::Value& duAn, const json::Value& hangMuc, const DongLuoi& dong,
                      std::string_view cot, const BanDoDiaChi& diaChi);

}  // namespace velor

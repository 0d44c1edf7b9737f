#pragma once

// The worksheet's row commands on a work item: inserting a row, deleting rows (with the rule of
// when to ask first), hiding and showing rows, and what the level buttons may do. Every command
// is pure: it gives back a new document, the same object when nothing changed.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json.h"
#include "core/document/work_item.h"

namespace velor {

// The rows of a work item changed by `change`, then restoreSubtotals: the one way every row
// command changes a work item. The same document when there is no such work item or nothing
// changed.
json::Value doiDongHangMuc(const json::Value& duAn, std::string_view hangMucId,
                           const std::function<json::Array(const json::Array&)>& change);

// The rows of the work item with that id (none when there is no such item).
json::Array dongHangMuc(const json::Value& duAn, std::string_view hangMucId);

// Position of the row with that id, or npos.
std::size_t viTriCuaDong(const json::Array& rows, std::string_view id);

// The block of the row at `index`, as positions [dau, cuoi): a task with the measurement lines
// right below it; a heading with every row up to the next heading; any other row alone.
struct KhoiDong {
    std::size_t dau = 0;
    std::size_t cuoi = 0;
};
KhoiDong khoiDong(const json::Array& rows, std::size_t index);

struct DongMoiChen {
    json::Value duAn;
    std::string id;  // of the inserted row
};

// A new empty row before the row with that id: a measurement line when that row is one, else a
// task; appended at the end when the id names no row (the new row, empty space).
DongMoiChen chenDong(const json::Value& duAn, std::string_view hangMucId, std::string_view dongId);

// What deleting the selected rows would do.
struct KeHoachXoa {
    std::vector<std::size_t> viTri;  // positions removed, ascending
    std::size_t soChon = 0;          // selected rows found
    bool canHoi = false;             // more rows than selected, or a row with a description/code
};
KeHoachXoa keHoachXoa(const json::Array& rows, std::span<const std::string> dongIds);

// "Bạn có muốn xóa dòng này không?" or "Bạn có muốn xóa <n> dòng này không?".
std::string cauHoiXoa(std::size_t soChon);

struct KetQuaXoa {
    json::Value duAn;
    std::string dongTiepTheo;  // the row now at the first deleted position (empty: none)
};
KetQuaXoa xoaDong(const json::Value& duAn, std::string_view hangMucId,
                  std::span<const std::string> dongIds);

// "Ẩn dòng": `an` on every row of the row's block. "Hiện dòng": `an` cleared on every row.
json::Value anKhoi(const json::Value& duAn, std::string_view hangMucId, std::string_view dongId);
json::Value hienMoiDong(const json::Value& duAn, std::string_view hangMucId);
std::size_t soDongAn(const json::Array& rows);

// What the level buttons show for the selection.
struct TrangThaiCap {
    bool doiDuoc = false;  // some selected row may change level
    std::string lyDo;      // "Không đổi cấp được: <reason of the focused row>" otherwise
    int capHienTai = -1;   // the focused row's level; -1 without a focused work item row
    bool danhSoDuoc = false;  // the focused row is a heading
    std::string danhSo;       // its numbering style
};
TrangThaiCap trangThaiCap(const json::Array& rows, std::span<const std::string> dongChon,
                          std::string_view dongFocus);

}  // namespace velor

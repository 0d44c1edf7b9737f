#pragma once

// The dialog "Cung đường: … → Công trình" without its widgets: what it opens with (the route of a
// material's key, or one empty segment of the default class, and the coordinates typed for the
// route's source and for the site), its texts, the total line, and "Lưu", which writes the
// segments and the coordinates in one new document.

#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"
#include "core/transport/cung_duong.h"
#include "core/transport/cuoc_oto.h"

namespace velor {

struct HopCungDuong {
    std::string ma;      // the material the dialog was opened for
    std::string khoa;    // its route's key
    std::string tieuDe;  // "Cung đường: <source or material name> → Công trình"
    std::string phuDe;   // the instruction and "Dùng chung cho: <materials sharing the route>."
    CungDuong doan;      // the stored route, or one empty segment of the default class
    std::string toaDoNguon;
    std::string toaDoCongTrinh;
    bool moBanDo = false;  // shown at opening: some segment has a shape
};

// The dialog for material `ma` among the freight rows of the project.
HopCungDuong moHopCungDuong(const json::Value& duAn, const std::vector<DongCuocOto>& dong,
                            std::string_view ma);

// "Tổng <km> km. Quy đổi theo bậc: ≤1 km <x>; ≤10 km <y>; ≤60 km <z>; >60 km <w>." with 3
// decimals, "0" for none.
std::string dongTongCungDuong(const CungDuong& cungDuong);

// The read point of a typed coordinate, or "Chưa đọc được tọa độ".
std::string nhanToaDo(std::string_view text);

// The choices of the class box: "L<n> (hệ số <coefficient>)" for L1 … L6.
std::vector<std::string> luaChonLoaiDuong();

// "Lưu": the segments that have a name or a length become the route of the material's key (none:
// the route goes), and the two coordinate texts are stored (an empty one removed).
json::Value luuHopCungDuong(const json::Value& duAn, std::string_view ma, const CungDuong& doan,
                            std::string_view toaDoNguon, std::string_view toaDoCongTrinh);

}  // namespace velor

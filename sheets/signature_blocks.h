#pragma once

// Where the lines of signature blocks go, worked out once for the screen, the printed page and
// the workbook: each block's box across the table and the top of its date, title and name lines.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"

namespace velor::sheets {

// Shown for a date line whose text is empty.
inline constexpr std::string_view kNgayMacDinh = "…. , ngày …. tháng …. năm ……";

enum class LoaiDongKy { Ngay, ChucDanh, Ten };

struct DongKy {
    LoaiDongKy loai = LoaiDongKy::ChucDanh;
    std::size_t nguoi = 0;  // the signer of a name line (0 for `ten`, then `nguoiThem`)
    double tren = 0;        // top, from the block's top
    std::string chu;        // the text printed; empty titles and names stay empty
};

struct HinhKhoiKy {
    std::string id;
    std::size_t thuTu = 0;  // index in the layout's `khoi`
    double x = 0;           // box, in the same unit as the table width given
    double y = 0;
    double rong = 0;
    double cao = 0;
    std::vector<DongKy> dong;
};

// A number field of a block; missing, unreadable or infinite numbers give the fallback.
double soCuaKhoi(const json::Value& value, double fallback = 0);

// The layout in the block form {khoi: [...]}: the older {hang: rows} form converted over the
// table's column widths; a layout already in block form comes back as it is.
json::Value khoiCuaBoCuc(const json::Value& layout, std::span<const int> columnWidths);

// The boxes and lines of the blocks across a table `width` wide, from `top` down. Positions and
// widths are clamped into the table; a layout without `khoi` gives none.
std::vector<HinhKhoiKy> hinhKhoiKy(const json::Value& layout, double width, double top);

}  // namespace velor::sheets

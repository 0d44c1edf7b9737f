#pragma once

// Changes of a signature layout (block form) made on the sheet: moving with snapping, resizing,
// the block's own commands, aligning with the other blocks and saving the layout as a template.
// Each returns the new layout; an unknown block id leaves it unchanged.

#include <optional>
#include <string>
#include <string_view>

#include "core/document/json_value.h"

namespace velor::sheets {

// A block's geometry as the user drags it: x and width as fractions of the table width, y and
// the signing room in pixels.
struct ViTriKhoi {
    double x = 0;
    double rong = 1;
    double y = 0;
    double cao = 0;
};

std::optional<ViTriKhoi> viTriKhoi(const json::Value& layout, std::string_view id);

// Within 0.08 <= rong <= 1, 0 <= x <= 1 - rong, y >= 0 and cao >= 0.
ViTriKhoi rangBuoc(ViTriKhoi at);

// Where a moved block settles, with the guides it snapped to: its title line to another block's
// within 8 pixels; its left edge, right edge or centre to 0, 0.5, 1 or another block's left,
// right or centre within 0.012 of the width (the nearest wins).
struct KetQuaBat {
    ViTriKhoi viTri;
    std::optional<double> docX;    // vertical guide, as a fraction of the width
    std::optional<double> ngangY;  // horizontal guide, pixels from the layout's top
};
KetQuaBat batKhiDoi(const json::Value& layout, std::string_view id, ViTriKhoi wanted);

// A dragged left or right edge snaps to 0, 0.5, 1 and the other blocks' edges within 0.012.
double batMep(const json::Value& layout, std::string_view id, double edge);

json::Value datViTri(const json::Value& layout, std::string_view id, ViTriKhoi at);
json::Value xoaKhoi(const json::Value& layout, std::string_view id);
json::Value themNguoiKy(const json::Value& layout, std::string_view id);
json::Value botNguoiKy(const json::Value& layout, std::string_view id);
json::Value datNgay(const json::Value& layout, std::string_view id, bool withDate);
// A text of the block: "chucDanh", "chuNgay", "ten" (signer 0) or a further signer's name.
json::Value datChu(const json::Value& layout, std::string_view id, std::string_view field,
                   std::size_t signer, std::string_view text);

// "Thẳng hàng", "Thẳng cột" and "Chia đều" with the block `id` as the reference.
json::Value thangHang(const json::Value& layout, std::string_view id);
json::Value thangCot(const json::Value& layout, std::string_view id);
json::Value chiaDeu(const json::Value& layout, std::string_view id);

// The layout with a copied block (its id left out) added under `id`, moved by 0.02 of the width
// and 20 pixels down while another block sits within 0.005 of its x and 4 pixels of its y.
json::Value danKhoi(const json::Value& layout, const json::Value& block, const std::string& id);

// The stored template list with this layout saved under `name` (without block ids), replacing a
// template of the same name.
json::Value luuMau(const json::Value& stored, std::string_view name, const json::Value& layout);

}  // namespace velor::sheets

/*
 * Measures signature layouts in pixels and picks the one in effect. A layout holding a "khoi"
 * array is measured block by block, each block's y plus its own height; without that array the
 * older "hang" rows are walked from top to bottom, each row starting where the previous one left
 * off. The functions only read the JSON and share no state.
 */
#include "sheets/signature_layout.h"

#include <algorithm>
#include <cmath>

namespace velor::sheets {
namespace {

double number(const json::Value& value, double fallback = 0)
{
    const double n = value.numberOr(fallback);
    // A NaN or infinity would spread through the sums and maxima below, so it counts as the
    // fallback, like a value that is no number.
    return std::isfinite(n) ? n : fallback;
}

std::size_t count(const json::Value& list)
{
    const json::Array* items = list.asArray();
    return items != nullptr ? items->size() : 0;
}

// Blocks of the older row form: rows with empty lines above and signing lines, their blocks
// placed by column.
double rowLayoutHeight(const json::Array& rows)
{
    double top = 0;
    double height = 0;
    for (const json::Value& row : rows) {
        top += number(row.get("cachTren")) * kDongKy;
        const double room = number(row.get("caoKy")) * kDongKy;
        const json::Array* blocks = row.get("khoi").asArray();
        bool dated = false;
        if (blocks != nullptr) {
            for (const json::Value& block : *blocks) {
                dated = dated || block.get("ngay").boolOr(false);
            }
            for (const json::Value& block : *blocks) {
                const bool own = block.get("ngay").boolOr(false);
                // Once a block in the row has a date line, the undated ones start one line lower
                // so that titles stay level. With caoKy 3 and one signer, both kinds end at 156:
                // 26 + 104 + 26.
                const double y = top + (dated && !own ? kDongKy : 0);
                const double titleTop = own ? kDongKy : 0;
                const double signers = 1 + static_cast<double>(count(block.get("nguoiThem")));
                height = std::max(height, y + titleTop + signers * (kDongKy + room) + kDongKy);
            }
        }
        top += ((dated ? 3 : 2) + number(row.get("caoKy"))) * kDongKy;
    }
    return height;
}

}  // namespace

json::Value boCucKy(const std::optional<json::Value>& stored, const Trang& page)
{
    if (stored) {
        return *stored;
    }
    return page.kyMacDinh;
}

bool coKhoiKy(const json::Value& layout)
{
    if (count(layout.get("khoi")) > 0) {
        return true;
    }
    if (const json::Array* rows = layout.get("hang").asArray()) {
        return std::any_of(rows->begin(), rows->end(),
                           [](const json::Value& row) { return count(row.get("khoi")) > 0; });
    }
    return false;
}

double chieuCaoKhoi(const json::Value& block)
{
    const double titleTop = block.get("ngay").boolOr(false) ? kDongKy : 0;
    // Negative room counts as none. An undated block with cao 78 and one signer is 0 + (26 + 78) +
    // 26 = 130 high.
    const double room = std::max(0.0, number(block.get("cao")));
    const double signers = 1 + static_cast<double>(count(block.get("nguoiThem")));
    return titleTop + signers * (kDongKy + room) + kDongKy;
}

double chieuCaoBoCuc(const json::Value& layout)
{
    // An empty "khoi" array still decides: the height is 0 and the rows are not consulted.
    if (const json::Array* blocks = layout.get("khoi").asArray()) {
        double height = 0;
        for (const json::Value& block : *blocks) {
            height = std::max(height, number(block.get("y")) + chieuCaoKhoi(block));
        }
        return height;
    }
    if (const json::Array* rows = layout.get("hang").asArray()) {
        return rowLayoutHeight(*rows);
    }
    return 0;
}

}  // namespace velor::sheets

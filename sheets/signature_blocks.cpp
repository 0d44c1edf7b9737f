/*
 * Works out where signature blocks and their lines stand. khoiCuaBoCuc turns the row form into
 * free blocks, whose x and width are fractions of the table while y and height are absolute;
 * hinhKhoiKy scales the fractions by the given width and stacks the lines of each block.
 * hinhKhoiKy reads only the block form, so a layout in rows has to be converted first.
 */
#include "sheets/signature_blocks.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "sheets/signature_layout.h"

namespace velor::sheets {
namespace {

std::string text(const json::Value& value)
{
    const std::string* found = value.asString();
    return found != nullptr ? *found : std::string();
}

// Sum of the first `count` widths.
double widthBefore(std::span<const int> widths, double count)
{
    // Clamped before the cast, since converting a negative or too large double to size_t is
    // undefined. A fraction of a column is cut off.
    const auto n =
        static_cast<std::size_t>(std::clamp(count, 0.0, static_cast<double>(widths.size())));
    return std::accumulate(widths.begin(), widths.begin() + static_cast<std::ptrdiff_t>(n), 0.0);
}

}  // namespace

double soCuaKhoi(const json::Value& value, double fallback)
{
    const double n = value.numberOr(fallback);
    return std::isfinite(n) ? n : fallback;
}

// `top` runs down the rows in units of kDongKy: a row takes its gap, two lines (three with a date)
// and its signing height. A gap of 1 and a signing height of 3 with a date move it by 1 + 3 + 3 =
// 7 units.
json::Value khoiCuaBoCuc(const json::Value& layout, std::span<const int> columnWidths)
{
    const json::Array* rows = layout.get("hang").asArray();
    if (layout.get("khoi").asArray() != nullptr || rows == nullptr) {
        return layout;
    }
    const double total = widthBefore(columnWidths, static_cast<double>(columnWidths.size()));
    const double columns = static_cast<double>(columnWidths.size());
    json::Array blocks;
    double top = 0;
    std::size_t made = 0;
    for (const json::Value& row : *rows) {
        top += soCuaKhoi(row.get("cachTren")) * kDongKy;
        const double signing = soCuaKhoi(row.get("caoKy"));
        const json::Array* own = row.get("khoi").asArray();
        bool dated = false;
        if (own != nullptr) {
            // The whole row is searched before any block is converted, because one dated block
            // pushes the undated ones down a line to keep the titles level.
            for (const json::Value& block : *own) {
                dated = dated || block.get("ngay").boolOr(false);
            }
            for (const json::Value& block : *own) {
                const double first = soCuaKhoi(block.get("cot"));
                const double span = soCuaKhoi(block.get("rong"), 1);
                // With widths 100, 100, 200, a block at cot 1 with rong 1 gets x = 100 / 400 =
                // 0.25 and ends at 200 / 400, so its width is 0.25. Without column widths it spans
                // the whole table.
                const double x = total > 0 ? widthBefore(columnWidths, first) / total : 0;
                const double end = std::min(columns, first + span);
                const double rong =
                    std::max(0.05, (total > 0 ? widthBefore(columnWidths, end) / total : 1) - x);
                const bool withDate = block.get("ngay").boolOr(false);
                json::Object converted =
                    block.asObject() != nullptr ? *block.asObject() : json::Object();
                // `made` counts across all rows, so the ids do not repeat, and converting the same
                // layout again gives the same ids.
                converted = converted.erase("cot")
                                .set("id", "cu" + std::to_string(made++))
                                .set("x", x)
                                .set("rong", rong)
                                .set("y", top + (dated && !withDate ? kDongKy : 0))
                                .set("cao", signing * kDongKy);
                blocks = blocks.push_back(std::move(converted));
            }
        }
        top += ((dated ? 3 : 2) + signing) * kDongKy;
    }
    return json::Object{{"khoi", std::move(blocks)}};
}

std::vector<HinhKhoiKy> hinhKhoiKy(const json::Value& layout, double width, double top)
{
    std::vector<HinhKhoiKy> shapes;
    const json::Array* blocks = layout.get("khoi").asArray();
    if (blocks == nullptr) {
        return shapes;
    }
    std::size_t index = 0;
    for (const json::Value& block : *blocks) {
        HinhKhoiKy shape;
        shape.id = text(block.get("id"));
        shape.thuTu = index++;
        // The width comes first because it limits x: a rong of 0.4 with x 0.9 moves x back to 0.6.
        const double rong = std::clamp(soCuaKhoi(block.get("rong"), 1), 0.0, 1.0);
        const double x = std::clamp(soCuaKhoi(block.get("x")), 0.0, 1.0 - rong);
        shape.x = x * width;
        shape.rong = rong * width;
        shape.y = top + soCuaKhoi(block.get("y"));
        const double room = std::max(0.0, soCuaKhoi(block.get("cao")));
        double line = 0;
        if (block.get("ngay").boolOr(false)) {
            std::string date = text(block.get("chuNgay"));
            shape.dong.push_back(
                {LoaiDongKy::Ngay, 0, 0, date.empty() ? std::string(kNgayMacDinh) : date});
            line = kDongKy;
        }
        shape.dong.push_back({LoaiDongKy::ChucDanh, 0, line, text(block.get("chucDanh"))});
        std::vector<std::string> names{text(block.get("ten"))};
        if (const json::Array* more = block.get("nguoiThem").asArray()) {
            for (const json::Value& signer : *more) {
                names.push_back(text(signer.get("ten")));
            }
        }
        // `line` starts at the title's top, and each name stands one line plus the signing room
        // below the line before. Undated, with a room of 60, the names lie at kDongKy + 60 and 2 *
        // kDongKy + 120. An empty `ten` still takes its line.
        for (std::size_t i = 0; i < names.size(); ++i) {
            line += kDongKy + room;
            shape.dong.push_back({LoaiDongKy::Ten, i, line, std::move(names[i])});
        }
        shape.cao = line + kDongKy;
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

}  // namespace velor::sheets

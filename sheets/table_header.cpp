/*
 * Turns a flat list of columns into two header rows. A column without a sub-title fills both rows
 * with one merged cell, while neighbours with the same group title share one cell above their
 * sub-titles. Both rows are gathered in a single pass and handed to the builder at the end, upper
 * row first.
 */
#include "sheets/table_header.h"

namespace velor::sheets {

void dauBangHaiDong(SheetBuilder& builder, std::span<const CotDau> columns, const DinhDang& style)
{
    const DinhDang look = style.empty() ? ghepKieu({dam(), giua()}) : style;
    const auto cell = [&look](std::string text) {
        O o;
        o.gt = std::move(text);
        o.dd = look;
        o.xuong = true;
        return o;
    };
    std::vector<ODat> upper;
    std::vector<ODat> lower;
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const int column = static_cast<int>(k);
        if (columns[k].phu.empty()) {
            O o = cell(columns[k].nhom);
            // The count is of further rows covered, here the lower one, whose cell is marked as
            // merged away.
            o.gopDoc = 1;
            upper.push_back({column, std::move(o)});
            O covered;
            covered.biGop = true;
            lower.push_back({column, std::move(covered)});
            continue;
        }
        const bool startsRun =
            k == 0 || columns[k - 1].phu.empty() || columns[k - 1].nhom != columns[k].nhom;
        if (startsRun) {
            std::size_t end = k;
            while (end + 1 < columns.size() && !columns[end + 1].phu.empty() &&
                   columns[end + 1].nhom == columns[k].nhom) {
                ++end;
            }
            O o = cell(columns[k].nhom);
            // Likewise the further columns: a run over columns 2 to 4 gives 4 - 2 = 2. The later
            // columns of the run add no upper cell.
            o.gop = static_cast<int>(end - k);
            upper.push_back({column, std::move(o)});
        }
        lower.push_back({column, cell(columns[k].phu)});
    }
    builder.dongBang(std::move(upper));
    builder.dongBang(std::move(lower));
}

}  // namespace velor::sheets

/*
 * Builds a page from the top down: construction fixes the columns, the row methods append, and ket
 * hands the page over. Rows assembled here get one slot per column existing at that moment, so the
 * columns must be in place before the first row. All appends end in themDong.
 */
#include "sheets/builder.h"

#include <cmath>
#include <numeric>
#include <utility>

namespace velor::sheets {

std::vector<int> coGianCot(std::span<const double> relative, int total)
{
    std::vector<int> widths;
    if (relative.empty()) {
        return widths;
    }
    const double sum = std::accumulate(relative.begin(), relative.end(), 0.0);
    widths.reserve(relative.size());
    int used = 0;
    for (std::size_t k = 0; k + 1 < relative.size(); ++k) {
        // Three equal widths over 100 give 33, 33 and, from the remainder below, 34. If the sum is
        // not positive, these columns get 0 and the last one takes the whole total.
        const int width = sum > 0 ? static_cast<int>(std::lround(relative[k] * total / sum)) : 0;
        widths.push_back(width);
        used += width;
    }
    widths.push_back(total - used);
    return widths;
}

SheetBuilder::SheetBuilder(std::span<const double> relativeWidths, std::string_view kieu)
{
    trang_.cot = coGianCot(relativeWidths);
    trang_.kieu = std::string(kieu);
}

SheetBuilder::SheetBuilder(std::initializer_list<double> relativeWidths, std::string_view kieu)
    : SheetBuilder(std::span<const double>(relativeWidths.begin(), relativeWidths.size()), kieu)
{
}

SheetBuilder SheetBuilder::theoDoRong(std::vector<int> widths)
{
    // The private default constructor leaves the columns empty, so the given widths bypass the
    // scaling.
    SheetBuilder builder;
    builder.trang_.cot = std::move(widths);
    return builder;
}

void SheetBuilder::dong(std::vector<ODat> cells, std::optional<int> cao, std::optional<Nguon> nguon)
{
    Dong row;
    row.o.resize(trang_.cot.size());
    for (ODat& cell : cells) {
        // The sign is tested first because a negative column cast to size_t would become a huge
        // index.
        if (cell.cot >= 0 && static_cast<std::size_t>(cell.cot) < row.o.size()) {
            row.o[static_cast<std::size_t>(cell.cot)] = std::move(cell.o);
        }
    }
    row.cao = cao;
    row.nguon = std::move(nguon);
    themDong(std::move(row));
}

void SheetBuilder::dongBang(std::vector<ODat> cells, std::optional<Nguon> nguon,
                            std::optional<int> cao)
{
    Dong row;
    row.o.resize(trang_.cot.size());
    for (ODat& cell : cells) {
        if (cell.cot >= 0 && static_cast<std::size_t>(cell.cot) < row.o.size()) {
            row.o[static_cast<std::size_t>(cell.cot)] = std::move(cell.o);
        }
    }
    // Marking comes after placement, since moving a cell in replaces the whole slot, flag
    // included. Columns without a given cell are marked too.
    for (O& cell : row.o) {
        cell.bang = true;
    }
    row.cao = cao;
    row.nguon = std::move(nguon);
    themDong(std::move(row));
}

void SheetBuilder::themDong(Dong row)
{
    // The row is stored as const behind a shared pointer, so it is complete once appended. Its
    // cell count is taken as given, not matched to the columns.
    trang_.dong.push_back(std::make_shared<const Dong>(std::move(row)));
}

void SheetBuilder::trong(int n)
{
    // Zero or a negative count appends nothing.
    for (int k = 0; k < n; ++k) {
        Dong row;
        row.o.resize(trang_.cot.size());
        themDong(std::move(row));
    }
}

Trang SheetBuilder::ket()
{
    // The column widths leave with the page, so rows added afterwards would have no cells until
    // new widths are set.
    return std::exchange(trang_, Trang{});
}

}  // namespace velor::sheets

/*
 * Turns a laid-over page into pixel column widths and row heights by measuring its texts. Widths
 * come first, since caoDongTinh wraps texts in the widths it is handed; rongCotTuDong puts the
 * fixed widths in itself, while fixed heights wait for a separate call to apCaoCoDinh. Both passes
 * walk the cells of `hien` and take fonts from TrangDaPhu::kieu, so format overrides affect the
 * sizes.
 */
#include "sheets/layout_sizes.h"

#include <algorithm>
#include <cmath>

#include "sheets/text_lines.h"

namespace velor::sheets {
namespace {

// `gop` counts the columns after the first: column 2 with gop 1 sums columns 2 and 3. A span
// running past the table is cut at its edge.
int spanWidth(std::span<const int> widths, std::size_t column, int gop)
{
    if (column >= widths.size()) {
        return kRongCotNgoai;
    }
    const std::size_t end = std::min(widths.size(), column + 1 + static_cast<std::size_t>(gop));
    int total = 0;
    for (std::size_t c = column; c < end; ++c) {
        total += widths[c];
    }
    return total;
}

int cellHeight(const TrangDaPhu& page, std::size_t row, std::size_t column, const O& cell,
               std::span<const int> widths, const TextMeasure& measure, int padding)
{
    const DinhDang style = page.kieu(row, column);
    const PhongChu font = phongChuCua(style);
    int lines = 1;
    // A cell with a chooser stays on one line even when its `xuong` flag is set.
    if (cell.xuong && cell.bam().empty()) {
        // The floor of 20 keeps a wrapping width when padding and badge use up a narrow column.
        const int room = std::max(20, spanWidth(widths, column, std::max(0, cell.gop)) - padding -
                                          themCho(cell));
        lines = soDongChu(font, cell.gt, room, measure);
    }
    return lines * caoDongChu(font.co) + 8;
}

}  // namespace

int caoDongChu(double fontSize)
{
    return static_cast<int>(std::lround(fontSize * 1.35));
}

int themCho(const O& cell)
{
    if (!cell.bam().empty()) {
        return kThemBam;
    }
    return cell.dau().empty() ? 0 : kThemDau;
}

std::vector<int> rongCotTuDong(const TrangDaPhu& page, const TextMeasure& measure, int padding)
{
    std::vector<int> widths = page.hien.cot;
    for (std::size_t r = 0; r < page.hien.soDong(); ++r) {
        const Dong& row = page.hien.row(r);
        const std::size_t columns = std::min(row.o.size(), widths.size());
        for (std::size_t c = 0; c < columns; ++c) {
            const O& cell = row.o[c];
            if (cell.gop > 0 || cell.biGop || !coNoiDung(cell)) {
                continue;
            }
            const PhongChu font = phongChuCua(page.kieu(r, c));
            // A wrapping cell asks just for its longest word, the rest can go to further lines;
            // other cells ask for their whole text.
            const double measured = cell.xuong && cell.bam().empty()
                                        ? rongTuDaiNhat(font, cell.gt, measure)
                                        : measure.rong(font, cell.gt);
            const int need = static_cast<int>(std::ceil(measured + padding + 2 + themCho(cell)));
            widths[c] = std::max(widths[c], need);
        }
    }
    // Fixed widths go in last and replace the measured ones, so they can also narrow a column.
    for (const auto& [column, width] : page.rongCoDinh) {
        if (column >= 0 && static_cast<std::size_t>(column) < widths.size()) {
            widths[static_cast<std::size_t>(column)] = width;
        }
    }
    return widths;
}

std::vector<int> caoDongTinh(const TrangDaPhu& page, std::span<const int> widths,
                             const TextMeasure& measure, int padding)
{
    struct Spread {
        std::size_t start;
        int height;
    };
    const std::size_t count = page.hien.soDong();
    std::vector<std::vector<Spread>> endingAt(count);
    std::vector<int> heights(count, kCaoDongCoSo);
    for (std::size_t r = 0; r < count; ++r) {
        const Dong& row = page.hien.row(r);
        int height = row.cao.value_or(kCaoDongCoSo);
        for (std::size_t c = 0; c < row.o.size(); ++c) {
            const O& cell = row.o[c];
            if (cell.biGop || !coNoiDung(cell)) {
                continue;
            }
            const int own = cellHeight(page, r, c, cell, widths, measure, padding);
            const std::size_t end =
                std::min(count - 1, r + static_cast<std::size_t>(std::max(0, cell.gopDoc)));
            // A vertically merged cell waits in the list of its last row, whose height is settled
            // once all rows above it are final.
            if (end == r) {
                height = std::max(height, own);
            } else {
                endingAt[end].push_back({r, own});
            }
        }
        // The last row takes what the rows above leave over: a merge needing 100 over rows of 26,
        // 26 and 26 raises the third to 100 - 52 = 48.
        for (const Spread& spread : endingAt[r]) {
            int above = 0;
            for (std::size_t k = spread.start; k < r; ++k) {
                above += heights[k];
            }
            height = std::max(height, spread.height - above);
        }
        heights[r] = height;
    }
    return heights;
}

std::vector<int> apCaoCoDinh(std::vector<int> heights, const std::map<int, int>& fixed, bool larger)
{
    // Rows outside the page are skipped, so stale entries do no more than drop out.
    for (const auto& [row, height] : fixed) {
        if (row >= 0 && static_cast<std::size_t>(row) < heights.size()) {
            int& at = heights[static_cast<std::size_t>(row)];
            at = larger ? std::max(at, height) : height;
        }
    }
    return heights;
}

}  // namespace velor::sheets

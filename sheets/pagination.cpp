/*
 * Computes how rows fall on printed pages, working in unscaled pixels: the width gives a shrink
 * factor, and dividing the printable height by it gives the row height a page can hold. Rows are
 * then cut greedily in order, with the table header copied onto later pages, and the end is
 * rebalanced around the signature row. Covers take another path, which squeezes or stretches their
 * rows to fill a single page.
 */
#include "sheets/pagination.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace velor::sheets {
namespace {

double sumOf(std::span<const int> heights, std::span<const std::size_t> rows)
{
    double total = 0;
    for (const std::size_t row : rows) {
        total += heights[row];
    }
    return total;
}

}  // namespace

// Wide tables shrink but narrow ones are not enlarged. With a printable width of 708 and columns
// adding up to 1400 the factor is 0.5; a printable height of 1008 then holds 2000 pixels of rows
// in caoMotTrang.
double heSoThuNho(const VungIn& area, std::span<const int> widths)
{
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    if (total <= 0) {
        return 1;
    }
    return std::min(1.0, (area.rong - 8) / total);
}

double caoMotTrang(const VungIn& area, double factor)
{
    return (area.cao - 8) / factor;
}

std::vector<std::size_t> dongDauBang(const Trang& page)
{
    std::vector<std::size_t> header;
    std::size_t first = 0;
    while (first < page.soDong() && !page.row(first).laBang()) {
        ++first;
    }
    if (first == page.soDong()) {
        return header;
    }
    std::size_t end = first;
    // The bound grows while the loop runs, so merges found in reached rows count too. If row 4
    // merges one row down and row 5 has its own merge of one row, the header is rows 4 to 6.
    for (std::size_t r = first; r <= end && r < page.soDong(); ++r) {
        for (const O& cell : page.row(r).o) {
            if (!cell.biGop && cell.gopDoc > 0) {
                end = std::max(end, r + static_cast<std::size_t>(cell.gopDoc));
            }
        }
    }
    // A merge may claim more rows than the page has; the clamp keeps the indices valid.
    end = std::min(end, page.soDong() - 1);
    for (std::size_t r = first; r <= end; ++r) {
        header.push_back(r);
    }
    return header;
}

std::optional<std::size_t> dongCuoi(const Trang& page)
{
    // The test comes before the decrement, so row 0 is visited and the unsigned index does not
    // wrap inside the loop.
    for (std::size_t r = page.soDong(); r-- > 0;) {
        const Dong& row = page.row(r);
        if (row.ky || row.coNoiDung()) {
            return r;
        }
    }
    return std::nullopt;
}

std::vector<TrangIn> phanTrang(std::span<const int> heights, double pageHeight,
                               std::span<const std::size_t> header,
                               const std::vector<bool>& tableRows,
                               std::optional<std::size_t> signatureRow)
{
    const auto isTable = [&tableRows](std::size_t row) {
        return row < tableRows.size() && tableRows[row];
    };
    const double headerHeight = sumOf(heights, header);
    const bool hasHeader = !header.empty();
    const std::size_t lastHeader = hasHeader ? header.back() : 0;
    // Rows of the header itself and rows outside the table start a page without a repeated header.
    const auto repeatsHeader = [&](std::size_t row) {
        return hasHeader && row > lastHeader && isTable(row);
    };
    std::vector<TrangIn> pages;
    TrangIn current;
    double height = 0;
    for (std::size_t row = 0; row < heights.size(); ++row) {
        const bool onlyHeader =
            !pages.empty() && current.soDongDau > 0 && current.dong.size() == current.soDongDau;
        if (!current.dong.empty() && height + heights[row] > pageHeight && !onlyHeader) {
            pages.push_back(std::move(current));
            current = TrangIn{};
            height = 0;
            if (repeatsHeader(row)) {
                current.dong.assign(header.begin(), header.end());
                current.soDongDau = header.size();
                height = headerHeight;
            }
        }
        // The row that caused a cut is added without a second height check, so a row taller than
        // the page still gets placed. With heights 30, 40, 40, 40, a page of 100 and row 0 as
        // header, the pages are [0, 1], [0, 2] and [0, 3].
        current.dong.push_back(row);
        height += heights[row];
    }
    // An empty sheet still yields one page, with no rows.
    if (!current.dong.empty() || pages.empty()) {
        pages.push_back(std::move(current));
    }
    // The signature row keeps three rows of the table's end with it: alone on the last page, or
    // with only one or two rows there (the amount in words under a total left on the page before),
    // it takes the rows it lacks from the page before, as many as fit.
    if (!signatureRow || pages.size() < 2) {
        return pages;
    }
    const TrangIn& last = pages.back();
    if (last.dong.size() < last.soDongDau + 1 || last.dong.back() != *signatureRow) {
        return pages;
    }
    const std::size_t kept = last.dong.size() - last.soDongDau - 1;
    if (kept >= 3) {
        return pages;
    }
    const std::vector<std::size_t> tail(
        last.dong.begin() + static_cast<std::ptrdiff_t>(last.soDongDau), last.dong.end());
    TrangIn& before = pages[pages.size() - 2];
    const std::size_t own = before.dong.size() - before.soDongDau;
    // Tries the largest move first and leaves the page before at least one row of its own. With
    // one row kept and five own rows there, it tries two rows, then one.
    for (std::size_t d = std::min<std::size_t>(3 - kept, own == 0 ? 0 : own - 1); d >= 1; --d) {
        const std::vector<std::size_t> moved(before.dong.end() - static_cast<std::ptrdiff_t>(d),
                                             before.dong.end());
        TrangIn candidate;
        // The last page now begins with a different row, so whether it repeats the header is
        // decided afresh, and that header counts in the height check below. If no move fits, the
        // pages stay as they were.
        if (repeatsHeader(moved.front())) {
            candidate.dong.assign(header.begin(), header.end());
            candidate.soDongDau = header.size();
        }
        candidate.dong.insert(candidate.dong.end(), moved.begin(), moved.end());
        candidate.dong.insert(candidate.dong.end(), tail.begin(), tail.end());
        if (sumOf(heights, candidate.dong) <= pageHeight) {
            before.dong.resize(before.dong.size() - d);
            pages.back() = std::move(candidate);
            break;
        }
    }
    return pages;
}

std::map<std::size_t, int> soTrangTheoDong(std::span<const TrangIn> pages)
{
    std::map<std::size_t, int> numbers;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const TrangIn& page = pages[p];
        // Repeated header rows are skipped, so pages [0, 1] and [0, 2, 3] with one header row give
        // 0 -> 1 and 2 -> 2.
        const std::size_t first = p == 0 ? 0 : page.soDongDau;
        if (first < page.dong.size()) {
            numbers.emplace(page.dong[first], static_cast<int>(p + 1));
        }
    }
    return numbers;
}

BiaVua vuaBia(std::vector<int> heights, const std::vector<bool>& flexible, bool lastFixed,
              double pageHeight, double factor, bool print)
{
    BiaVua fitted;
    const auto total = [&heights] { return std::accumulate(heights.begin(), heights.end(), 0.0); };
    if (print && total() > pageHeight) {
        double room = 0;
        for (std::size_t r = 0; r < heights.size(); ++r) {
            if (r < flexible.size() && flexible[r] && heights[r] > 8) {
                room += heights[r] - 8;
            }
        }
        if (room > 0) {
            // Each flexible row gives up the same share of its height above 8. For heights 100,
            // 58, 208 with the last two flexible and a page of 241, the excess is 125 and the room
            // 250, so they become 33 and 108.
            const double fraction = std::min(1.0, (total() - pageHeight) / room);
            for (std::size_t r = 0; r < heights.size(); ++r) {
                if (r < flexible.size() && flexible[r] && heights[r] > 8) {
                    heights[r] =
                        static_cast<int>(std::floor(heights[r] - (heights[r] - 8) * fraction));
                }
            }
        }
    }
    // Also runs on screen, and takes up the pixels lost to rounding down above.
    if (!heights.empty() && !lastFixed && total() < pageHeight) {
        heights.back() += static_cast<int>(std::floor(pageHeight - total()));
    }
    const double sum = total();
    // Whatever shrinking could not absorb is scaled away: rows adding up to 1000 on a page of 800
    // multiply the factor by 0.8.
    fitted.heSo = factor * (print && sum > 0 ? std::min(1.0, pageHeight / sum) : 1.0);
    fitted.cao = std::move(heights);
    return fitted;
}

}  // namespace velor::sheets

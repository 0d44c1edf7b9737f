/*
 * Works out the exported part of a page: how many rows are kept, which rows form the table header,
 * and the row heights. The row count comes first, because the height calculation takes it as its
 * input and may return more heights than rows.
 */
#include "output/xlsx_layout.h"

#include <algorithm>

namespace velor::xlsx {

std::size_t soDongXuat(const sheets::Trang& page)
{
    if (page.laBia()) {
        return page.soDong();
    }
    for (std::size_t r = page.soDong(); r > 0; --r) {
        const sheets::Dong& row = page.row(r - 1);
        if (row.ky || row.coNoiDung()) {
            return r;
        }
    }
    return 0;
}

std::optional<DauBang> dauBang(const sheets::Trang& page)
{
    std::size_t first = 0;
    while (first < page.soDong() && !page.row(first).laBang()) {
        ++first;
    }
    if (first == page.soDong()) {
        return std::nullopt;
    }
    DauBang header{first, first};
    // The end of the loop moves while it runs: a merge with gopDoc 1 in row 2 extends the header
    // to row 3, whose own merges are then followed too.
    for (std::size_t r = first; r <= header.cuoi && r < page.soDong(); ++r) {
        for (const sheets::O& cell : page.row(r).o) {
            if (!cell.biGop && cell.gopDoc > 0) {
                header.cuoi = std::max(header.cuoi, r + static_cast<std::size_t>(cell.gopDoc));
            }
        }
    }
    // A merge may claim rows past the end of the page.
    header.cuoi = std::min(header.cuoi, page.soDong() - 1);
    return header;
}

std::vector<int> caoXuat(const sheets::Trang& page, std::size_t rows,
                         const std::vector<int>& laidOut)
{
    std::vector<int> heights;
    heights.reserve(rows + 1);
    for (std::size_t r = 0; r < rows; ++r) {
        int height = r < laidOut.size() ? laidOut[r] : page.row(r).cao.value_or(kCaoCoSo);
        height = std::max(height, 1);
        if (r + 1 == rows) {
            heights.push_back(std::min(height, kCaoToiDa));
            // A last row of 1200 pixels yields 546, 546 and 108. Taller rows before the last are
            // simply cut to the cap, as extra rows there would shift the addresses below.
            for (height -= kCaoToiDa; height > 0; height -= kCaoToiDa) {
                heights.push_back(std::min(height, kCaoToiDa));
            }
        } else {
            heights.push_back(std::min(height, kCaoToiDa));
        }
    }
    return heights;
}

}  // namespace velor::xlsx

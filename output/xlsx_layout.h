#pragma once

// Which rows of a page go into the workbook and how tall they are there.

#include <cstddef>
#include <optional>
#include <vector>

#include "sheets/page.h"

namespace velor::xlsx {

// A spreadsheet row is at most this tall (pixels); a taller last row continues in extra rows.
inline constexpr int kCaoToiDa = 546;
inline constexpr int kCaoCoSo = 26;

// Rows up to the last one holding the signature or a non-blank text; a cover exports them all.
std::size_t soDongXuat(const sheets::Trang& page);

// The table header: the first row holding a table cell with the rows its vertical merges reach.
struct DauBang {
    std::size_t dau = 0;
    std::size_t cuoi = 0;  // last header row, inclusive
};
std::optional<DauBang> dauBang(const sheets::Trang& page);

// The heights of the exported rows, each capped, with the extra rows of a too tall last row.
// `laidOut` gives the heights of the page's rows; rows past it take their `cao` or 26.
std::vector<int> caoXuat(const sheets::Trang& page, std::size_t rows,
                         const std::vector<int>& laidOut);

}  // namespace velor::xlsx

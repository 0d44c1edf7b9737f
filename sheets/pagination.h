#pragma once

// Cutting a laid-out page into printed pages: the table header repeated on each page, the
// signature row kept with the end of the table, covers on one page.

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "sheets/margins.h"
#include "sheets/page.h"

namespace velor::sheets {

// min(1, (printable width - 8) / table width).
double heSoThuNho(const VungIn& area, std::span<const int> widths);
// The height of rows one printed page holds, in unscaled pixels: (printable height - 8) / factor.
double caoMotTrang(const VungIn& area, double factor);

// The first row holding a table cell and the rows its vertical merges (and theirs) reach; empty
// for a page without table cells.
std::vector<std::size_t> dongDauBang(const Trang& page);

// The last row that is the signature row or holds text; none when there is no such row.
std::optional<std::size_t> dongCuoi(const Trang& page);

struct TrangIn {
    std::vector<std::size_t> dong;  // row indices in order, the repeated header rows first
    std::size_t soDongDau = 0;      // how many of them are repeated header rows
    friend bool operator==(const TrangIn&, const TrangIn&) = default;
};

// Pages of rows 0 ... heights.size() - 1 for ordinary sheets; `tableRows` tells which rows hold
// table cells.
std::vector<TrangIn> phanTrang(std::span<const int> heights, double pageHeight,
                               std::span<const std::size_t> header,
                               const std::vector<bool>& tableRows,
                               std::optional<std::size_t> signatureRow);

// For the view: the first own row of each page -> its page number (from 1).
std::map<std::size_t, int> soTrangTheoDong(std::span<const TrangIn> pages);

// A cover on its printed page: heights fitted to the page height and the factor it is drawn at.
struct BiaVua {
    std::vector<int> cao;
    double heSo = 1;
};

// `flexible` marks the rows that may shrink (no fixed height, not the signature row, no text);
// `lastFixed` whether the last row's height is fixed. On screen (`print` false) nothing shrinks.
BiaVua vuaBia(std::vector<int> heights, const std::vector<bool>& flexible, bool lastFixed,
              double pageHeight, double factor, bool print);

}  // namespace velor::sheets

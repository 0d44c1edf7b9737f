#pragma once

// The builder that every sheet build function writes its page with: column widths, then rows from
// top to bottom.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "sheets/page.h"

namespace velor::sheets {

// The printable width of an A4 landscape sheet at 96 pixels per inch.
inline constexpr int kRongTrang = 1123;

// A cell and the zero-based column it goes to.
struct ODat {
    int cot = 0;
    O o;
};

// Relative widths scaled to integers summing to exactly `total`: each is rounded, the last column
// takes the rounding difference.
std::vector<int> coGianCot(std::span<const double> relative, int total = kRongTrang);

class SheetBuilder {
public:
    // Widths in relative units, scaled to the printable width; `kieu` "bia" for a cover page.
    explicit SheetBuilder(std::span<const double> relativeWidths, std::string_view kieu = {});
    SheetBuilder(std::initializer_list<double> relativeWidths, std::string_view kieu = {});
    // Widths in pixels, used as given (the worksheet keeps its grid's widths).
    static SheetBuilder theoDoRong(std::vector<int> widths);

    // The page being built; build functions set its named formulas and options directly.
    Trang& trang() { return trang_; }
    const Trang& trang() const { return trang_; }
    int soCot() const { return static_cast<int>(trang_.cot.size()); }
    std::size_t soDong() const { return trang_.dong.size(); }

    // Appends a row: each cell goes to its column (a later cell for the same column replaces an
    // earlier one; cells outside the columns are dropped), the other columns stay blank.
    void dong(std::vector<ODat> cells, std::optional<int> cao = std::nullopt,
              std::optional<Nguon> nguon = std::nullopt);
    // Appends a table row: every column gets a table cell, the given cells made table cells.
    void dongBang(std::vector<ODat> cells, std::optional<Nguon> nguon = std::nullopt,
                  std::optional<int> cao = std::nullopt);
    // Appends a ready row.
    void themDong(Dong row);
    // Appends n empty rows.
    void trong(int n = 1);

    // The finished page; the builder is left empty.
    [[nodiscard]] Trang ket();

private:
    SheetBuilder() = default;
    Trang trang_;
};

}  // namespace velor::sheets

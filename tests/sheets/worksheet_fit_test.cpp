#include <gtest/gtest.h>

#include "fixture.h"
#include "sheets/text_measure.h"
#include "sheets/worksheet_fit.h"

namespace velor::sheets {
namespace {

const DoTheoKyTu kSeven;

TrangDaPhu pageOf(std::vector<int> widths, const std::vector<std::vector<std::string>>& rows,
                  bool wrap)
{
    Trang built = fixture::page(std::move(widths), rows);
    for (auto& row : built.dong) {
        Dong copy = *row;
        for (O& cell : copy.o) {
            cell.xuong = wrap;
        }
        row = std::make_shared<const Dong>(std::move(copy));
    }
    return phuTrang(std::move(built), LopPhu{});
}

TEST(WorksheetFit, ColumnsThatAlreadyFitKeepTheirWidths)
{
    const TrangDaPhu page = pageOf({300, 500}, {{std::string(200, 'x'), "a"}}, false);
    EXPECT_EQ(vuaBeNgang(page, {300, 500}, 944, {}, kSeven), (std::vector<int>{300, 500}));
}

TEST(WorksheetFit, ShrinkingToOneLineWidthsGivesBackTheSurplus)
{
    // One-line needs 29, 78 and, for the wrapping cell, 43 (minimum 22): 150 fits in 200, so
    // the 100 too many is taken from the slacks 71, 22 and 57 in proportion.
    TrangDaPhu page = pageOf({100, 100, 100}, {{"abc", "abcdefghij", "aa bb"}}, false);
    Dong row = page.hien.row(0);
    row.o[2].xuong = true;
    page.hien.dong[0] = std::make_shared<const Dong>(row);
    EXPECT_EQ(vuaBeNgang(page, {100, 100, 100}, 200, {}, kSeven), (std::vector<int>{52, 85, 62}));
}

TEST(WorksheetFit, HeaderTextsWrapInsteadOfWideningTheirColumn)
{
    const TrangDaPhu page = pageOf({100, 100}, {{"Khối lượng", "Đơn vị"}, {"12", "m"}}, true);
    // As the header, row 0 counts with its widest words (43 and 29): 72 fits in 120 and the
    // surplus 80 is taken from the slacks 57 and 71.
    EXPECT_EQ(vuaBeNgang(page, {100, 100}, 120, std::vector<std::size_t>{0}, kSeven),
              (std::vector<int>{64, 55}));
    // As an ordinary row it asks for its one-line widths, 78 and 50, which do not fit: the first
    // column narrows (a second line for it either way) until the total fits.
    EXPECT_EQ(vuaBeNgang(page, {100, 100}, 120, {}, kSeven), (std::vector<int>{69, 50}));
}

TEST(WorksheetFit, NarrowsWhereTheFewestLinesAreAdded)
{
    // "aaaa bbbb" keeps two lines down to its minimum of 36; "cc dd ee" needs a third line below
    // 41. Both narrow in turn (ties to the wider) until only the first can narrow for free.
    const TrangDaPhu page = pageOf({60, 60}, {{"aaaa bbbb", ""}, {"", "cc dd ee"}}, true);
    EXPECT_EQ(vuaBeNgang(page, {60, 60}, 80, {}, kSeven), (std::vector<int>{36, 42}));
    // When nothing can narrow any further the widths stop at their minimums.
    EXPECT_EQ(vuaBeNgang(page, {60, 60}, 10, {}, kSeven), (std::vector<int>{36, 22}));
}

}  // namespace
}  // namespace velor::sheets

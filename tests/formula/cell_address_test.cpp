/*
 * Pins the conversion between column indexes and letters, and between cell addresses and text,
 * mostly through tables of expected pairs. Column indexes start at 0 while rows keep their written
 * number, so column 2 with row 12 is C12. Texts that cannot be read give -1 for a column and no
 * value for an address.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/formula/cell_address.h"

namespace velor {
namespace {

TEST(ColumnLetters, BijectiveBase26)
{
    // The letters have no zero digit, so AA follows Z: ZZ is 26*26 + 26 - 1 = 701.
    const struct {
        int index;
        const char* letters;
    } cases[] = {{0, "A"},   {25, "Z"},   {26, "AA"},   {27, "AB"},     {51, "AZ"},
                 {52, "BA"}, {701, "ZZ"}, {702, "AAA"}, {16383, "XFD"}, {18277, "ZZZ"}};
    for (const auto& c : cases) {
        EXPECT_EQ(columnLetters(c.index), c.letters) << c.index;
        EXPECT_EQ(columnIndex(c.letters), c.index) << c.letters;
    }
    EXPECT_EQ(columnLetters(-1), "");
}

TEST(ColumnIndex, RoundTripsEveryThreeLetterColumn)
{
    // The last three-letter column is 26 + 676 + 17576 - 1 = 18277.
    for (int index = 0; index <= 18277; ++index) {
        ASSERT_EQ(columnIndex(columnLetters(index)), index);
    }
}

TEST(ColumnIndex, RejectsOtherTexts)
{
    // Lower case counts too: 1*676 + 2*26 + 3 - 1 = 730.
    EXPECT_EQ(columnIndex("abc"), 730);
    EXPECT_EQ(columnIndex("xFd"), 16383);
    for (const char* text : {"", "ABCD", "A1", "Á", "$A", " A"}) {
        EXPECT_EQ(columnIndex(text), -1) << text;
    }
}

TEST(CellAddress, WritesAndParses)
{
    EXPECT_EQ(cellAddress(2, 12), "C12");
    EXPECT_EQ(cellAddress(26, 1), "AA1");

    const struct {
        const char* text;
        std::optional<CellAddress> address;
    } cases[] = {
        {"$B$7", CellAddress{1, 7}},
        {"B7", CellAddress{1, 7}},
        {" c12 ", CellAddress{2, 12}},
        {"B$7", CellAddress{1, 7}},
        {"$B7", CellAddress{1, 7}},
        {"xfd1048576", CellAddress{16383, 1048576}},
        {"B07", CellAddress{1, 7}},
        {"B0", std::nullopt},
        {"ABCD1", std::nullopt},
        {"B", std::nullopt},
        {"7", std::nullopt},
        {"$$B7", std::nullopt},
        {"B$", std::nullopt},
        {"B-1", std::nullopt},
        {"B 7", std::nullopt},
        {"A99999999999", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseCellAddress(c.text), c.address) << c.text;
    }
}

}  // namespace
}  // namespace velor

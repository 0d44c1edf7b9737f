/*
 * Checks two groups of pure text functions used for the export: those that turn titles into valid,
 * unique sheet names, and those that recognise numbers as shown on the sheets and choose a number
 * format for them. Shown numbers use a dot for thousands and a comma for decimals. The recognised
 * number, with its decimals, percent and grouping flags, is what the format function takes as
 * input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/xlsx_names.h"
#include "output/xlsx_number.h"

namespace velor::xlsx {
namespace {

// Length in UTF-16 units, as spreadsheets count a sheet name.
int icu_length(const std::string& text)
{
    int units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) != 0x80) {
            units += c >= 0xF0 ? 2 : 1;
        }
    }
    return units;
}

// Characters not allowed in a sheet name and control characters become spaces, runs of spaces
// collapse and the ends are trimmed. If nothing is left, as with "[]:", the name falls back to
// "Sheet".
TEST(TenSheet, CleansAndShortens)
{
    struct Case {
        std::string input;
        std::string expected;
    };
    const Case cases[] = {
        {"Công trình", "Công trình"},
        {"  a/b\\c?d*e[f]g:h  ", "a b c d e f g h"},
        {"'Trích dẫn'", "Trích dẫn"},
        {"x\x01\x02y", "x y"},
        {"", "Sheet"},
        {"[]:", "Sheet"},
        // 32nd character is a space: cut at 31.
        {"Aaaaaaaaaa Bbbbbbbbbb Ccccccccc Dddd", "Aaaaaaaaaa Bbbbbbbbbb Ccccccccc"},
        // Otherwise at the last space beyond position 15.
        {"Aaaaaaaaaa Bbbbbbbbbb Ccccccccccccc", "Aaaaaaaaaa Bbbbbbbbbb"},
        // No space beyond 15: cut at 31, then trailing punctuation dropped.
        {"Aaaaaaaaaaaaaaaaaaaaaaaaaaaaa.-xyz", "Aaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
        // Vietnamese letters count as one character each.
        {"Đơn giá chi tiết - Nhà điều hành số một", "Đơn giá chi tiết - Nhà điều"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lamSachTen(c.input), c.expected) << c.input;
    }
}

// The suffix has to fit within the 31 units too: " (2)" takes 4, leaving 27, so the second name
// loses one more word than the first. Repeats are found regardless of case, yet each name keeps
// its own spelling.
TEST(TenSheet, NumbersRepeatsIgnoringCase)
{
    const std::vector<std::string> names{
        "Công trình - Nhà kho chứa vật tư số 1",
        "Công trình - Nhà kho chứa vật tư số 1",
        "ĐƠN GIÁ",
        "đơn giá",
        "Đơn giá",
    };
    const std::vector<std::string> out = tenKhongTrung(names);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0], "Công trình - Nhà kho chứa vật");
    EXPECT_EQ(out[1], "Công trình - Nhà kho chứa (2)");
    EXPECT_EQ(out[2], "ĐƠN GIÁ");
    EXPECT_EQ(out[3], "đơn giá (2)");
    EXPECT_EQ(out[4], "Đơn giá (3)");
    for (const std::string& name : out) {
        EXPECT_LE(icu_length(name), 31) << name;
    }
}

TEST(TenSheet, CatalogueNames)
{
    EXPECT_EQ(tenTheoId("cong-trinh"), "Công trình");
    EXPECT_EQ(tenTheoId("tmdt"), "TMĐT");
    EXPECT_EQ(tenTheoId("th-vl-nc-m"), "Tổng hợp VL,NC,M");
}

TEST(SoHien, RecognisesShownNumbers)
{
    struct Case {
        const char* text;
        bool number;
        const char* value;
        int decimals;
        bool percent;
        bool grouped;
    };
    // Grouping must be consistent: "1234.567" and "1.234.5678" are refused, as are a leading zero
    // and a bare trailing comma. "999" counts as grouped since it has nothing to separate, unlike
    // "1234". Fifteen digits are the limit, which is the precision a spreadsheet keeps.
    const Case cases[] = {
        {"1.234,5", true, "1234.5", 1, false, true},
        {"12,50%", true, "0.125", 2, true, true},
        {" -1.234.567 ", true, "-1234567", 0, false, true},
        {"1234", true, "1234", 0, false, false},
        {"999", true, "999", 0, false, true},
        {"0,25", true, "0.25", 2, false, true},
        {"0", true, "0", 0, false, true},
        {"0123", false, "", 0, false, false},
        {"1.23", false, "", 0, false, false},
        {"1234.567", false, "", 0, false, false},
        {"12,", false, "", 0, false, false},
        {"1.234.5678", false, "", 0, false, false},
        {"1234567890123456", false, "", 0, false, false},
        {"123456789012345", true, "123456789012345", 0, false, false},
        {"m3", false, "", 0, false, false},
        {"", false, "", 0, false, false},
    };
    for (const Case& c : cases) {
        const std::optional<SoHien> shown = soHien(c.text);
        // Stops on a mismatch, because the checks below dereference the result. Rejected texts
        // leave the loop body early, so their placeholder values are never parsed.
        ASSERT_EQ(shown.has_value(), c.number) << c.text;
        if (!shown) {
            continue;
        }
        EXPECT_EQ(shown->giaTri, *Decimal::fromCanonical(c.value)) << c.text;
        EXPECT_EQ(shown->soLe, c.decimals) << c.text;
        EXPECT_EQ(shown->phanTram, c.percent) << c.text;
        EXPECT_EQ(shown->nhom, c.grouped) << c.text;
    }
}

// An exact value replaces the one read from the rounded text, so 1.235 on screen still exports
// 1234.56. For a percentage the exact value is given in percent and divided by 100: 50 becomes
// 0.5.
TEST(SoHien, ExactValueWins)
{
    const std::optional<SoHien> shown = soHien("1.235", Decimal::fromCanonical("1234.56"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->giaTri, *Decimal::fromCanonical("1234.56"));
    const std::optional<SoHien> percent = soHien("50%", Decimal(50));
    ASSERT_TRUE(percent);
    EXPECT_EQ(percent->giaTri, *Decimal::fromCanonical("0.5"));
}

// The flag forces thousands grouping on a number shown without it, but has no effect on
// percentages. The last argument can raise the decimals above those shown, up to 4, but not lower
// them: 12,5 with 9 gives four places, and 12,50 with 0 keeps two.
TEST(DinhDangSo, Formats)
{
    EXPECT_EQ(dinhDangSo(soHien("1.234,5"), false), "#,##0.0");
    EXPECT_EQ(dinhDangSo(soHien("12,50%"), false), "0.00%");
    EXPECT_EQ(dinhDangSo(soHien("12,50%"), true), "0.00%");
    EXPECT_EQ(dinhDangSo(soHien("1234"), false), "0");
    EXPECT_EQ(dinhDangSo(soHien("1234"), true), "#,##0");
    EXPECT_EQ(dinhDangSo(std::nullopt, false), "#,##0");
    EXPECT_EQ(dinhDangSo(soHien("12,5"), false, 3), "#,##0.000");
    EXPECT_EQ(dinhDangSo(soHien("12,5"), false, 9), "#,##0.0000");
    EXPECT_EQ(dinhDangSo(soHien("12,50"), false, 0), "#,##0.00");
}

// Places are reported only when one ROUND encloses the whole formula. The sum of two ROUND calls
// also starts with ROUND and ends with a closing parenthesis, so the parentheses have to be
// matched up.
TEST(DinhDangSo, RoundPlacesOfOuterRound)
{
    EXPECT_EQ(soLeRound("ROUND(A1*B1,2)"), 2);
    EXPECT_EQ(soLeRound("ROUND(A1,-3)"), -3);
    EXPECT_EQ(soLeRound("ROUND(A1,2)+ROUND(B1,3)"), std::nullopt);
    EXPECT_EQ(soLeRound("SUM(A1,2)"), std::nullopt);
}

}  // namespace
}  // namespace velor::xlsx

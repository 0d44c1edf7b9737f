/*
 * Checks how the quantity of one measurement line is worked out from its text fields, and which
 * reason is given when there is none. A table covers the priority between a typed quantity, a
 * formula in the description, the dimensions and the part count. Further tests cover the variant
 * that uses only the measures of a row, and the formulas over the letters D, R and C, which stand
 * for the three dimensions. Quantities are compared exactly, after the code's own rounding to 4
 * places.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/formula/dimension_formula.h"
#include "core/formula/measurement_line.h"
#include "test_support.h"

namespace velor {
namespace {

using test::dec;

struct LineCase {
    const char* name;
    // Fields that a case does not name keep their defaults, and blank text is treated the same way
    // as an absent field.
    MeasurementLine line;
    // Used only if the line has no formula of its own; a blank one counts as none.
    std::optional<std::string_view> defaultFormula;
    const char* quantity;  // canonical, or nullptr for none
    const char* reason;
};

// A typed quantity with a value wins outright; one without a value is passed over. Next, any
// unreadable measure stops the calculation. Then a description that computes replaces the
// dimensions, and a plain note does not. The part count and the coefficient multiply whichever
// base was chosen.
TEST(LineQuantity, Cases)
{
    const test::TestContext context;
    // With 3,5 by 0,2 by 3 and 2 parts, the plain product is 4.2, while the formula 2*(D+R)*C
    // gives 2*3.7*3 = 22.2 and then 44.4 for both parts. A blank dimension is left out of the
    // plain product but counts as 0 inside a formula. With no dimension filled in, the formula is
    // not used, so 2 parts with D+1 give 2.
    const LineCase cases[] = {
        {"dimensions and parts",
         {.sl = "2", .dai = "3,5", .rong = "0,2", .cao = "3"},
         {},
         "4.2",
         ""},
        {"own dimension formula",
         {.sl = "2", .dai = "3,5", .rong = "0,2", .cao = "3", .congThucKT = "2*(D+R)*C"},
         {},
         "44.4",
         ""},
        {"bad dimension beats a formula in the description",
         {.ten = "2x3", .dai = "abc"},
         {},
         nullptr,
         "không tính được \"abc\""},
        {"the first bad dimension is named",
         {.dai = "2", .rong = "x", .cao = "y"},
         {},
         nullptr,
         "không tính được \"x\""},
        {"description formula times parts", {.ten = "2x3", .sl = "2"}, {}, "12", ""},
        {"parts alone", {.sl = "5"}, {}, "5", ""},
        {"note", {.ten = "Ghi chú"}, {}, nullptr, "dòng ghi chú (không có công thức)"},
        {"empty line", {}, {}, nullptr, ""},
        {"blank fields count as absent", {.ten = "  ", .sl = " ", .dai = ""}, {}, nullptr, ""},
        {"typed quantity rounded", {.klNhap = "2,12345"}, {}, "2.1235", ""},
        {"typed quantity wins over a bad dimension", {.klNhap = "7", .dai = "abc"}, {}, "7", ""},
        {"typed quantity without value is passed over", {.klNhap = "abc", .sl = "3"}, {}, "3", ""},
        {"task formula as default", {.dai = "2", .rong = "3", .cao = "4"}, "D*R*C*2", "48", ""},
        {"own formula before the default",
         {.dai = "2", .rong = "3", .cao = "4", .congThucKT = "D+R+C"},
         "D*R*C*2",
         "9",
         ""},
        {"blank own formula falls back to the default",
         {.dai = "2", .congThucKT = " "},
         "D*10",
         "20",
         ""},
        {"formula without value",
         {.dai = "2", .congThucKT = "D*X"},
         {},
         nullptr,
         "công thức dài rộng cao \"D*X\" không tính được"},
        {"blank dimensions count as 0 in the formula",
         {.dai = "2", .congThucKT = "D+R+C"},
         {},
         "2",
         ""},
        {"formula needs a dimension result", {.sl = "2", .congThucKT = "D+1"}, {}, "2", ""},
        {"lower-case letters", {.dai = "2", .rong = "3", .congThucKT = "d*r"}, {}, "6", ""},
        {"negative dimension reads as its text", {.dai = "-2", .congThucKT = "D^2"}, {}, "4", ""},
        {"negative dimension after a minus", {.dai = "-2", .congThucKT = "10-D"}, {}, "12", ""},
        {"x after a dimension multiplies", {.dai = "3", .congThucKT = "D x 2"}, {}, "6", ""},
        {"formula with a label",
         {.dai = "2", .rong = "1", .cao = "3", .congThucKT = "Trát: 2*(D+R)*C"},
         {},
         "18",
         ""},
        {"bad part count", {.sl = "x", .dai = "2"}, {}, nullptr, "không tính được \"x\""},
        {"component coefficient", {.dai = "4", .heSoCK = "0,5"}, {}, "2", ""},
        {"bad component coefficient",
         {.sl = "2", .heSoCK = "?"},
         {},
         nullptr,
         "không tính được \"?\""},
        {"description replaces dimensions", {.ten = "10", .dai = "2", .rong = "3"}, {}, "10", ""},
        {"note description keeps dimensions",
         {.ten = "Tường", .dai = "2", .rong = "3"},
         {},
         "6",
         ""},
        {"description with a leading =", {.ten = "=2x3"}, {}, "6", ""},
        {"quantity rounded to 4 places", {.dai = "1,23456"}, {}, "1.2346", ""},
        {"product rounded once", {.sl = "3", .dai = "0,33333"}, {}, "1", ""},
        {"product rounded half up", {.sl = "3", .dai = "0,33335"}, {}, "1.0001", ""},
        {"reference through the context", {.dai = "{a}", .rong = "1,5"}, {}, "3", ""},
        {"reference in the formula", {.dai = "2", .congThucKT = "D*{a}"}, {}, "4", ""},
    };
    for (const LineCase& c : cases) {
        const LineQuantity result = lineQuantity(c.line, c.defaultFormula, &context);
        // The null check comes first because the report in this branch reads the quantity, which
        // exists only if the expectation has failed.
        if (c.quantity == nullptr) {
            EXPECT_FALSE(result.quantity) << c.name << ": " << result.quantity->toString();
        } else {
            ASSERT_TRUE(result.quantity) << c.name << ": " << result.reason;
            // Rounding happens once, on the final product: 3 times 0,33333 is 0.99999 and becomes
            // 1, whereas rounding the dimension first would give 0.9999. Halves go up, so 1.00005
            // becomes 1.0001.
            EXPECT_EQ(*result.quantity, dec(c.quantity)) << c.name;
        }
        // Checked for successful lines too, where the reason must be empty. An empty line has
        // neither a quantity nor a reason, unlike a note.
        EXPECT_EQ(result.reason, c.reason) << c.name;
    }
}

TEST(LineQuantity, ReferenceWithoutContextHasNoValue)
{
    // Leaving out the context turns a reference into an unreadable dimension, and the reason
    // quotes the text as typed.
    const LineQuantity result = lineQuantity({.dai = "{a}"});
    EXPECT_FALSE(result.quantity);
    EXPECT_EQ(result.reason, "không tính được \"{a}\"");
}

TEST(RowDimensionQuantity, Cases)
{
    // The description and the typed quantity play no part here, so the first row gives its part
    // count of 2, not 5 or 12. A formula alone is no measure and gives nothing. The last row
    // multiplies all five: 2*3,5*0,2*3*2 = 8.4.
    const struct {
        const char* name;
        MeasurementLine row;
        const char* quantity;
    } cases[] = {
        {"description and typed quantity are ignored",
         {.ten = "2x3", .klNhap = "5", .sl = "2"},
         "2"},
        {"no measures", {.ten = "2x3", .klNhap = "5", .congThucKT = "D*2"}, nullptr},
        {"own formula", {.dai = "3", .congThucKT = "D*2"}, "6"},
        {"bad measure", {.sl = "abc"}, nullptr},
        {"all measures",
         {.sl = "2", .dai = "3,5", .rong = "0,2", .cao = "3", .heSoCK = "2"},
         "8.4"},
    };
    for (const auto& c : cases) {
        const std::optional<Decimal> quantity = rowDimensionQuantity(c.row);
        if (c.quantity == nullptr) {
            EXPECT_FALSE(quantity) << c.name;
        } else {
            ASSERT_TRUE(quantity) << c.name;
            EXPECT_EQ(*quantity, dec(c.quantity)) << c.name;
        }
    }
}

TEST(DimensionFormula, Validity)
{
    // A valid formula needs at least one of the three letters standing alone, so 2+3 and DR are
    // refused. It must also compute, which rules out D/0, and it may not contain cell references.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"2*(D+R)*C", true}, {"d*r", true},    {"(D+R)/2*C", true}, {"C%", true},
        {"=D*2", true},      {"D+", false},    {"2+3", false},      {"DR", false},
        {"", false},         {"{x}*D", false}, {"D/0", false},      {"D x R", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isDimensionFormula(c.text), c.valid) << c.text;
    }
    // Pins the exact wording; its sample formula is the first valid case above.
    EXPECT_EQ(kDimensionFormulaRefusal,
              "Công thức chưa đúng: dùng D, R, C và các phép tính, vd. 2*(D+R)*C");
}

TEST(DimensionFormula, Substitution)
{
    // The replacement goes in exactly as given, with no parentheses added, so it may itself be a
    // reference.
    EXPECT_EQ(substituteDimensions("2*(D+R)*C", "{d}", "{r}", "0"), "2*({d}+{r})*0");
    // Only whole names are replaced, in either letter case: d and c change, while DR and C_1 stay.
    EXPECT_EQ(substituteDimensions("DR+d-C_1+c", "5", "6", "7"), "DR+5-C_1+7");
    // Text inside braces is a reference and must survive, even when it is spelled like a
    // dimension.
    EXPECT_EQ(substituteDimensions("{D}*D", "5", "6", "7"), "{D}*5");
}

}  // namespace
}  // namespace velor

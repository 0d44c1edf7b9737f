/*
 * Checks the translation of formula text into spreadsheet syntax, with cell references supplied by
 * a writer object. A formula is translated only where the spreadsheet would compute the same
 * thing; otherwise there is no result at all. Many cases therefore expect a refusal, even for
 * texts that the strict evaluator accepts. Very deep nesting is refused as well.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/formula/spreadsheet_formula.h"
#include "test_support.h"

namespace velor {
namespace {

struct TranslationCase {
    const char* text;
    const char* formula;  // nullptr: no result
};

TEST(ToSpreadsheetFormula, Translations)
{
    // Decimal commas become points and semicolons become commas. Defaults that the spreadsheet
    // does not share are written out: ROUND gets 0 digits, CEILING a significance of 1 and IF a
    // final 0, while SUM() becomes SUM(0). A power chain is refused because 2^3^2 is 512 here but
    // (2^3)^2 = 64 when raised from the left; explicit parentheses around either pair remove the
    // doubt.
    const TranslationCase cases[] = {
        {"ROUND(2,5x3)", "ROUND(2.5*3,0)"},
        {"2 x 3", "2*3"},
        {"2×3", "2*3"},
        {"2^(3^2)", "2^(3^2)"},
        {"(2^3)^2", "(2^3)^2"},
        {"-2^2", "-2^2"},
        {"2^-1", "2^-1"},
        {"SUM({a}:{b};1)", "SUM(A1:B2,1)"},
        {"{s}*{a}", "'Bảng 2'!C3*A1"},
        {"PI*2", "PI()*2"},
        {"pi()", "PI()"},
        {"1.234,5+{a}", "1234.5+A1"},
        {"0,0000001", "0.0000001"},
        {"round(1;2)", "ROUND(1,2)"},
        {"ROUND(1234;-2)", "ROUND(1234,-2)"},
        {"ROUNDUP(1,234)", "ROUNDUP(1.234,0)"},
        {"ROUNDDOWN(1,234)", "ROUNDDOWN(1.234,0)"},
        {"TRUNC(2,5)", "TRUNC(2.5)"},
        {"CEILING(2,1)", "CEILING(2.1,1)"},
        {"FLOOR(7;2)", "FLOOR(7,2)"},
        {"CEILING(7;0,5)", "CEILING(7,0.5)"},
        {"50%", "50%"},
        {"(1+2)%", "(1+2)%"},
        {"(1<2)*5", "(1<2)*5"},
        {"-(1<2)", "-(1<2)"},
        {"IF({a}>0;{a};0)", "IF(A1>0,A1,0)"},
        {"IF(1;2)", "IF(1,2,0)"},
        {"SUM()", "SUM(0)"},
        {"MAX({a}:{b};MIN({a};3))", "MAX(A1:B2,MIN(A1,3))"},
        {"1<>2=0", nullptr},
        // the spreadsheet raises a^b^c from the left
        {"2^3^2", nullptr},
        {"2^-3^2", nullptr},
        {"2^--3^2", nullptr},
        {"2^(3)^2", nullptr},
        {"2^3%^2", nullptr},
        {"ROUND(2^3^2;0)", nullptr},
        // comparisons of logical values, and logical results
        {"1<2<3", nullptr},
        {"(1<2)<3", nullptr},
        {"1<(2<3)", nullptr},
        {"1<2", nullptr},
        {"3>=2", nullptr},
        {"+(1<2)", nullptr},
        {"IF(1;1<2;0)", nullptr},
        // rounding digits the spreadsheet would truncate
        {"ROUND(1;2,5)", nullptr},
        {"ROUND(1;{a})", nullptr},
        {"ROUND(1;1+1)", nullptr},
        {"TRUNC(1;0,5)", nullptr},
        // significances the spreadsheet refuses
        {"CEILING(7;0)", nullptr},
        {"FLOOR(7;-1)", nullptr},
        {"CEILING(7;{a})", nullptr},
        // ranges outside the aggregating functions
        {"ROUND({a}:{b})", nullptr},
        {"IF({a}:{b};1)", nullptr},
        // unreadable texts and references
        {"{missing}+1", nullptr},
        {"SUM({a}:{missing})", nullptr},
        {"2#", nullptr},
        {"1.5", nullptr},
        {"FOO(1)", nullptr},
        {"(1", nullptr},
        {"1 2", nullptr},
        {"ROUND(1;2;3)", nullptr},
        {"", nullptr},
    };
    const test::TestWriter writer;
    for (const TranslationCase& c : cases) {
        const std::optional<std::string> formula = toSpreadsheetFormula(c.text, writer);
        if (c.formula == nullptr) {
            // The formula is dereferenced only when this expectation fails, and then it does
            // exist.
            EXPECT_FALSE(formula) << c.text << " gave " << *formula;
        } else {
            ASSERT_TRUE(formula) << c.text;
            EXPECT_EQ(*formula, c.formula) << c.text;
        }
    }
}

TEST(ToSpreadsheetFormula, DeepNestingHasNoResult)
{
    const test::TestWriter writer;
    const std::string deep = std::string(100000, '(') + "1" + std::string(100000, ')');
    EXPECT_FALSE(toSpreadsheetFormula(deep, writer));
    // Within the limit, even redundant parentheses are kept, so the output equals the input.
    const std::string shallow = std::string(50, '(') + "1" + std::string(50, ')');
    EXPECT_EQ(toSpreadsheetFormula(shallow, writer), shallow);
}

}  // namespace
}  // namespace velor

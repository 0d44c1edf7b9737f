/*
 * Checks the translation of formulas typed in the program's notation into spreadsheet formulas, by
 * comparing the exact output text. References in braces are resolved through a ReferenceWriter:
 * one from the test support for the general cases, and DigitsWriter below, which also tells how
 * many decimals a cell can have. Those decimals decide where an inner ROUND is added. Without it,
 * 2.3 x 173855 lands just under 399866.5 in binary and rounds to 399866 instead of 399867. A
 * formula whose meaning would change in the spreadsheet must give no result rather than a
 * different number.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "core/formula/spreadsheet_formula.h"
#include "test_support.h"

namespace velor {
namespace {

// One row for both tables below: the typed text and the exact formula expected.
struct TranslationCase {
    const char* text;
    const char* formula;  // nullptr: no result
};

TEST(ToSpreadsheetFormula, Translations)
{
    // On input the comma is the decimal sign, the dot groups thousands and the semicolon separates
    // arguments, so ROUNDUP(1,234) has a single argument, 1.234, and 1.5 is refused because its
    // group lacks three digits. Omitted arguments are filled in where the output needs them, as in
    // IF(1;2) to IF(1,2,0). The power 2^3^2 is refused because the spreadsheet's (2^3)^2 is 64,
    // while 2^(3^2) is 512; with parentheses either one passes.
    const TranslationCase cases[] = {
        {"ROUND(2,5x3)", "ROUND(ROUND(2.5*3,1),0)"},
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
            // The streamed message is evaluated only when the expectation fails, which is when
            // formula holds a text, so the dereference does not touch an empty optional.
            EXPECT_FALSE(formula) << c.text << " gave " << *formula;
        } else {
            ASSERT_TRUE(formula) << c.text;
            EXPECT_EQ(*formula, c.formula) << c.text;
        }
    }
}

// "a" holds 1,2345 (A1), "b" 173 855 (B2), "c" is computed, 3,25 with up to 2 decimals (C3), "d"
// holds a value of more than 15 digits (D4), "e" holds 12 345 678,9 and may get 4 decimals (E5);
// the range a:b has up to 4 decimals.
class DigitsWriter final : public ReferenceWriter {
public:
    // An unknown reference gives nullopt, the writer's way of saying that it cannot be resolved.
    std::optional<std::string> cell(std::string_view reference) const override
    {
        const auto found = cells_.find(std::string(reference));
        return found != cells_.end() ? std::optional(found->second.first) : std::nullopt;
    }

    // Both names must be keys of cells_; a and b give A1:B2.
    std::optional<std::string> range(std::string_view first, std::string_view last) const override
    {
        return *cell(first) + ":" + *cell(last);
    }

    // Empty in two cases, an unknown reference and a known one without usable digits such as d,
    // whose product is then left without an inner ROUND.
    std::optional<ReferenceDigits> digits(std::string_view reference) const override
    {
        const auto found = cells_.find(std::string(reference));
        return found != cells_.end() ? found->second.second : std::nullopt;
    }

    // Answers only for a to b in that order; 4 is the larger of a's 4 decimals and b's 0.
    std::optional<int> rangeDecimals(std::string_view first, std::string_view last) const override
    {
        return first == "a" && last == "b" ? std::optional(4) : std::nullopt;
    }

private:
    // Each entry pairs the spreadsheet name with the decimals, a flag and the current value. The
    // flag is false for the computed cell c, which is therefore rounded even when it stands alone:
    // ROUND({c};0) gives ROUND(ROUND(C3,2),0), while ROUND({a};0) stays ROUND(A1,0).
    std::map<std::string, std::pair<std::string, std::optional<ReferenceDigits>>> cells_{
        {"a", {"A1", ReferenceDigits{4, true, test::dec("1.2345")}}},
        {"b", {"B2", ReferenceDigits{0, true, Decimal(173855)}}},
        {"c", {"C3", ReferenceDigits{2, false, test::dec("3.25")}}},
        {"d", {"D4", std::nullopt}},
        {"e", {"E5", ReferenceDigits{4, true, test::dec("12345678.9")}}}};
};

// A spreadsheet's binary product 2,3 x 173 855 falls just below 399 866,5: every computed value
// that feeds a rounding is first rounded to the decimals its exact value can have.
TEST(ToSpreadsheetFormula, ComputedValuesFeedingARoundingAreRoundedToTheirDecimals)
{
    // Decimals add up in a product, so a*b has 4 + 0, and a sum takes the larger count. Dividing
    // by 8 adds 3, since 1/8 is 0.125, and a percent sign adds 2. The inner ROUND appears only
    // when its count exceeds the outer digits: b*b has 0, so it is added for -3 but not for 0. For
    // large values the count is cut to what 15 digits leave: e*b has 13 digits before the point
    // and keeps 2 decimals, while e*e has 15 and keeps none.
    const TranslationCase cases[] = {
        {"ROUND({a}*{b};0)", "ROUND(ROUND(A1*B2,4),0)"},
        {"ROUND(-{a}*{b}*{a};0)", "ROUND(ROUND(-A1*B2*A1,8),0)"},
        {"ROUND(({a}+{c})*{b};0)", "ROUND(ROUND((A1+C3)*B2,4),0)"},
        {"ROUND({a}*{b};4)", "ROUND(A1*B2,4)"},
        {"ROUND({a}*{b};6)", "ROUND(A1*B2,6)"},
        {"ROUND({b}*{b};0)", "ROUND(B2*B2,0)"},
        {"ROUND({b}*{b};-3)", "ROUND(ROUND(B2*B2,0),-3)"},
        {"ROUND({a};0)", "ROUND(A1,0)"},
        {"ROUND({c};0)", "ROUND(ROUND(C3,2),0)"},
        {"ROUND({a}/100;2)", "ROUND(ROUND(A1/100,6),2)"},
        {"ROUND({a}/8;0)", "ROUND(ROUND(A1/8,7),0)"},
        {"ROUND({a}/0,5;0)", "ROUND(ROUND(A1/0.5,4),0)"},
        {"ROUND({b}*6,5%;0)", "ROUND(ROUND(B2*6.5%,3),0)"},
        {"ROUND({a}^2;0)", "ROUND(ROUND(A1^2,8),0)"},
        {"ROUND(SUM({a}:{b})*{c};0)", "ROUND(ROUND(SUM(A1:B2)*C3,6),0)"},
        {"ROUND(ROUND({a}*{b};2);0)", "ROUND(ROUND(ROUND(A1*B2,4),2),0)"},
        {"ROUNDUP({a}*{b};1)", "ROUNDUP(ROUND(A1*B2,4),1)"},
        {"ROUNDDOWN({a}*{b})", "ROUNDDOWN(ROUND(A1*B2,4),0)"},
        {"TRUNC({a}*{b})", "TRUNC(ROUND(A1*B2,4))"},
        {"INT({a}*{b})", "INT(ROUND(A1*B2,4))"},
        {"CEILING({a}*{b};0,5)", "CEILING(ROUND(A1*B2,4),0.5)"},
        {"ROUND(IF({a}>1;{a}*{b};0);0)", "ROUND(ROUND(IF(A1>1,A1*B2,0),4),0)"},
        {"ROUND(1234567890,12345*3;0)", "ROUND(ROUND(1234567890.12345*3,5),0)"},
        // a large amount: the inner decimals stop at 15 significant digits (2 146 358 734 609,5)
        {"ROUND({e}*{b};0)", "ROUND(ROUND(E5*B2,2),0)"},
        {"ROUND({e}*{a};0)", "ROUND(ROUND(E5*A1,7),0)"},
        // no exact decimals to round to: a quotient by a cell, more than 15 digits, unknowns
        {"ROUND({e}*{e};0)", "ROUND(E5*E5,0)"},
        {"ROUND({a}/{b};0)", "ROUND(A1/B2,0)"},
        {"ROUND({a}/3;0)", "ROUND(A1/3,0)"},
        {"ROUND({a}^4;0)", "ROUND(A1^4,0)"},
        {"ROUND({d}*{b};0)", "ROUND(D4*B2,0)"},
        {"ROUND(SQRT({a})*{b};0)", "ROUND(SQRT(A1)*B2,0)"},
        {"ROUND({a}^{b};0)", "ROUND(A1^B2,0)"},
    };
    const DigitsWriter writer;
    for (const TranslationCase& c : cases) {
        const std::optional<std::string> formula = toSpreadsheetFormula(c.text, writer);
        // This table has no refused rows, so an empty result is a failure, and stopping here
        // protects the dereference below.
        ASSERT_TRUE(formula) << c.text;
        EXPECT_EQ(*formula, c.formula) << c.text;
    }
}

TEST(ToSpreadsheetFormula, DeepNestingHasNoResult)
{
    const test::TestWriter writer;
    // Parentheses this deep have to be turned down with an empty result instead of using up the
    // call stack.
    const std::string deep = std::string(100000, '(') + "1" + std::string(100000, ')');
    EXPECT_FALSE(toSpreadsheetFormula(deep, writer));
    const std::string shallow = std::string(50, '(') + "1" + std::string(50, ')');
    // Modest nesting still translates, and redundant parentheses are kept, so the output equals
    // the input.
    EXPECT_EQ(toSpreadsheetFormula(shallow, writer), shallow);
}

}  // namespace
}  // namespace velor

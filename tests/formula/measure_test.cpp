/*
 * Checks the lenient reading of typed measurement texts, which may carry a label before the
 * formula and a written result after it. The label and result are cut off first, then the
 * remaining body is evaluated, and a text that cannot be computed gives no value instead of an
 * error. Both evaluation functions are run by one table helper through small adapters. The last
 * tests cover telling formulas from notes and formatting a value for display.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/formula/display_text.h"
#include "core/formula/measure.h"
#include "test_support.h"

namespace velor {
namespace {

using test::dec;

struct MeasureCase {
    const char* text;
    const char* expected;  // canonical, or nullptr for no value
};

// The function pointer lets one loop serve both evaluateMeasure and numberValue. A null expected
// text means that no value may come back, so it has to be tested before dec reads it.
void expectMeasures(const MeasureCase* cases, std::size_t count,
                    std::optional<Decimal> (*evaluate)(std::string_view, const CellContext*),
                    const CellContext* context)
{
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<Decimal> value = evaluate(cases[i].text, context);
        if (cases[i].expected == nullptr) {
            EXPECT_FALSE(value) << cases[i].text << " gave " << value->toString();
        } else {
            ASSERT_TRUE(value) << cases[i].text;
            EXPECT_EQ(*value, dec(cases[i].expected)) << cases[i].text;
        }
    }
}

// Gives evaluateMeasure the plain two-argument shape that expectMeasures takes.
std::optional<Decimal> measureOf(std::string_view text, const CellContext* context)
{
    return evaluateMeasure(text, context);
}

// numberValue can also be called with std::nullopt or without a context, so this adapter narrows
// it to the shape that the table needs.
std::optional<Decimal> numberOf(std::string_view text, const CellContext* context)
{
    return numberValue(text, context);
}

TEST(MeasureBody, DropsLabelAndResultTail)
{
    // The label ends at the last separating colon and the result starts at the first free equals
    // sign, so "A: B: 2x3 = 6 = 7" leaves 2x3. An equals sign inside parentheses or belonging to
    // >= or <= stays in the body.
    const struct {
        const char* text;
        const char* body;
    } cases[] = {
        {"Móng M1: 2x3", "2x3"},
        {"2x3 = 6", "2x3"},
        {"A: B: 2x3 = 6 = 7", "2x3"},
        {"IF(a=b;1;2)", "IF(a=b;1;2)"},
        {"3>=2", "3>=2"},
        {"3<=2 = 0", "3<=2"},
        {"SUM({a}:{b})", "SUM({a}:{b})"},
        {"Tổng: SUM({a}:{b}) = 9", "SUM({a}:{b})"},
        {"SUM({a} : {b})", "{b})"},  // only a ":" directly between braces joins a range
        {"Ghi chú:", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(measureBody(c.text), c.body) << c.text;
    }
}

TEST(EvaluateMeasure, LenientValues)
{
    // The written result is never trusted: 1+1=3 gives the computed 2, not 3.
    const test::TestContext context;
    const MeasureCase cases[] = {
        {"Tường trục A: 2*(3,5+4)*3,2 = 48", "48"},
        {"Móng M1: 2x1,2x0,8 = 1,92", "1.92"},
        {"Dầm D1 : 2 cái", nullptr},
        {"Ghi chú", nullptr},
        {"", nullptr},
        {"   ", nullptr},
        {"3>=2", "1"},
        {"1+1=3", "2"},
        {"IF(1=1;5;6)", "5"},
        {"2x3 = ", "6"},
        {"PI", "3.141592653589793238462643383279502884197"},
        {"=2x3", nullptr},  // only numberValue drops a leading "="
        {"SUM({a}:{c})", "6"},
        {"Cột: {a}*2", "4"},
        {"{bad}", nullptr},
        {"1/0", nullptr},
        {"abc", nullptr},
        {"1.5", nullptr},
    };
    expectMeasures(cases, std::size(cases), measureOf, &context);
}

TEST(EvaluateMeasure, NotesAreNotComputed)
{
    // The call counter shows that a plain note is rejected without asking the context for a cell.
    test::TestContext context;
    EXPECT_FALSE(evaluateMeasure("Ghi chú bằng chữ", &context));
    EXPECT_EQ(context.cellCalls, 0);
    EXPECT_FALSE(evaluateMeasure("{a}", nullptr));
}

TEST(NumberValue, TypedNumberTexts)
{
    const test::TestContext context;
    const MeasureCase cases[] = {
        {"", nullptr},
        {"   ", nullptr},
        {"=2,5", "2.5"},
        {"  =  2x3 ", "6"},
        {"1.234,5", "1234.5"},
        {"1.5", nullptr},
        {"Móng M1: 2x3 = 6", "6"},
        {"\u00a02,5\u00a0", "2.5"},
        {"{a}", "2"},
        {"==2", nullptr},  // only one "=" is removed
        {"12500,75", "12500.75"},
        {"-3,2", "-3.2"},
    };
    expectMeasures(cases, std::size(cases), numberOf, &context);
    EXPECT_FALSE(numberValue(std::nullopt));
    EXPECT_FALSE(numberValue("{a}"));  // a reference without a context
    const std::string owned = "2x3";
    EXPECT_EQ(numberValue(owned), Decimal(6));
}

TEST(IsFormula, TellsFormulasFromNotes)
{
    // No context is passed, so {x}*2 must be accepted without knowing the cell. Being readable is
    // not enough, though: {x}/0 is refused.
    const struct {
        const char* text;
        bool formula;
    } cases[] = {
        {"2x3", true},       {"{x}*2", true},        {"SUM({a}:{b})", true}, {"=2,5", true},
        {"Móng: 2x3", true}, {"ROUND({q};2)", true}, {"Ghi chú", false},     {"abc", false},
        {"", false},         {"Móng:", false},       {"1.5", false},         {"{x}/0", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isFormula(c.text), c.formula) << c.text;
    }
}

TEST(DisplayText, ShowsValuesOrTheTextItself)
{
    // Values are rounded to the given places, lose trailing zeros and get dots between thousands:
    // 1234,56789 becomes 1.234,5679. A tiny negative that rounds to zero shows no minus sign. Text
    // without a value, blanks included, comes back unchanged.
    const struct {
        const char* text;
        int places;
        const char* shown;
    } cases[] = {
        {"abc", 4, "abc"},
        {"2x3", 4, "6"},
        {"0", 4, "0"},
        {"1-1", 4, "0"},
        {"1234,56789", 4, "1.234,5679"},
        {"2,345", 2, "2,35"},
        {"-0,00001", 4, "0"},
        {"2,5", 4, "2,5"},
        {"1.5", 4, "1.5"},
        {"", 4, ""},
        {"  ", 4, "  "},
        {"1234567", 0, "1.234.567"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(displayText(c.text, c.places), c.shown) << c.text;
    }
}

}  // namespace
}  // namespace velor

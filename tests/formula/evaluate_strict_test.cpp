/*
 * Checks strict evaluation of formula text, where a text gives either an exact decimal or one
 * specific failure message. Tables of cases pass through two helpers, one for values and one for
 * failures, and both can hand a cell context to the evaluator. The cases fix the number format,
 * operator precedence, rounding, function arguments, nesting limits and cell references. Messages
 * are compared word for word, so rewording one in the evaluator breaks these tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/formula/evaluator.h"
#include "test_support.h"

namespace velor {
namespace {

using test::dec;

// Expected when dots do not separate groups of three digits, as in 1.5 or 1.2345, or when a dot
// comes after the comma.
constexpr const char* kComma =
    "số thập phân dùng dấu phẩy, dấu chấm chỉ ngăn hàng nghìn (ví dụ 2,5 hoặc 1.234,5)";
// The general refusal: it covers leftover text after a complete formula, results that do not exist
// such as LN(0), and nesting that is too deep.
constexpr const char* kNotComputable = "công thức không tính được";
// Pi to 40 significant digits, the precision that the long-number case below also keeps.
constexpr const char* kPi = "3.141592653589793238462643383279502884197";

// The two columns use different notations: the formula has a decimal comma and dots between
// thousands, while the expected number has a decimal point.
struct ValueCase {
    const char* text;
    const char* expected;  // canonical
};

// A failed ASSERT returns from this helper, so the remaining cases of that table are skipped while
// the calling test goes on. The streamed error is read only when the assertion fails, which is
// when the result holds one.
void expectValues(const ValueCase* cases, std::size_t count, const CellContext* context = nullptr)
{
    for (std::size_t i = 0; i < count; ++i) {
        const Result<Decimal> result = evaluateStrict(cases[i].text, context);
        ASSERT_TRUE(result.ok()) << cases[i].text << " failed: " << result.error().message;
        EXPECT_EQ(result.value(), dec(cases[i].expected))
            << cases[i].text << " gave " << result.value().toString();
    }
}

struct FailureCase {
    const char* text;
    const char* message;
};

// The mirror of expectValues: the value is read for the report only if the evaluation unexpectedly
// succeeded, and the message only after the assertion has shown that there is one.
void expectFailures(const FailureCase* cases, std::size_t count,
                    const CellContext* context = nullptr)
{
    for (std::size_t i = 0; i < count; ++i) {
        const Result<Decimal> result = evaluateStrict(cases[i].text, context);
        ASSERT_FALSE(result.ok()) << cases[i].text << " gave " << result.value().toString();
        EXPECT_EQ(result.error().message, cases[i].message) << cases[i].text;
    }
}

TEST(EvaluateStrict, NumbersAndMultiplicationSigns)
{
    // A dot only groups thousands, so 12.000 is twelve thousand. The letter x multiplies after a
    // number or a closing parenthesis. In the 45-digit case the dropped digits 12345 are less than
    // half a unit of the last kept place, so the 40th digit stays 0.
    const ValueCase cases[] = {
        {"2x3", "6"},
        {"2 x 3", "6"},
        {"2X3", "6"},
        {"2×3", "6"},
        {"(1+2)x3", "9"},
        {"2×(3+1)", "8"},
        {"2 x(1)", "2"},
        {"1.234,5", "1234.5"},
        {",5", "0.5"},
        {"0,5", "0.5"},
        {"12.000", "12000"},
        {"1.234.567,25", "1234567.25"},
        {"007", "7"},
        {" \t2,5\n", "2.5"},
        {"\u00a02\u00a0+\u30003", "5"},
        // 45 digits keep 40 significant ones
        {"123456789012345678901234567890123456789012345",
         "1234567890123456789012345678901234567890e5"},
    };
    expectValues(cases, std::size(cases));
}

TEST(EvaluateStrict, OperatorsAndPrecedence)
{
    // A leading minus binds tighter than a power, so -2^2 is (-2)^2 = 4, yet 1-2^2 is 1 - 4 = -3.
    // Powers group from the right: 2^3^2 is 2^9 = 512. Comparisons come last, group from the left
    // and give 1 or 0, so 3<2<1 becomes 0<1 and gives 1. One third is held to 40 digits before it
    // is multiplied, which is why 1/3*3 falls short of 1.
    const ValueCase cases[] = {
        {"-2^2", "4"},
        {"2^3^2", "512"},
        {"2^-1", "0.5"},
        {"(2^3)^2", "64"},
        {"1-2^2", "-3"},
        {"2*-3", "-6"},
        {"--3", "3"},
        {"+3", "3"},
        {"50%", "0.5"},
        {"50%%", "0.005"},
        {"-50%", "-0.5"},
        {"4^50%*3", "6"},
        {"(1+1)%", "0.02"},
        {"10/4", "2.5"},
        {"7-2-1", "4"},
        {"12/2/3", "2"},
        {"1+2*3", "7"},
        {"((2))", "2"},
        {"1/3*3", "0.9999999999999999999999999999999999999999"},
        {"1<2<3", "1"},
        {"3<2<1", "1"},
        {"3>=2", "1"},
        {"2<>2", "0"},
        {"1+1=2", "1"},
        {"2=3", "0"},
        {"1<=1", "1"},
        {"2>3", "0"},
        {"(1<2)*5", "5"},
        {"1=1=1", "1"},
    };
    expectValues(cases, std::size(cases));
}

TEST(EvaluateStrict, RoundingFunctions)
{
    // ROUND takes halves away from zero, so -2,5 becomes -3. ROUNDUP goes away from zero,
    // ROUNDDOWN and TRUNC go towards it, while INT and FLOOR go down and CEILING goes up for
    // negative numbers too. Negative digits round left of the decimal sign: 1250 with -2 becomes
    // 1300. A significance of 0 gives 0 instead of a division failure.
    const ValueCase cases[] = {
        {"ROUND(2,345;2)", "2.35"},
        {"ROUND(-2,5)", "-3"},
        {"ROUND(2,5)", "3"},
        {"ROUNDUP(2,001;2)", "2.01"},
        {"ROUNDUP(-2,001;2)", "-2.01"},
        {"ROUNDDOWN(-2,009;2)", "-2"},
        {"ROUND(1234;-2)", "1200"},
        {"ROUND(1250;-2)", "1300"},
        {"ROUND(1,2345;1,5)", "1.23"},  // digits 1,5 round up to 2
        {"ROUND(1,2345;-0,5)", "1"},    // digits -0,5 round towards +infinity, to 0
        {"ROUND(15;-1,5)", "20"},       // -1,5 becomes -1
        {"ROUND(1,5;100)", "1.5"},
        {"ROUND(123;-50)", "0"},
        {"TRUNC(-2,79)", "-2"},
        {"TRUNC(2,789;1)", "2.7"},
        {"INT(-2,5)", "-3"},
        {"INT(2,5)", "2"},
        {"CEILING(2,1)", "3"},
        {"CEILING(2,1;0,5)", "2.5"},
        {"CEILING(-2,1;1)", "-2"},
        {"FLOOR(7;0)", "0"},
        {"CEILING(7;0)", "0"},
        {"FLOOR(-2,1)", "-3"},
        {"FLOOR(7;2)", "6"},
    };
    expectValues(cases, std::size(cases));
}

TEST(EvaluateStrict, OtherFunctions)
{
    // MOD takes the sign of its divisor: 7 and -3 give 7 - (-3)*(-3) = -2. IF without a third
    // argument falls back to 0, and LOG without a base uses 10. Several trigonometric, exponential
    // and logarithmic results are rounded first, so that these checks do not depend on their last
    // digits.
    const ValueCase cases[] = {
        {"SUM()", "0"},
        {"SUM(1;2;3)", "6"},
        {"SUM(1;2;3;4;5;6;7;8;9;10;11)", "66"},  // more arguments than fit on the stack
        {"AVERAGE(1;2;6)", "3"},
        {"MIN(3;-1;2)", "-1"},
        {"MAX(3;-1;2)", "3"},
        {"ABS(-3)", "3"},
        {"SIGN(-0,5)", "-1"},
        {"SIGN(0)", "0"},
        {"SQRT(16)", "4"},
        {"POWER(2;10)", "1024"},
        {"MOD(-7;3)", "2"},
        {"MOD(7;-3)", "-2"},
        {"MOD(7;3)", "1"},
        {"MOD(-6;3)", "0"},
        {"PI", kPi},
        {"PI()", kPi},
        {"pi", kPi},
        {"2*Pi", "6.283185307179586476925286766559005768394"},
        {"round(2,5)", "3"},
        {"Round(2,5)", "3"},
        {"IF(1;2;3)", "2"},
        {"IF(0;2;3)", "3"},
        {"IF(0;2)", "0"},
        {"IF(1<2;10;20)", "10"},
        {"ROUND(RADIANS(180);30)", "3.141592653589793238462643383280"},
        {"ROUND(DEGREES(PI);30)", "180"},
        {"ROUND(SIN(PI/6);30)", "0.5"},
        {"ROUND(COS(0);30)", "1"},
        {"ROUND(TAN(PI/4);30)", "1"},
        {"EXP(0)", "1"},
        {"ROUND(EXP(1);10)", "2.7182818285"},
        {"LN(1)", "0"},
        {"LOG10(1000)", "3"},
        {"ROUND(LOG(8;2);30)", "3"},
        {"LOG(100)", "2"},
    };
    expectValues(cases, std::size(cases));
}

TEST(EvaluateStrict, Failures)
{
    // Names are reported in upper case, whatever was typed. An x with no number before it starts a
    // name, which makes x3 an unknown function. Without a context, a reference is itself a
    // failure.
    const FailureCase cases[] = {
        {"2xa", kNotComputable},  // x starts the name XA, left over after 2
        {"x3", "không có hàm X3"},
        {"foo", "không có hàm FOO"},
        {"Foo(1)", "không có hàm FOO"},
        {"1.5", kComma},
        {"0.5", kComma},
        {"1.2345", kComma},
        {"1.234.5", kComma},
        {"1.234,5.6", kComma},
        {".5", kComma},
        {"3/0", "chia cho 0"},
        {"3/(1-1)", "chia cho 0"},
        {"LN(0)", kNotComputable},
        {"LOG10(-1)", kNotComputable},
        {"(-8)^(1/3)", kNotComputable},
        {"SQRT(-1)", "căn số âm"},
        {"MOD(1;0)", kNotComputable},
        {"AVERAGE()", "sai số đối số"},
        {"PI(1)", "sai số đối số"},
        {"IF(1)", "sai số đối số"},
        {"ROUND(1;2;3)", "sai số đối số"},
        {"ABS()", "sai số đối số"},
        {"IF(0;1/0;2)", "chia cho 0"},  // every argument is evaluated
        {"1 234", kNotComputable},
        {"2,5,3", kNotComputable},
        {"2)", kNotComputable},
        {"", "thiếu số"},
        {"   ", "thiếu số"},
        {"2+", "thiếu số"},
        {"2 x", "thiếu số"},
        {"(2", "thiếu \")\""},
        {"SUM(1;2", "thiếu \")\""},
        {"(1;2)", "thiếu \")\""},
        {"SUM", "thiếu \"(\""},
        {"SUM 1", "thiếu \"(\""},
        {")", "không đọc được \")\""},
        {"2*;", "không đọc được \";\""},
        {"SUM(1;)", "không đọc được \")\""},
        {"SUM(;1)", "không đọc được \";\""},
        {"=2", "không đọc được \"=\""},
        {"{a}", "công thức có ô tham chiếu"},
        {"SUM({a}:{b})", "công thức có ô tham chiếu"},
        {"{a", "thiếu \"}\""},
        {"2#3", "ký tự lạ \"#\""},
        {"Móng", "ký tự lạ \"ó\""},
        {"(×2)", "ký tự lạ \"×\""},
        {",", "ký tự lạ \",\""},
        // the text is read whole before it is computed: a scanning failure wins
        {"3/0+1.5", kComma},
        {"(1+2#", "ký tự lạ \"#\""},
        {"FOO(1)+{a", "thiếu \"}\""},
    };
    expectFailures(cases, std::size(cases));
}

TEST(EvaluateStrict, NestingHasALimit)
{
    // 150 levels must still work, while 100000 must end in an ordinary failure rather than exhaust
    // the call stack.
    const std::string shallow = std::string(150, '(') + "1" + std::string(150, ')');
    const Result<Decimal> ok = evaluateStrict(shallow);
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(ok.value(), Decimal(1));

    const std::string deep = std::string(100000, '(') + "1" + std::string(100000, ')');
    const Result<Decimal> refused = evaluateStrict(deep);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message, kNotComputable);

    // Signs and powers nest without any parentheses, so the limit has to hold for them as well.
    // Computed without a limit, both texts would give 1: the number of minus signs is even, and
    // every power of 1 is 1.
    std::string signs(100000, '-');
    EXPECT_FALSE(evaluateStrict(signs + "1").ok());
    std::string powers;
    for (int i = 0; i < 50000; ++i) {
        powers += "1^";
    }
    EXPECT_FALSE(evaluateStrict(powers + "1").ok());
}

TEST(EvaluateStrict, CellReferencesThroughTheContext)
{
    const test::TestContext context;
    // A range is spread into separate arguments, so AVERAGE({a}:{c};{a}) is (1+2+3+2)/4 = 2.
    const ValueCase values[] = {
        {"{a}*3", "6"},
        {"{b}+1", "1"},  // no value counts as 0
        {"SUM({a}:{c})", "6"},
        {"SUM({a}:{c};4)", "10"},
        {"MAX({a}:{c})", "3"},
        {"AVERAGE({a}:{c};{a})", "2"},
        {"ROUND({a}:{b})", "1.23"},  // the range's two values become ROUND's two arguments
        {"2x{a}", "4"},
        {"{a}^{a}", "4"},
    };
    expectValues(values, std::size(values), &context);

    // The context's own messages come through unchanged. In {bad}+1.5 the malformed number is
    // reported instead of the bad cell, because scanning finishes before a cell is read.
    const FailureCase failures[] = {
        {"{bad}+1", "#REF!"},
        {"SUM({a}:{x})", "vùng ô phải nằm trong một cột"},
        {"ROUND({a}:{c})", "sai số đối số"},  // three values
        {"{a}:{c}", kNotComputable},          // a range is only an argument
        {"{bad}+1.5", kComma},
        {"{a}x2", kNotComputable},  // after a reference the x starts a name
    };
    expectFailures(failures, std::size(failures), &context);
}

}  // namespace
}  // namespace velor

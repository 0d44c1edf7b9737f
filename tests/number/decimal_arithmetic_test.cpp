/*
 * Checks the decimal type through tables of operands and results written as text, so each case
 * exercises parsing and canonical output along with the operator. Results are exact when they fit
 * in 40 significant digits and are otherwise rounded half away from zero. Equal values share one
 * representation, and results beyond the exponent range become infinity or zero. Separate tests
 * cover non-finite operands, conversions to int64 and double, and ordering.
 */
#include "core/number/decimal.h"
#include "tests/number/decimal_test_util.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace velor {
namespace {

using test::dec;

struct BinaryCase {
    const char* a;
    char op;
    const char* b;
    const char* expected;  // canonical text of the result
};

// Lets the table name an operation by one character, with '%' standing for remainder().
Decimal apply(const Decimal& a, char op, const Decimal& b)
{
    switch (op) {
    case '+':
        return a + b;
    case '-':
        return a - b;
    case '*':
        return a * b;
    case '/':
        return a / b;
    case '%':
        return a.remainder(b);
    default:
        // ADD_FAILURE marks the test as failed but carries on, so a value still has to be
        // returned.
        ADD_FAILURE() << "unknown operator " << op;
        return Decimal::nan();
    }
}

// Forty nines plus 0.5 is a tie in the last digit and goes up to 1e+40, while plus 0.4 stays. 1 -
// 1e-40 needs exactly 40 nines and is exact; 1 - 1e-41 would need 41 and rounds to 1. A remainder
// must not come from a rounded quotient: 1e100 / 7 has far more than 40 digits, yet the remainder
// is exactly 4.
constexpr BinaryCase kArithmetic[] = {
    // Short decimals stay exact.
    {"0.1", '+', "0.2", "0.3"},
    {"3.5", '+', "4", "7.5"},
    {"2", '*', "3.2", "6.4"},
    {"0.5", '*', "0.2", "0.1"},
    {"-3", '*', "4", "-12"},
    {"2", '-', "5", "-3"},
    {"123.456", '-', "123.456", "0"},
    {"-0.25", '+', "0.25", "0"},
    {"1e-5", '+', "1e5", "100000.00001"},
    {"0", '+', "-7.5", "-7.5"},
    {"0", '-', "7.5", "-7.5"},
    {"0", '*', "-7.5", "0"},
    // Sums at and beyond 40 digits round half away from zero.
    {"9999999999999999999999999999999999999999", '+', "1", "1e+40"},
    {"9999999999999999999999999999999999999999", '+', "0.5", "1e+40"},
    {"9999999999999999999999999999999999999999", '+', "0.4",
     "9.999999999999999999999999999999999999999e+39"},
    {"-9999999999999999999999999999999999999999", '-', "0.5", "-1e+40"},
    {"1", '-', "1e-40", "0.9999999999999999999999999999999999999999"},
    {"1", '-', "1e-41", "1"},
    {"1", '+', "1e-39", "1.000000000000000000000000000000000000001"},
    {"1", '+', "4e-40", "1"},
    {"1", '+', "5e-40", "1.000000000000000000000000000000000000001"},
    {"1e50", '+', "1", "1e+50"},
    {"1e50", '-', "1", "1e+50"},
    {"1e50", '+', "1e-50", "1e+50"},
    {"1e-50", '-', "1e50", "-1e+50"},
    {"12345678901234567890", '+', "0.12345678901234567890",
     "12345678901234567890.1234567890123456789"},
    // Products beyond 64-bit coefficients.
    {"12345678901234567890", '*', "98765432109876543210",
     "1.2193263113702179522374638011112635269e+39"},
    {"1234567890123456789012345678901234567890", '*', "9876543210987654321098765432109876543210",
     "1.219326311370217952261850327338667885945e+79"},
    {"99999999999999999999", '*', "99999999999999999999",
     "9.999999999999999999800000000000000000001e+39"},
    {"999999999999999999999", '*', "999999999999999999999", "9.99999999999999999998e+41"},
    // Quotients: exact when they terminate, else 40 digits rounded half away from zero.
    {"1", '/', "3", "0.3333333333333333333333333333333333333333"},
    {"2", '/', "3", "0.6666666666666666666666666666666666666667"},
    {"-2", '/', "3", "-0.6666666666666666666666666666666666666667"},
    {"1", '/', "7", "0.1428571428571428571428571428571428571429"},
    {"7", '/', "2", "3.5"},
    {"3.5", '/', "4", "0.875"},
    {"1", '/', "1024", "0.0009765625"},
    {"1", '/', "1073741824", "9.31322574615478515625e-10"},
    {"10", '/', "-4", "-2.5"},
    {"1e40", '/', "3", "3.333333333333333333333333333333333333333e+39"},
    {"1234567890123456789012345678901234567890", '/', "0.001",
     "1.23456789012345678901234567890123456789e+42"},
    {"0.3333333333333333333333333333333333333333", '*', "3",
     "0.9999999999999999999999999999999999999999"},
    // Remainders take the sign of the dividend.
    {"7", '%', "3", "1"},
    {"-7", '%', "3", "-1"},
    {"7", '%', "-3", "1"},
    {"5.5", '%', "2", "1.5"},
    {"0.3", '%', "0.1", "0"},
    {"2", '%', "5", "2"},
    {"1e100", '%', "7", "4"},
    {"12.75", '%', "0.5", "0.25"},
};

TEST(DecimalArithmetic, ResultsAreExactOrRoundedAtFortyDigits)
{
    for (const BinaryCase& c : kArithmetic) {
        // Comparing text rather than values also pins the canonical form, including where exponent
        // notation starts.
        EXPECT_EQ(apply(dec(c.a), c.op, dec(c.b)).toString(), c.expected)
            << c.a << ' ' << c.op << ' ' << c.b;
    }
}

TEST(DecimalArithmetic, EqualValuesHaveOneRepresentation)
{
    EXPECT_EQ(dec("0.1") + dec("0.2"), dec("0.3"));
    EXPECT_EQ(dec("2.50"), dec("2.5"));
    EXPECT_EQ(dec("1200"), Decimal(1200));
    EXPECT_EQ(dec("-0"), Decimal());
    // Trailing zeros move from the coefficient into the exponent: 1.5 * 2 is held as 3, not 30
    // with exponent -1, and 1200 as 12 with exponent 2.
    EXPECT_EQ((dec("1.5") * 2).coefficientDigits(), "3");
    EXPECT_EQ(Decimal(1200).coefficientDigits(), "12");
    EXPECT_EQ(Decimal(1200).exponent(), 2);
}

TEST(DecimalArithmetic, DivisionByZeroAndNonFiniteOperands)
{
    // Division by zero does not throw: a non-zero dividend gives infinity with its sign, and 0 / 0
    // gives NaN. A remainder by zero is NaN even for a non-zero dividend.
    EXPECT_EQ((Decimal(1) / 0).toString(), "Infinity");
    EXPECT_EQ((Decimal(-1) / 0).toString(), "-Infinity");
    EXPECT_TRUE((Decimal(0) / 0).isNaN());
    EXPECT_TRUE(Decimal(5).remainder(0).isNaN());
    EXPECT_TRUE((Decimal::infinity() - Decimal::infinity()).isNaN());
    EXPECT_TRUE((Decimal::infinity() * 0).isNaN());
    EXPECT_EQ(Decimal::infinity() + 1, Decimal::infinity());
    EXPECT_EQ(Decimal(1) / Decimal::infinity(), Decimal());
    EXPECT_TRUE((Decimal::nan() + 1).isNaN());
}

TEST(DecimalArithmetic, ExponentRangeOverflowsToInfinityAndUnderflowsToZero)
{
    // The limit applies to the exponent of the leading digit, so 9.999 at the top exponent is
    // still finite and one more factor of ten overflows.
    const Decimal largest = dec("9.999e9000000000000000");
    EXPECT_TRUE(largest.isFinite());
    EXPECT_EQ((largest * 10).toString(), "Infinity");
    EXPECT_EQ((-largest * 10).toString(), "-Infinity");
    EXPECT_EQ(dec("1e9000000000000001").toString(), "Infinity");
    const Decimal smallest = dec("1e-9000000000000000");
    EXPECT_FALSE(smallest.isZero());
    // There is no gradual underflow: one step below the smallest exponent the value is zero.
    EXPECT_TRUE((smallest / 10).isZero());
    EXPECT_TRUE(dec("1e-9000000000000001").isZero());
}

TEST(DecimalArithmetic, IntegerConversions)
{
    EXPECT_EQ(Decimal(INT64_MIN).toInt64(), INT64_MIN);
    EXPECT_EQ(Decimal(INT64_MAX).toInt64(), INT64_MAX);
    // One past the largest int64 gives nullopt instead of wrapping, and 2.5 below gives nullopt
    // instead of being truncated.
    EXPECT_EQ((Decimal(INT64_MAX) + 1).toInt64(), std::nullopt);
    // Held as coefficient 1 with exponent 18, so the conversion has to scale the coefficient up.
    EXPECT_EQ(dec("1e18").toInt64(), 1'000'000'000'000'000'000);
    EXPECT_EQ(dec("2.5").toInt64(), std::nullopt);
    EXPECT_TRUE(dec("1e3").isInteger());
    EXPECT_FALSE(dec("1.5").isInteger());
    EXPECT_DOUBLE_EQ(dec("-2.5e-3").toDouble(), -0.0025);
    // 1e400 is finite as a decimal but beyond the range of double, about 1.8e308, so it becomes
    // infinity.
    EXPECT_EQ(dec("1e400").toDouble(), std::numeric_limits<double>::infinity());
}

struct OrderCase {
    const char* a;
    const char* b;
    int expected;  // sign of a - b
};

// Coefficients alone do not decide the order: 1e21 has coefficient 1 and still exceeds 21 nines.
// The pair of 40-digit integers differs only in the last digit, which a comparison through double
// would miss.
constexpr OrderCase kOrder[] = {
    {"1", "2", -1},
    {"-1", "1", -1},
    {"-1e30", "1e-30", -1},
    {"1.0", "1", 0},
    {"0.1", "0.11", -1},
    {"1e21", "999999999999999999999", 1},
    {"-0.5", "-0.25", -1},
    {"0", "-0", 0},
    {"0", "1e-9000000000000000", -1},
    {"1234567890123456789012345678901234567890", "1234567890123456789012345678901234567891", -1},
    {"123456789012345678901234567890123456789.5", "123456789012345678901234567890123456789", 1},
    {"5e-20", "4.9999999999999999999e-20", 1},
};

TEST(DecimalComparison, TotalOrderOverFiniteValues)
{
    for (const OrderCase& c : kOrder) {
        // The result type is partial_ordering because NaN has no place in the order; for the
        // finite values here one of the three signs always applies.
        const std::partial_ordering order = dec(c.a) <=> dec(c.b);
        const int sign = order < 0 ? -1 : (order > 0 ? 1 : 0);
        EXPECT_EQ(sign, c.expected) << c.a << " vs " << c.b;
        // Checks that == agrees with <=>, so that "1.0" and "1" are equal by both.
        EXPECT_EQ(dec(c.a) == dec(c.b), c.expected == 0) << c.a << " vs " << c.b;
    }
}

TEST(DecimalComparison, InfinityAndNaN)
{
    EXPECT_LT(dec("9e9000000000000000"), Decimal::infinity());
    // The argument true asks for negative infinity, which lies below every finite value.
    EXPECT_LT(Decimal::infinity(true), dec("-9e9000000000000000"));
    EXPECT_EQ(Decimal::infinity(), Decimal::infinity());
    const Decimal nan = Decimal::nan();
    // NaN is not even equal to itself, so a NaN result has to be tested with isNaN() and not with
    // EXPECT_EQ.
    EXPECT_FALSE(nan == nan);
    EXPECT_FALSE(nan < Decimal(1));
    EXPECT_FALSE(nan > Decimal(1));
    EXPECT_EQ(nan <=> Decimal(1), std::partial_ordering::unordered);
}

}  // namespace
}  // namespace velor

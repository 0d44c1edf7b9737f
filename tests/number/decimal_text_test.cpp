/*
 * Follows Decimal from text to value and back: the canonical parser, the two printed forms,
 * construction from a digit string, and the coefficient with its exponent. Results are mostly
 * judged by what toString prints, so a change there shows up in several tests.
 */
#include "core/number/decimal.h"
#include "tests/number/decimal_test_util.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace velor {
namespace {

using test::dec;

struct ParseCase {
    const char* text;
    const char* value;  // canonical result, nullptr when rejected
};

// Blanks around the number are dropped; a blank or comma inside rejects it. Zero stays 0 whatever
// its exponent, while 1 with the same huge exponent overflows to Infinity. At 41 digits a final 5
// carries 0.99...95 up to 1 and a final 4 is cut off. The literal with byte escapes is split
// because a hex escape would otherwise swallow the digits 12.
constexpr ParseCase kParse[] = {
    {"0.0125", "0.0125"},
    {"7.3", "7.3"},
    {"1e-7", "1e-7"},
    {"-.5", "-0.5"},
    {"+3", "3"},
    {"  2.5\t", "2.5"},
    {"\xC2\xA0"
     "12"
     "\xE2\x80\xAF",
     "12"},
    {"1E5", "100000"},
    {"1e+5", "100000"},
    {"2.5E-3", "0.0025"},
    {"5.", "5"},
    {"007.100", "7.1"},
    {"-0", "0"},
    {"0e999999999999999999999999", "0"},
    {"1e999999999999999999999999", "Infinity"},
    {"-1e999999999999999999999999", "-Infinity"},
    {"1e-999999999999999999999999", "0"},
    {"12345678901234567890123456789012345678901234567890",
     "1.23456789012345678901234567890123456789e+49"},
    {"0.99999999999999999999999999999999999999995", "1"},
    {"0.99999999999999999999999999999999999999994", "0.9999999999999999999999999999999999999999"},
    {"", nullptr},
    {"   ", nullptr},
    {"1,5", nullptr},
    {"1.2.3", nullptr},
    {"1.234,5", nullptr},
    {"abc", nullptr},
    {"e5", nullptr},
    {".", nullptr},
    {"-", nullptr},
    {"+.", nullptr},
    {"1e", nullptr},
    {"1e+", nullptr},
    {"1 000", nullptr},
    {"0x10", nullptr},
    {"Infinity", nullptr},
    {"NaN", nullptr},
    {"--1", nullptr},
    {"1.5e2.5", nullptr},
    {"=2", nullptr},
    {"2x3", nullptr},
};

TEST(DecimalText, CanonicalTextIsAcceptedOrRejected)
{
    for (const ParseCase& c : kParse) {
        const std::optional<Decimal> value = Decimal::fromCanonical(c.text);
        // A rejection becomes a marker text on both sides, because a null expectation cannot be
        // compared as a string.
        const std::string shown = value ? value->toString() : "(rejected)";
        EXPECT_EQ(shown, c.value ? c.value : "(rejected)") << '"' << c.text << '"';
    }
}

struct TextCase {
    const char* value;
    const char* text;
    const char* plain;
};

// The rows straddle both switches of toString: 0.000001 stays plain and 0.0000001 becomes 1e-7;
// 1e20 stays plain and 1e21 becomes 1e+21. The place of the first digit decides, not the length,
// so 0.0000012345 stays plain.
constexpr TextCase kText[] = {
    {"0", "0", "0"},
    {"0.000001", "0.000001", "0.000001"},
    {"0.0000012345", "0.0000012345", "0.0000012345"},
    {"0.0000001", "1e-7", "0.0000001"},
    {"-0.00000012", "-1.2e-7", "-0.00000012"},
    {"1e20", "100000000000000000000", "100000000000000000000"},
    {"123456789012345678901", "123456789012345678901", "123456789012345678901"},
    {"1e21", "1e+21", "1000000000000000000000"},
    {"1.5e21", "1.5e+21", "1500000000000000000000"},
    {"-1234567890123456789012", "-1.234567890123456789012e+21", "-1234567890123456789012"},
    {"12.5", "12.5", "12.5"},
    {"-0.5", "-0.5", "-0.5"},
    {"120", "120", "120"},
};

TEST(DecimalText, ExponentNotationFromTheSeventhDecimalOrTheTwentyFirstDigit)
{
    for (const TextCase& c : kText) {
        EXPECT_EQ(dec(c.value).toString(), c.text) << c.value;
        EXPECT_EQ(dec(c.value).toPlainString(), c.plain) << c.value;
    }
    EXPECT_EQ(Decimal::nan().toString(), "NaN");
    EXPECT_EQ(Decimal::infinity().toString(), "Infinity");
    EXPECT_EQ(Decimal::infinity(true).toString(), "-Infinity");
}

TEST(DecimalText, TextRoundTripsThroughTheParser)
{
    for (const char* text : {"3.141592653589793238462643383279502884197", "-1e-9000000000000000",
                             "9.999999999999999999999999999999999999999e+8999999999999999",
                             "0.1234567890123456789012345678901234567891"}) {
        EXPECT_EQ(dec(text).toString(), text);
        // With exponents near 9e15 the zeros could not be held in memory, so this asks for the
        // same value back and not for a certain spelling.
        EXPECT_EQ(dec(dec(text).toPlainString()), dec(text));
    }
}

TEST(DecimalText, FromDigitsRoundsToFortyDigits)
{
    // The value is digits times ten to the exponent: 12300 x 10^-2 = 123, with zeros at either end
    // dropped.
    EXPECT_EQ(Decimal::fromDigits(false, "00012300", -2).toString(), "123");
    EXPECT_EQ(Decimal::fromDigits(true, "25", -1).toString(), "-2.5");
    EXPECT_EQ(Decimal::fromDigits(false, "", 5).toString(), "0");
    EXPECT_EQ(Decimal::fromDigits(false, "000", 5).toString(), "0");
    const std::string fortyOneNines(41, '9');
    // The carry runs through the nines and leaves a single digit at a higher exponent.
    EXPECT_EQ(Decimal::fromDigits(false, fortyOneNines, 0).toString(), "1e+41");
    // 45 digits are cut to 40 in one step: the tail 49999 is below half. Rounding it digit by
    // digit would reach 5 and raise the last 1 to 2.
    EXPECT_EQ(Decimal::fromDigits(true, std::string(40, '1') + "49999", -45).toString(),
              "-0.1111111111111111111111111111111111111111");
    EXPECT_EQ(Decimal::fromDigits(false, "1", INT64_MAX).toString(), "Infinity");
    EXPECT_EQ(Decimal::fromDigits(false, "1", INT64_MIN).toString(), "0");
}

TEST(DecimalText, CoefficientAndExponentDescribeTheValue)
{
    // The coefficient has lost its trailing zeros and carries no sign: 123456 x 10^-2 = 1234.56.
    const Decimal d = dec("-1234.5600");
    EXPECT_EQ(d.coefficientDigits(), "123456");
    EXPECT_EQ(d.exponent(), -2);
    const Decimal wide = dec("9999999999999999999999999999999999999999e-3");
    EXPECT_EQ(wide.coefficientDigits(), std::string(40, '9'));
    EXPECT_EQ(wide.exponent(), -3);
}

}  // namespace
}  // namespace velor

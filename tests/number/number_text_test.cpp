/*
 * Checks the step between Decimal and displayed or stored text: canonical input with a fallback,
 * grouping with dots and a decimal comma, padded and unpadded display, and percentages. Input uses
 * a dot for decimals and output a comma, so the two texts of a row are not interchangeable.
 */
#include "core/number/number_text.h"
#include "tests/number/decimal_test_util.h"

#include <gtest/gtest.h>

namespace velor {
namespace {

using test::dec;

TEST(NumberText, CanonicalTextAndFallback)
{
    EXPECT_TRUE(isCanonical(" 7.3 "));
    EXPECT_TRUE(isCanonical("-.5"));
    EXPECT_FALSE(isCanonical(""));
    EXPECT_FALSE(isCanonical("1,5"));
    EXPECT_FALSE(isCanonical("2x3"));

    EXPECT_EQ(canonicalOr(" 0.5 ", "1.5"), dec("0.5"));
    EXPECT_EQ(canonicalOr("abc", "1.5"), dec("1.5"));
    // When the text and the fallback text are both unreadable, the result is zero.
    EXPECT_EQ(canonicalOr("1,5", "bad"), Decimal());
    EXPECT_EQ(canonicalOr("", Decimal(3)), Decimal(3));
    EXPECT_EQ(canonicalOr("2e3", Decimal(3)), Decimal(2000));
    EXPECT_EQ(canonicalOr("bad", 7), Decimal(7));
}

TEST(NumberText, RoundPlacesIsHalfAwayFromZero)
{
    EXPECT_EQ(roundPlaces(dec("2.5")), Decimal(3));
    EXPECT_EQ(roundPlaces(dec("-2.5")), Decimal(-3));
    EXPECT_EQ(roundPlaces(Decimal(1234500), -3), Decimal(1235000));
    EXPECT_EQ(roundPlaces(dec("0.12345"), 4), dec("0.1235"));
}

struct TextCase {
    const char* input;
    const char* expected;
};

TEST(NumberText, GroupDigitsOnlyTouchesPlainNumbers)
{
    // A zero loses its sign, however many decimals it shows, but -0.01 keeps it. Text that is not
    // digits with at most one inner point passes through untouched, so "12." and "1e+21" come back
    // as given.
    const TextCase cases[] = {
        {"-1234567.891", "-1.234.567,891"},
        {"1234", "1.234"},
        {"123", "123"},
        {"123456", "123.456"},
        {"0.5", "0,5"},
        {"-0", "0"},
        {"-0.00", "0,00"},
        {"-0.01", "-0,01"},
        {"abc", "abc"},
        {"1e+21", "1e+21"},
        {"1.2.3", "1.2.3"},
        {"12.", "12."},
        {".5", ".5"},
        {"+5", "+5"},
        {"-", "-"},
        {"", ""},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(groupDigits(c.input), c.expected) << '"' << c.input << '"';
    }
}

TEST(NumberText, StoredTextUsesCommaWithoutGroupingOrExponent)
{
    const TextCase cases[] = {
        {"12500.75", "12500,75"}, {"-3.2", "-3,2"}, {"1e21", "1000000000000000000000"},
        {"1e-7", "0,0000001"},    {"0", "0"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(storedText(dec(c.input)), c.expected) << c.input;
    }
    // NaN has no stored form and yields an empty text.
    EXPECT_EQ(storedText(Decimal::nan()), "");
}

struct FormatCase {
    std::optional<const char*> value;  // nullopt: no value
    int places;
    // Blank for no value and for an exact zero, and without padding zeros.
    const char* number;
    const char* numberOrZero;
    const char* fixed;
};

TEST(NumberText, DisplayForms)
{
    // Zero is tested before rounding: "0" prints blank, but -0.001 at 2 places rounds to zero and
    // prints 0 without its sign. 999.9995 at 3 places carries to 1.000, where the dot is a group
    // mark and not a decimal point.
    const FormatCase cases[] = {
        {std::nullopt, 2, "", "", ""},
        {"0", 0, "", "0", "0"},
        {"0", 4, "", "0", "0,0000"},
        {"1234567.891", 2, "1.234.567,89", "1.234.567,89", "1.234.567,89"},
        {"-0.001", 2, "0", "0", "0,00"},
        {"-0.00001", 4, "0", "0", "0,0000"},
        {"2.5", 4, "2,5", "2,5", "2,5000"},
        {"-1234.5", 0, "-1.235", "-1.235", "-1.235"},
        {"999.9995", 3, "1.000", "1.000", "1.000,000"},
        {"1250", -2, "1.300", "1.300", "1.300"},
        {"1e21", 0, "1.000.000.000.000.000.000.000", "1.000.000.000.000.000.000.000",
         "1.000.000.000.000.000.000.000"},
        {"0.1", 6, "0,1", "0,1", "0,100000"},
    };
    for (const FormatCase& c : cases) {
        // The optional type is spelled out because a Decimal and nullopt have no common type for
        // the conditional.
        const std::optional<Decimal> value =
            c.value ? std::optional<Decimal>(dec(*c.value)) : std::nullopt;
        const char* name = c.value ? *c.value : "(none)";
        EXPECT_EQ(formatNumber(value, c.places), c.number) << name << ", " << c.places;
        EXPECT_EQ(formatNumberOrZero(value, c.places), c.numberOrZero) << name << ", " << c.places;
        EXPECT_EQ(formatFixed(value, c.places), c.fixed) << name << ", " << c.places;
    }
    EXPECT_EQ(formatNumber(Decimal(1234567)), "1.234.567");
    // Without an argument formatFixed pads to four places.
    EXPECT_EQ(formatFixed(dec("2.5")), "2,5000");
}

TEST(NumberText, Percentages)
{
    EXPECT_EQ(formatPercent(dec("0.0735")), "7,35%");
    // The factor 100 comes first, then two places: 0.12345 gives 12.345, rounded to 12,35.
    EXPECT_EQ(formatPercent(dec("0.12345")), "12,35%");
    EXPECT_EQ(formatPercent(dec("-0.5")), "-50%");
    EXPECT_EQ(formatPercent(dec("12.5")), "1.250%");
    EXPECT_EQ(formatPercent(Decimal()), "0%");

    EXPECT_EQ(percentText("7.3"), "7,3");
    EXPECT_EQ(percentText("10"), "10");
    // percentText works on the text alone: the first dot becomes a comma, with no scaling and no
    // check that it is a number.
    EXPECT_EQ(percentText("1.2.3"), "1,2.3");
}

}  // namespace
}  // namespace velor

/*
 * Checks which neighbouring multiple of the rounding unit roundPlaces picks, from a constant table
 * of value, places, mode and printed result, then with values that have nothing to round and with
 * places at the ends of the 64-bit range.
 */
#include "core/number/decimal.h"
#include "tests/number/decimal_test_util.h"

#include <gtest/gtest.h>

namespace velor {
namespace {

using test::dec;

struct RoundingCase {
    const char* value;
    // Digits kept after the point; a negative count moves the unit left of it, so -3 rounds to
    // thousands and 499 becomes 0 while 500 becomes 1000.
    std::int64_t places;
    Rounding mode;
    // Compared without parsing, so it must be spelled as toString prints it: "1e+50" matches,
    // "1e50" would not.
    const char* expected;
};

constexpr Rounding kHalfUp = Rounding::HalfUp;
// Away from zero, so -2.1 becomes -3; Down goes toward zero and turns -2.9 into -2.
constexpr Rounding kUp = Rounding::Up;
constexpr Rounding kDown = Rounding::Down;
// Toward negative infinity: -2.1 becomes -3 but 2.9 becomes 2. Ceiling is the mirror image.
constexpr Rounding kFloor = Rounding::Floor;
constexpr Rounding kCeiling = Rounding::Ceiling;

constexpr RoundingCase kCases[] = {
    // Half away from zero, both signs.
    {"2.5", 0, kHalfUp, "3"},
    {"-2.5", 0, kHalfUp, "-3"},
    {"2.4999999", 0, kHalfUp, "2"},
    {"-2.4999999", 0, kHalfUp, "-2"},
    {"1.005", 2, kHalfUp, "1.01"},
    {"1.0049", 2, kHalfUp, "1"},
    {"9.5", 0, kHalfUp, "10"},
    {"99999.95", 1, kHalfUp, "100000"},
    {"1.23456789", 4, kHalfUp, "1.2346"},
    {"1.2", 4, kHalfUp, "1.2"},
    // Negative places round to tens, hundreds, thousands.
    {"1234500", -3, kHalfUp, "1235000"},
    {"1234499", -3, kHalfUp, "1234000"},
    {"-1234500", -3, kHalfUp, "-1235000"},
    {"499", -3, kHalfUp, "0"},
    {"500", -3, kHalfUp, "1000"},
    {"1250", -2, kHalfUp, "1300"},
    {"1e40", -50, kHalfUp, "0"},
    {"5e49", -50, kHalfUp, "1e+50"},
    // The other directions.
    {"2.1", 0, kUp, "3"},
    {"-2.1", 0, kUp, "-3"},
    {"2.9", 0, kDown, "2"},
    {"-2.9", 0, kDown, "-2"},
    {"2.9", 0, kFloor, "2"},
    {"-2.1", 0, kFloor, "-3"},
    {"2.1", 0, kCeiling, "3"},
    {"-2.9", 0, kCeiling, "-2"},
    {"1234", -2, kUp, "1300"},
    {"-1234", -2, kFloor, "-1300"},
    {"-1234", -2, kCeiling, "-1200"},
    {"2", 0, kUp, "2"},
    {"-7", 0, kFloor, "-7"},
    // Every digit dropped.
    {"0.0004", 0, kHalfUp, "0"},
    {"0.0004", 0, kUp, "1"},
    {"0.0004", 0, kCeiling, "1"},
    {"0.0004", 0, kFloor, "0"},
    {"-0.0004", 0, kFloor, "-1"},
    {"-0.0004", 0, kCeiling, "0"},
    {"1e-60", 2, kUp, "0.01"},
    // Coefficients beyond 64 bits.
    {"12345678901234567890.1234567890123456785", 18, kHalfUp,
     "12345678901234567890.123456789012345679"},
    {"12345678901234567890.1234567890123456785", 18, kDown,
     "12345678901234567890.123456789012345678"},
    {"-12345678901234567890.1234567890123456785", 18, kFloor,
     "-12345678901234567890.123456789012345679"},
    {"9999999999999999999999999999999999999999", -1, kHalfUp, "1e+40"},
    {"-9999999999999999999999999999999999999999", -39, kCeiling, "-9e+39"},
};

TEST(DecimalRounding, RoundsToPlacesInEveryDirection)
{
    for (const RoundingCase& c : kCases) {
        EXPECT_EQ(dec(c.value).roundPlaces(c.places, c.mode).toString(), c.expected)
            << c.value << " to " << c.places << " places, mode " << static_cast<int>(c.mode);
    }
}

TEST(DecimalRounding, NonFiniteValuesAndZeroAreUnchanged)
{
    EXPECT_TRUE(Decimal::nan().roundPlaces(2).isNaN());
    EXPECT_EQ(Decimal::infinity(true).roundPlaces(0), Decimal::infinity(true));
    // Up carries a nonzero remainder to the next unit, but zero has no remainder and must not
    // become 1000.
    EXPECT_TRUE(Decimal().roundPlaces(-3, Rounding::Up).isZero());
}

TEST(DecimalRounding, ExtremePlacesDoNotOverflow)
{
    EXPECT_EQ(dec("1.5").roundPlaces(INT64_MAX), dec("1.5"));
    // INT64_MIN has no positive counterpart in 64 bits, so the count cannot simply change sign.
    // The unit lies far beyond the largest exponent: the default mode drops 1.5 to zero, while Up
    // needs one whole unit and gives Infinity.
    EXPECT_TRUE(dec("1.5").roundPlaces(INT64_MIN).isZero());
    EXPECT_EQ(dec("1.5").roundPlaces(INT64_MIN, Rounding::Up).toString(), "Infinity");
}

}  // namespace
}  // namespace velor

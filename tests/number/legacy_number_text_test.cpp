/*
 * Runs the conversion of stored dot-decimal texts to comma decimals in its two modes, which differ
 * in whether a single dot may be a thousands separator.
 */
#include "core/number/number_text.h"

#include <gtest/gtest.h>

namespace velor {
namespace {

struct LegacyCase {
    const char* text;
    const char* kept;    // thousands groups kept (stored result texts)
    const char* always;  // every dot a decimal point (route-leg lengths)
};

// In the first mode a dot is a group mark when one to three digits, but not a lone 0, stand before
// it and exactly three after: "12.000" is kept, "0.500" and "1234.567" become decimals. Texts with
// two dots or a missing side come back unchanged in both modes.
constexpr LegacyCase kCases[] = {
    {"1.5", "1,5", "1,5"},
    {"12345.678", "12345,678", "12345,678"},
    {"-0.25", "-0,25", "-0,25"},
    {"12.000", "12.000", "12,000"},
    {"1.500", "1.500", "1,500"},
    {"-12.000", "-12.000", "-12,000"},
    {"0.500", "0,500", "0,500"},
    {"1234.567", "1234,567", "1234,567"},
    {"1.234.567", "1.234.567", "1.234.567"},
    {"1.5000", "1,5000", "1,5000"},
    {"12", "12", "12"},
    {"1,5", "1,5", "1,5"},
    {".5", ".5", ".5"},
    {"1.", "1.", "1."},
    {" 1.5", " 1.5", " 1.5"},
    {"-", "-", "-"},
    {"abc", "abc", "abc"},
    {"", "", ""},
};

TEST(LegacyNumberText, DotDecimalsBecomeCommaDecimals)
{
    for (const LegacyCase& c : kCases) {
        EXPECT_EQ(convertLegacyStoredText(c.text), c.kept) << '"' << c.text << '"';
        EXPECT_EQ(convertLegacyStoredText(c.text, LegacyDot::AlwaysDecimal), c.always)
            << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace velor

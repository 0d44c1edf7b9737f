#include "core/number/blanks.h"

#include <gtest/gtest.h>

namespace velor {
namespace {

struct TrimCase {
    const char* text;
    const char* trimmed;
};

TEST(Blanks, TrimRemovesAsciiAndUnicodeSpacesAroundTheText)
{
    const TrimCase cases[] = {
        {"", ""},
        {" \t\r\n\v\f", ""},
        {"  a b  ", "a b"},
        {"\xC2\xA0"
         "12"
         "\xC2\xA0",
         "12"},  // no-break space
        {"\xE2\x80\xAF"
         "x"
         "\xE2\x80\x89",
         "x"},  // narrow no-break, thin space
        {"\xEF\xBB\xBF"
         "x",
         "x"},  // byte order mark
        {"\xE3\x80\x80"
         "x"
         "\xE3\x80\x80",
         "x"},  // ideographic space
        {"\xE1\x9A\x80"
         "x",
         "x"},                                 // ogham space mark
        {"l\xE1\xBA\xA5y", "l\xE1\xBA\xA5y"},  // "lấy": E1 lead byte, not a blank
        {"\xE1\xBA\xA5", "\xE1\xBA\xA5"},
        {"C\xC3\xB4ng "
         "\xC2\xA0",
         "C\xC3\xB4ng"},
    };
    for (const TrimCase& c : cases) {
        EXPECT_EQ(trimBlanks(c.text), c.trimmed) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace velor

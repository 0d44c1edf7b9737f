/*
 * Measures the character at a byte position of UTF-8 text, either as white space or as any
 * character, so that a caller can step over it or quote it whole. Both work on raw bytes and
 * shorten nothing but a sequence cut off by the end of the text.
 */
#include "core/formula/blank_text.h"

namespace velor {
namespace {

bool isAsciiBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

unsigned char byteAt(std::string_view text, std::size_t pos)
{
    // Plain char may be signed; without the cast, bytes from 0x80 up would compare as negative and
    // match none of the constants.
    return static_cast<unsigned char>(text[pos]);
}

// Whether the two or three bytes at `pos` encode one of the Unicode blanks.
std::size_t multiByteBlankAt(std::string_view text, std::size_t pos)
{
    const std::size_t left = text.size() - pos;
    const unsigned char b0 = byteAt(text, pos);
    if (b0 == 0xC2 && left >= 2 && byteAt(text, pos + 1) == 0xA0) {
        return 2;  // U+00A0
    }
    // The two-byte blank is tested before this, since it may be the last thing in the text; the
    // reads below need three bytes.
    if (left < 3) {
        return 0;
    }
    const unsigned char b1 = byteAt(text, pos + 1);
    const unsigned char b2 = byteAt(text, pos + 2);
    const bool blank = (b0 == 0xE1 && b1 == 0x9A && b2 == 0x80)                   // U+1680
                       || (b0 == 0xE2 && b1 == 0x80 && b2 >= 0x80 && b2 <= 0x8A)  // U+2000-200A
                       || (b0 == 0xE2 && b1 == 0x80 && (b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF)) ||
                       (b0 == 0xE2 && b1 == 0x81 && b2 == 0x9F)      // U+205F
                       || (b0 == 0xE3 && b1 == 0x80 && b2 == 0x80)   // U+3000
                       || (b0 == 0xEF && b1 == 0xBB && b2 == 0xBF);  // U+FEFF
    return blank ? 3 : 0;
}

}  // namespace

std::size_t blankLengthAt(std::string_view text, std::size_t pos)
{
    if (pos >= text.size()) {
        return 0;
    }
    if (isAsciiBlank(text[pos])) {
        return 1;
    }
    return byteAt(text, pos) < 0x80 ? 0 : multiByteBlankAt(text, pos);
}

// The position must lie inside the text. The lead byte alone decides: 0xE1 gives 3, while a
// continuation byte such as 0x80 matches no range and gives 1.
std::size_t characterLengthAt(std::string_view text, std::size_t pos)
{
    const unsigned char lead = byteAt(text, pos);
    std::size_t length = 1;
    if (lead >= 0xF0 && lead <= 0xF7) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = lead <= 0xEF ? 3 : 1;
    } else if (lead >= 0xC0) {
        length = 2;
    }
    const std::size_t left = text.size() - pos;
    return length <= left ? length : left;
}

}  // namespace velor

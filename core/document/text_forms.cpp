/*
 * Cleans up imported UTF-8 texts. Changing case goes through ICU's UTF-16 strings, while the blank
 * and result-tail functions walk the bytes with a small decoder and hand on the original bytes.
 * Malformed input never stops that walk: each bad byte is visited as one replacement character and
 * the scan resumes at the next byte.
 */
#include "core/document/text_forms.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <utility>

#include "core/number/blanks.h"

namespace velor {

namespace {

bool isBlank(UChar32 c)
{
    switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
        return true;
    default:
        // The contiguous run of Unicode spaces; the zero width space U+200B lies just past it and
        // is not blank.
        return c >= 0x2000 && c <= 0x200A;
    }
}

// Length of the well-formed UTF-8 sequence at the start of the text and its code point;
// a malformed byte counts as one U+FFFD.
std::pair<std::size_t, UChar32> decode(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        return {1, lead};
    }
    // Stray continuation bytes and the leads C0 and C1, which could only start overlong forms, get
    // length 0 and are rejected below.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || length > text.size() || lead > 0xF4) {
        return {1, 0xFFFD};
    }
    // The shift leaves just the payload bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07
    // for four.
    auto c = static_cast<UChar32>(lead & (0x7F >> length));
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return {1, 0xFFFD};
        }
        c = (c << 6) | (next & 0x3F);
    }
    // Rejects overlong forms such as E0 80 80, which would decode to 0, as well as surrogates and
    // values past the Unicode range.
    const UChar32 smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return {1, 0xFFFD};
    }
    return {length, c};
}

// Calls visit(codePoint, bytes) for each code point of the text.
template <class Visit>
void forEachCodePoint(std::string_view text, Visit&& visit)
{
    while (!text.empty()) {
        // The length is at least 1, so the loop always ends.
        const auto [length, c] = decode(text);
        visit(c, text.substr(0, length));
        text.remove_prefix(length);
    }
}

}  // namespace

std::string sentenceCase(std::string_view text)
{
    const std::string_view trimmed = trimBlanks(text);
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(
        icu::StringPiece(trimmed.data(), static_cast<std::int32_t>(trimmed.size())));
    const icu::Locale vietnamese("vi");
    unicode.toLower(vietnamese);
    if (!unicode.isEmpty()) {
        // One or two UTF-16 units, so a first character stored as a surrogate pair is not split.
        const std::int32_t firstLength = U16_LENGTH(unicode.char32At(0));
        icu::UnicodeString first(unicode, 0, firstLength);
        first.toUpper(vietnamese);
        unicode.replace(0, firstLength, first);
    }
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

std::string collapseBlanks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    bool pendingBlank = false;
    forEachCodePoint(text, [&](UChar32 c, std::string_view bytes) {
        if (isBlank(c)) {
            pendingBlank = true;
            return;
        }
        // A blank is written only once a later character follows, so leading and trailing runs
        // vanish: "  a \t b " gives "a b".
        if (pendingBlank && !out.empty()) {
            out += ' ';
        }
        pendingBlank = false;
        out += bytes;
    });
    return out;
}

std::string withoutResultTail(std::string_view text)
{
    // Only the last "=" matters: "a=2x3=6" becomes "a=2x3".
    const std::size_t equals = text.rfind('=');
    if (equals == std::string_view::npos) {
        return std::string(trimBlanks(text));
    }
    // Stays true for an empty tail, so "2x3 =" also loses its sign.
    bool onlyResult = true;
    forEachCodePoint(text.substr(equals + 1), [&](UChar32 c, std::string_view) {
        const bool resultCharacter =
            (c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-' || isBlank(c);
        onlyResult = onlyResult && resultCharacter;
    });
    return std::string(trimBlanks(onlyResult ? text.substr(0, equals) : text));
}

}  // namespace velor

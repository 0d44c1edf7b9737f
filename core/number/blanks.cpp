#include "core/number/blanks.h"

#include <array>
#include <cstddef>

namespace velor {
namespace {

// UTF-8 encodings of the non-ASCII white space characters.
constexpr std::array<std::string_view, 18> kUnicodeBlanks = {
    "\xC2\x85",      // next line
    "\xC2\xA0",      // no-break space
    "\xE1\x9A\x80",  // ogham space mark
    "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84",
    "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89",
    "\xE2\x80\x8A",                  // en quad ... hair space
    "\xE2\x80\xA8", "\xE2\x80\xA9",  // line and paragraph separators
    "\xE2\x80\xAF",                  // narrow no-break space
    "\xE2\x81\x9F",                  // medium mathematical space
};
constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isAsciiBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Length of the blank at the start of the text, 0 when it does not start with one.
std::size_t leadingBlank(std::string_view text)
{
    if (text.empty()) {
        return 0;
    }
    if (isAsciiBlank(text.front())) {
        return 1;
    }
    if (static_cast<unsigned char>(text.front()) < 0x80) {
        return 0;
    }
    for (std::string_view blank : kUnicodeBlanks) {
        if (text.starts_with(blank)) {
            return blank.size();
        }
    }
    if (text.starts_with(kIdeographicSpace) || text.starts_with(kByteOrderMark)) {
        return 3;
    }
    return 0;
}

std::size_t trailingBlank(std::string_view text)
{
    if (text.empty()) {
        return 0;
    }
    if (isAsciiBlank(text.back())) {
        return 1;
    }
    if (static_cast<unsigned char>(text.back()) < 0x80) {
        return 0;
    }
    for (std::string_view blank : kUnicodeBlanks) {
        if (text.ends_with(blank)) {
            return blank.size();
        }
    }
    if (text.ends_with(kIdeographicSpace) || text.ends_with(kByteOrderMark)) {
        return 3;
    }
    return 0;
}

}  // namespace

std::string_view trimBlanks(std::string_view text)
{
    for (std::size_t n = leadingBlank(text); n != 0; n = leadingBlank(text)) {
        text.remove_prefix(n);
    }
    for (std::size_t n = trailingBlank(text); n != 0; n = trailingBlank(text)) {
        text.remove_suffix(n);
    }
    return text;
}

}  // namespace velor

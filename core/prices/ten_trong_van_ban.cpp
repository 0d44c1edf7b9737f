/*
 * Brings texts into one comparable form and finds a name in them as a whole word by decoding the
 * characters on both sides of a match.
 */
#include "core/prices/ten_trong_van_ban.h"

#include "core/norms/text_fold.h"
#include "core/norms/utf8.h"
#include "core/number/blanks.h"

namespace velor {

namespace {

char32_t charBefore(std::string_view text, std::size_t end)
{
    if (end == 0) {
        return U' ';
    }
    // Steps back over continuation bytes to the lead byte, so that a letter such as "à" is decoded
    // whole.
    std::size_t start = end - 1;
    while (start > 0 && utf8::isContinuation(text[start])) {
        --start;
    }
    return utf8::next(text, start);
}

char32_t charAt(std::string_view text, std::size_t pos)
{
    return pos >= text.size() ? U' ' : utf8::next(text, pos);
}

}  // namespace

std::string dangSoTen(std::string_view text)
{
    return std::string(trimBlanks(collapseSpaces(lowerComposed(text))));
}

bool coNguyenTu(std::string_view vanBan, std::string_view ten)
{
    if (ten.empty()) {
        return false;
    }
    // A match inside a longer word does not end the search: for "an" in "lan an" the hit at 1 is
    // refused and the one at 4 accepted.
    for (std::size_t at = vanBan.find(ten); at != std::string_view::npos;
         at = vanBan.find(ten, at + 1)) {
        if (!isLetterOrDigit(charBefore(vanBan, at)) &&
            !isLetterOrDigit(charAt(vanBan, at + ten.size()))) {
            return true;
        }
    }
    return false;
}

}  // namespace velor

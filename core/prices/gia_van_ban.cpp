/*
 * Decides which price values of a period are usable and returns their text, or nothing when
 * refused; hienGiaTri gives the form in which a refused value is quoted.
 */
#include "core/prices/gia_van_ban.h"

#include <cmath>

#include "core/document/json.h"
#include "core/norms/text_fold.h"
#include "core/number/blanks.h"

namespace velor {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<std::string> giaHopLe(const json::Value& gia)
{
    if (gia.isNumber()) {
        const double n = gia.numberOr(0);
        if (!std::isfinite(n) || n == 0) {
            return std::nullopt;
        }
        return json::numberText(n);
    }
    if (!gia.isString()) {
        return std::nullopt;
    }
    const std::string_view text = trimBlanks(gia.stringOr());
    std::size_t pos = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        ++pos;
    }
    const std::size_t whole = pos;
    // Catches empty text as well as a leading sign or point, so "-5" and ".5" are refused.
    if (whole == 0) {
        return std::nullopt;
    }
    if (pos < text.size()) {
        if (text[pos] != '.') {
            return std::nullopt;
        }
        ++pos;
        const std::size_t decimals = pos;
        while (pos < text.size() && isDigit(text[pos])) {
            ++pos;
        }
        // Refuses "12." for its missing decimals and "1.2.3" because the scan stops at the second
        // point.
        if (pos == decimals || pos != text.size()) {
            return std::nullopt;
        }
        // "12.345" has whole 2 and three decimals, so it is refused; "1234.567" has whole 4 and
        // passes.
        if (whole <= 3 && pos - decimals == 3) {
            return std::nullopt;
        }
    }
    if (text.find_first_not_of("0.") == std::string_view::npos) {
        return std::nullopt;
    }
    return std::string(text);
}

std::string hienGiaTri(const json::Value& value)
{
    return value.isString() ? std::string(value.stringOr()) : json::write(value);
}

}  // namespace velor

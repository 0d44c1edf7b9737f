/*
 * Rewrites the decimal point of a stored number text as a comma, working on the characters alone
 * so that digits and trailing zeros survive. Text that doesn't match, or that the rule reads as
 * thousands, is returned as it came.
 */
#include "core/number/number_text.h"

#include <algorithm>

namespace velor {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
}

// One to three digits, the first not 0, then groups of "." and exactly three digits.
bool isThousandsGrouped(std::string_view digitsAndDots)
{
    const std::size_t first = digitsAndDots.find('.');
    const std::string_view lead = digitsAndDots.substr(0, first);
    // Without a point, lead is the entire text. A leading 0 rules out grouping, so 0.500 is a
    // decimal while 1.500 is grouped.
    if (first == std::string_view::npos || lead.size() > 3 || !allDigits(lead) || lead[0] == '0') {
        return false;
    }
    std::string_view rest = digitsAndDots.substr(first);
    for (; !rest.empty(); rest.remove_prefix(4)) {
        if (rest.size() < 4 || rest[0] != '.' || !allDigits(rest.substr(1, 3))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string convertLegacyStoredText(std::string_view text, LegacyDot rule)
{
    std::string_view body = text;
    if (body.starts_with('-')) {
        body.remove_prefix(1);
    }
    const std::size_t point = body.find('.');
    // Requiring digits alone after the first point leaves 1.234.567 unchanged under either rule.
    if (point == std::string_view::npos || !allDigits(body.substr(0, point)) ||
        !allDigits(body.substr(point + 1))) {
        return std::string(text);
    }
    if (rule == LegacyDot::ThousandsGroupsKept && isThousandsGrouped(body)) {
        return std::string(text);
    }
    std::string converted(text);
    // The size difference is 1 when a minus was removed, turning the position in body into one in
    // text.
    converted[text.size() - body.size() + point] = ',';
    return converted;
}

}  // namespace velor

/*
 * Turns decimals into stored and displayed text, and reads canonical text with a fallback. The
 * display functions first round, then take plain text with a "." point, and last pass it to
 * groupDigits, which swaps the separators. That order matters, because after grouping a "." marks
 * thousands and no longer the decimal point. Missing and non-finite values become empty text in
 * the formatting functions that can receive them.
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

// Plain text padded with zeros to exactly `places` decimals; exponent forms are left alone.
std::string padDecimals(std::string plain, int places)
{
    // toPlainString() falls back to an exponent form for extreme values, where appended zeros
    // would change the exponent.
    if (places <= 0 || plain.find('e') != std::string::npos) {
        return plain;
    }
    std::size_t point = plain.find('.');
    if (point == std::string::npos) {
        // The position is taken before the point is appended, so a whole number counts as having 0
        // decimals.
        point = plain.size();
        plain += '.';
    }
    const std::size_t decimals = plain.size() - point - 1;
    const auto wanted = static_cast<std::size_t>(places);
    if (decimals < wanted) {
        plain.append(wanted - decimals, '0');
    }
    return plain;
}

}  // namespace

bool isCanonical(std::string_view text)
{
    return Decimal::fromCanonical(text).has_value();
}

Decimal canonicalOr(std::string_view text, std::string_view fallback)
{
    if (std::optional<Decimal> value = Decimal::fromCanonical(text)) {
        return *value;
    }
    return Decimal::fromCanonical(fallback).value_or(Decimal());
}

Decimal canonicalOr(std::string_view text, const Decimal& fallback)
{
    return Decimal::fromCanonical(text).value_or(fallback);
}

Decimal roundPlaces(const Decimal& value, std::int64_t places)
{
    return value.roundPlaces(places);
}

std::string storedText(const Decimal& value)
{
    if (!value.isFinite()) {
        return {};
    }
    // Very large or small values arrive in exponent form, and their point becomes a comma too.
    std::string text = value.toPlainString();
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

std::string groupDigits(std::string_view plainText)
{
    std::string_view rest = plainText;
    const bool negative = rest.starts_with('-');
    if (negative) {
        rest.remove_prefix(1);
    }
    const std::size_t point = rest.find('.');
    const std::string_view whole = rest.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : rest.substr(point + 1);
    // Exponent forms fail this test and so pass through ungrouped.
    if (!allDigits(whole) || (point != std::string_view::npos && !allDigits(fraction))) {
        return std::string(plainText);
    }
    // Looks at the digits themselves, so "-0.00" becomes "0,00" while "-0.01" keeps its minus.
    const bool zero = rest.find_first_not_of("0.") == std::string_view::npos;
    std::string out = negative && !zero ? "-" : "";
    for (std::size_t i = 0; i < whole.size(); ++i) {
        out += whole[i];
        // A separator follows a digit when the digits still to come form full groups: in 1234567
        // it comes after the 1, with 6 left, and after the 4, with 3 left.
        const std::size_t remaining = whole.size() - i - 1;
        if (remaining > 0 && remaining % 3 == 0) {
            out += '.';
        }
    }
    if (point != std::string_view::npos) {
        out += ',';
        out += fraction;
    }
    return out;
}

std::string formatNumber(const std::optional<Decimal>& value, int places)
{
    // Zero is tested before rounding, so an exact 0 is empty while 0.4 at 0 places shows "0".
    if (!value || value->isZero() || !value->isFinite()) {
        return {};
    }
    return groupDigits(value->roundPlaces(places).toPlainString());
}

std::string formatNumberOrZero(const std::optional<Decimal>& value, int places)
{
    if (value && value->isZero()) {
        return "0";
    }
    return formatNumber(value, places);
}

std::string formatFixed(const std::optional<Decimal>& value, int places)
{
    if (!value || !value->isFinite()) {
        return {};
    }
    // Padding has to precede grouping because it searches for the "." point: 1234.5 at 4 places
    // becomes 1234.5000 and then 1.234,5000.
    return groupDigits(padDecimals(value->roundPlaces(places).toPlainString(), places));
}

std::string formatPercent(const Decimal& fraction)
{
    if (!fraction.isFinite()) {
        return {};
    }
    // Scaling comes before rounding, so the 2 decimals apply to the percentage: 0.07355 gives
    // 7.355 and then "7,36%".
    return groupDigits((fraction * 100).roundPlaces(2).toPlainString()) + "%";
}

std::string percentText(std::string_view canonical)
{
    std::string text(canonical);
    if (const std::size_t point = text.find('.'); point != std::string::npos) {
        text[point] = ',';
    }
    return text;
}

}  // namespace velor

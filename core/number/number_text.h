#pragma once

// The number texts kept in documents and data files, and the Vietnamese display of numbers:
// canonical text ("." decimals), stored result text ("," decimals, no grouping) and the display
// form (dot thousands, comma decimals). Vietnamese number texts with formulas are read by the
// formula module.

#include "core/number/decimal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velor {

// True when the text is non-empty and, without surrounding blanks, canonical: optional sign, digits
// with optional "." and fraction (or "." and fraction alone), optional exponent.
bool isCanonical(std::string_view text);

// The value of a canonical text, else the value of the fallback (0 when the fallback text is not
// canonical either).
Decimal canonicalOr(std::string_view text, std::string_view fallback);
Decimal canonicalOr(std::string_view text, const Decimal& fallback);
inline Decimal canonicalOr(std::string_view text, int fallback)
{
    return canonicalOr(text, Decimal(fallback));
}

// Half away from zero; negative places round to tens, hundreds, thousands...
Decimal roundPlaces(const Decimal& value, std::int64_t places = 0);

// Plain digits with "," decimals, no grouping: the text of a computed value stored in a field the
// user may also type into (12500,75). Empty for a non-finite value.
std::string storedText(const Decimal& value);

// "-1234567.891" -> "-1.234.567,891"; the minus is kept only when some digit is not 0. Any text not
// of the form optional "-", digits, optional "." and digits comes back unchanged.
std::string groupDigits(std::string_view plainText);

// Standard display of amounts and quantities: empty for no value or zero, else rounded to at most
// `places` decimals without padding, grouped. A value that rounds to zero shows "0".
std::string formatNumber(const std::optional<Decimal>& value, int places = 0);
// As formatNumber, but zero shows "0"; only no value is empty.
std::string formatNumberOrZero(const std::optional<Decimal>& value, int places = 0);
// Rounded and padded to exactly `places` decimals, grouped (2.5 -> "2,5000"); empty for no value.
std::string formatFixed(const std::optional<Decimal>& value, int places = 4);
// The fraction as a percentage rounded to 2 decimals: 0.0735 -> "7,35%".
std::string formatPercent(const Decimal& fraction);
// A canonical percentage shown with its first "." as "," (7.3 -> "7,3"); the "%" belongs to the
// surrounding text.
std::string percentText(std::string_view canonical);

// Vietnamese words of the whole part of |value| rounded half away from zero, first letter
// capitalised: 1005 -> "Một nghìn không trăm linh năm", 0 -> "Không".
std::string amountInWords(const Decimal& value);

// How a "." between digits of a text written under the old number convention is read.
enum class LegacyDot : std::uint8_t {
    ThousandsGroupsKept,  // 12.000 and 1.500 stay (thousands), 1.5 becomes 1,5
    AlwaysDecimal,        // route-leg lengths: 1.500 becomes 1,500 as well
};

// Converts a stored result text of a document without number convention ("." decimals) to the
// comma form: a text of optional "-", digits, ".", digits gets its "." replaced by ","; any other
// text is kept.
std::string convertLegacyStoredText(std::string_view text,
                                    LegacyDot rule = LegacyDot::ThousandsGroupsKept);

}  // namespace velor

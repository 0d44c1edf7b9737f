/*
 * Converts between numbers as cells show them and what a spreadsheet stores. Shown text is parsed
 * strictly, with "." grouping thousands and "," starting the decimals, into a value plus its
 * display traits, and those traits then select the number format code. The digit count of a
 * rounding formula can raise the decimals of that format. The value itself is written separately,
 * with a bounded number of digits.
 */
#include "output/xlsx_number.h"

#include "core/number/blanks.h"

#include <algorithm>
#include <cctype>

namespace velor::xlsx {
namespace {

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads the integer part; true with `grouped` set when it has "." groups.
bool integerPart(std::string_view text, std::size_t& pos, bool& grouped, std::string& digits)
{
    const std::size_t start = pos;
    while (pos < text.size() && digit(text[pos])) {
        ++pos;
    }
    const std::size_t lead = pos - start;
    // A lone "0" passes but "007" does not, so zero-padded codes are not read as numbers.
    if (lead == 0 || (lead > 1 && text[start] == '0')) {
        return false;
    }
    digits.append(text.substr(start, lead));
    grouped = false;
    // Only a lead of one to three digits can be followed by groups, and each group needs exactly
    // three digits. In "1.2345" the loop stops at the dot, and the caller then refuses the unread
    // rest.
    if (lead <= 3) {
        while (pos + 3 < text.size() + 0 && text[pos] == '.' && digit(text[pos + 1]) &&
               digit(text[pos + 2]) && digit(text[pos + 3]) &&
               (pos + 4 >= text.size() || !digit(text[pos + 4]))) {
            if (text[start] == '0') {
                return false;
            }
            digits.append(text.substr(pos + 1, 3));
            pos += 4;
            grouped = true;
        }
    }
    return true;
}

}  // namespace

std::optional<SoHien> soHien(std::string_view text, const std::optional<Decimal>& so)
{
    text = trimBlanks(text);
    std::size_t pos = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) {
        ++pos;
    }
    bool grouped = false;
    std::string digits;
    if (!integerPart(text, pos, grouped, digits)) {
        return std::nullopt;
    }
    int decimals = 0;
    std::string fraction;
    if (pos < text.size() && text[pos] == ',') {
        ++pos;
        while (pos < text.size() && digit(text[pos])) {
            fraction += text[pos++];
        }
        if (fraction.empty()) {
            return std::nullopt;
        }
        decimals = static_cast<int>(fraction.size());
    }
    const bool percent = pos < text.size() && text[pos] == '%';
    if (percent) {
        ++pos;
    }
    if (pos != text.size() || digits.size() + fraction.size() > 15) {
        return std::nullopt;
    }
    Decimal value;
    // A supplied value replaces the parsed one but is still on the shown scale: 12.5 shown as
    // "12,5%" becomes 0.125 below.
    if (so) {
        value = *so;
    } else {
        std::string canonical = negative ? "-" : "";
        canonical += digits;
        if (!fraction.empty()) {
            canonical += '.';
            canonical += fraction;
        }
        const std::optional<Decimal> read = Decimal::fromCanonical(canonical);
        if (!read) {
            return std::nullopt;
        }
        value = *read;
    }
    if (percent) {
        value = value / Decimal(100);
    }
    SoHien out;
    out.giaTri = value;
    out.soLe = decimals;
    out.phanTram = percent;
    // Below 1,000 no separator would show, so the text cannot tell and grouping is assumed: "999"
    // counts as grouped, "1234" does not. A percentage is judged on its shown scale, before the
    // division by 100.
    const Decimal shownMagnitude = percent ? (value * Decimal(100)).abs() : value.abs();
    out.nhom = grouped || shownMagnitude < Decimal(1000);
    return out;
}

std::string dinhDangSo(const std::optional<SoHien>& shown, bool rightAligned,
                       std::optional<int> roundPlaces)
{
    const bool percent = shown && shown->phanTram;
    int decimals = shown ? shown->soLe : 0;
    // The formula can only raise the count: with one decimal shown, n = 2 gives two, n = 9 gives
    // four and a negative n changes nothing.
    if (roundPlaces) {
        decimals = std::max(decimals, std::min(*roundPlaces, 4));
    }
    const bool grouping = !percent && (!shown || shown->nhom || rightAligned);
    std::string out = grouping ? "#,##0" : "0";
    if (decimals > 0) {
        out += '.';
        out.append(static_cast<std::size_t>(decimals), '0');
    }
    if (percent) {
        out += '%';
    }
    return out;
}

std::optional<int> soLeRound(std::string_view formula)
{
    // The shortest text that can match has nine characters, as in "ROUND(,1)".
    if (formula.size() < 9 || formula.substr(0, 6) != "ROUND(" || formula.back() != ')') {
        return std::nullopt;
    }
    // The last argument must belong to the outer ROUND: its parentheses must close at the end.
    int depth = 0;
    for (std::size_t i = 5; i + 1 < formula.size(); ++i) {
        depth += formula[i] == '(' ? 1 : formula[i] == ')' ? -1 : 0;
        if (depth == 0) {
            return std::nullopt;
        }
    }
    // For "ROUND(MAX(A1,B1),2)" the last comma leaves "2". When the last argument is itself a call
    // such as MAX(1,2), what remains is "2)", which fails the digit test below.
    const std::size_t comma = formula.rfind(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view places = formula.substr(comma + 1, formula.size() - comma - 2);
    bool negative = !places.empty() && places[0] == '-';
    if (negative) {
        places.remove_prefix(1);
    }
    // At most three digits are let through, which keeps std::stoi within range.
    if (places.empty() || places.size() > 3 || !std::all_of(places.begin(), places.end(), digit)) {
        return std::nullopt;
    }
    const int n = std::stoi(std::string(places));
    return negative ? -n : n;
}

std::string soXml(const Decimal& value)
{
    // A spreadsheet keeps 15 significant digits; more only make the file longer.
    const std::string digits = value.coefficientDigits();
    if (digits.size() <= 17) {
        return value.toString();
    }
    // This is the power of ten of the first digit, computed signed because the exponent can be
    // negative. Twenty digits with exponent -18 give 1, so rounding to 15 places keeps 2 + 15 = 17
    // significant digits.
    const std::int64_t leading = static_cast<std::int64_t>(digits.size()) + value.exponent() - 1;
    return value.roundPlaces(16 - leading).toString();
}

}  // namespace velor::xlsx

/*
 * Rewrites each text from Vietnamese notation to the canonical form Decimal reads, so that the sum
 * is built from decimal values, not floating point. vietnameseNumber returns a value with its
 * number of written decimals, and tomTat gathers these into a sum and the largest number of
 * decimals, which sets the precision shown. A text with content that is no number still counts in
 * the count, but not in the sum or the mean.
 */
#include "ui/sheet_view/range_summary.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "core/number/number_text.h"
#include "sheets/page.h"

namespace velor::ui {
namespace {

// places keeps the decimals as written, so "1,50" has 2 although its value is 1.5.
struct So {
    Decimal value;
    int places = 0;
};

// "-1.234,5": digits in groups of three after the first when dots are used, comma decimals.
std::optional<So> vietnameseNumber(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    // "-1.234,5" builds up as "-", "1", "234" and ".5", giving "-1234.5" with 1 place.
    std::string canonical;
    if (!text.empty() && text.front() == '-') {
        canonical += '-';
        text.remove_prefix(1);
    }
    const std::size_t comma = text.find(',');
    const std::string_view whole = text.substr(0, comma);
    const std::string_view fraction =
        comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    const auto digits = [](std::string_view part) {
        return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) != 0;
        });
    };
    // A comma needs digits after it, so "12," is refused. So is "1,2,3", because the second comma
    // falls in the fraction.
    if (comma != std::string_view::npos && !digits(fraction)) {
        return std::nullopt;
    }
    if (whole.find('.') != std::string_view::npos) {
        std::size_t start = 0;
        bool first = true;
        // The bound includes the end of the text so that a trailing dot yields an empty group and
        // is refused, as in "1.234.". "12.34" fails too: groups after the first need exactly three
        // digits.
        while (start <= whole.size()) {
            const std::size_t dot = std::min(whole.find('.', start), whole.size());
            const std::string_view group = whole.substr(start, dot - start);
            if (!digits(group) || group.size() > 3 || (!first && group.size() != 3)) {
                return std::nullopt;
            }
            canonical += group;
            first = false;
            start = dot + 1;
        }
    } else if (digits(whole)) {
        canonical += whole;
    } else {
        return std::nullopt;
    }
    if (!fraction.empty()) {
        canonical += '.';
        canonical += fraction;
    }
    const std::optional<Decimal> value = Decimal::fromCanonical(canonical);
    if (!value) {
        return std::nullopt;
    }
    return So{*value, static_cast<int>(fraction.size())};
}

}  // namespace

std::string tomTat(const std::vector<std::string>& texts)
{
    std::size_t count = 0;
    std::size_t numbers = 0;
    Decimal sum(0);
    int places = 0;
    for (const std::string& text : texts) {
        if (!sheets::coNoiDung(text)) {
            continue;
        }
        ++count;
        if (const std::optional<So> number = vietnameseNumber(text)) {
            ++numbers;
            sum = sum + number->value;
            places = std::max(places, number->places);
        }
    }
    const std::string counted = "Đếm: " + std::to_string(count);
    // Also keeps the division below from running with zero numbers.
    if (numbers == 0) {
        return counted;
    }
    // The divisor is the number of numeric texts, not the count shown: "10", "abc" and "20" count
    // as 3 but average 15. The mean has at least two decimals.
    const Decimal mean = sum / Decimal(static_cast<int>(numbers));
    return "Tổng: " + formatFixed(sum, places) + " · " + counted +
           " · Trung bình: " + formatFixed(mean, std::max(2, places));
}

}  // namespace velor::ui

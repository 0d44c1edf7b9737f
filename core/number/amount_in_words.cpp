#include "core/number/number_text.h"

#include <array>
#include <cstddef>
#include <vector>

namespace velor {
namespace {

constexpr std::array<std::string_view, 10> kDigitWords = {
    "không", "một", "hai", "ba", "bốn", "năm", "sáu", "bảy", "tám", "chín",
};

// No money amount has this many digits; the words would run to megabytes.
constexpr std::int64_t kMaxDigits = 10'000;

using Words = std::vector<std::string_view>;

int digitAt(std::string_view digits, std::size_t i)
{
    return digits[i] - '0';
}

// A group 1-999. "full" means words precede it, so a short group is read with its hundreds
// ("không trăm").
void appendGroup(Words& words, std::string_view group, bool full)
{
    const int h = digitAt(group, 0);
    const int t = digitAt(group, 1);
    const int u = digitAt(group, 2);
    const bool hundreds = h > 0 || full;
    if (hundreds) {
        words.push_back(kDigitWords[static_cast<std::size_t>(h)]);
        words.push_back("trăm");
    }
    if (t == 0) {
        if (u > 0 && hundreds) {
            words.push_back("linh");
        }
    } else if (t == 1) {
        words.push_back("mười");
    } else {
        words.push_back(kDigitWords[static_cast<std::size_t>(t)]);
        words.push_back("mươi");
    }
    if (u == 1 && t >= 2) {
        words.push_back("mốt");
    } else if (u == 5 && t >= 1) {
        words.push_back("lăm");
    } else if (u > 0) {
        words.push_back(kDigitWords[static_cast<std::size_t>(u)]);
    }
}

// A block of exactly nine digits: millions, thousands, units.
void appendBlock(Words& words, std::string_view block, bool full)
{
    constexpr std::array<std::string_view, 3> kScales = {"triệu", "nghìn", ""};
    bool written = false;
    for (std::size_t g = 0; g < 3; ++g) {
        const std::string_view group = block.substr(g * 3, 3);
        if (group == "000") {
            continue;
        }
        appendGroup(words, group, full || written);
        if (!kScales[g].empty()) {
            words.push_back(kScales[g]);
        }
        written = true;
    }
}

}  // namespace

std::string amountInWords(const Decimal& value)
{
    if (!value.isFinite()) {
        return {};
    }
    const Decimal whole = value.abs().roundPlaces(0);
    if (whole.isZero()) {
        return "Không";
    }
    if (whole.exponent() > kMaxDigits) {
        return {};
    }
    std::string digits = whole.coefficientDigits();
    digits.append(static_cast<std::size_t>(whole.exponent()), '0');
    // Left-pad to whole blocks of nine; the leading zeros read as empty groups.
    const std::size_t blocks = (digits.size() + 8) / 9;
    digits.insert(0, blocks * 9 - digits.size(), '0');

    Words words;
    for (std::size_t b = 0; b < blocks; ++b) {
        const std::string_view block = std::string_view(digits).substr(b * 9, 9);
        if (block == "000000000") {
            continue;
        }
        appendBlock(words, block, !words.empty());
        for (std::size_t k = b + 1; k < blocks; ++k) {
            words.push_back("tỷ");
        }
    }
    std::string text;
    for (std::string_view word : words) {
        if (!text.empty()) {
            text += ' ';
        }
        text += word;
    }
    // Every first word starts with an ASCII letter.
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

}  // namespace velor

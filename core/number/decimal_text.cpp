// Reading decimals from digits and canonical text, and writing them back as text.

#include "core/number/blanks.h"
#include "core/number/decimal.h"
#include "core/number/decimal_internal.h"

#include <algorithm>
#include <charconv>
#include <ostream>

namespace velor {
namespace detail {
namespace {

// A text has no value in range beyond this exponent, whatever its digits; capping it keeps the
// exponent arithmetic away from overflow.
constexpr std::int64_t kExponentCap = 100'000'000'000'000'000;

// Plain notation of a value whose leading digit is this far from the point would be absurdly
// long (the exponent range allows 9e15 zeros); such values keep the exponent form.
constexpr std::int64_t kPlainLimit = 100'000;

// Plain range test, independent of the locale, and simply false for a char with a negative value.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Collects the significant digits of a digit sequence. Only the first 41 matter: rounding half
// away from zero to 40 digits looks at the first dropped digit alone.
class SignificantDigits {
public:
    // Successive calls continue one digit run, which is how a whole part and a fraction become a
    // single coefficient. The characters must all be '0' to '9', since nothing here checks them.
    void add(std::string_view digits)
    {
        for (char c : digits) {
            // Leading zeros use up none of the 40 digits, even across calls: "0" and then "00123"
            // leave 123 with count_ at 3.
            if (count_ == 0 && c == '0') {
                continue;
            }
            // 19 digits reach at most 10^19 - 1, which fits 64 bits; a twentieth could overflow.
            if (count_ < 19) {
                small_ = small_ * 10 + static_cast<std::uint64_t>(c - '0');
            }
            if (count_ < kept_.size()) {
                kept_[count_] = c;
            }
            // Digits beyond the kept ones are counted too, because value() needs to know how many
            // it dropped.
            ++count_;
        }
    }

    // The value of the digits when the last one has the given exponent.
    Decimal value(bool negative, std::int64_t lastExponent) const
    {
        // Up to 19 digits are held exactly in small_, so no rounding is needed. An empty or
        // all-zero sequence also lands here, with small_ still 0.
        if (count_ <= 19) {
            return finishSmall(negative, small_, lastExponent);
        }
        const std::size_t used = std::min<std::size_t>(count_, Decimal::kDigits);
        Coef c;
        for (std::size_t i = 0; i < used;) {
            // A chunk must fit 64 bits and have its power in kPow10, so 40 digits are taken as 19,
            // 19 and 2.
            const std::size_t len = std::min<std::size_t>(19, used - i);
            std::uint64_t chunk = 0;
            for (std::size_t j = 0; j < len; ++j) {
                chunk = chunk * 10 + static_cast<std::uint64_t>(kept_[i + j] - '0');
            }
            mulAdd(c, kPow10[len], chunk);
            i += len;
        }
        if (count_ > used && kept_[used] >= '5') {
            mulAdd(c, 1, 1);  // may reach 10^40, which normalised() shortens
        }
        // lastExponent belongs to the last digit read, so the last kept digit stands higher by the
        // number dropped: 43 digits ending at 10^-3 keep 40 that end at 10^0.
        const auto dropped = static_cast<std::int64_t>(count_ - used);
        return normalised(negative, c, lastExponent + dropped);
    }

private:
    std::array<char, Decimal::kDigits + 1> kept_;  // the first count_ are set
    std::uint64_t small_ = 0;                      // the first 19 digits
    std::size_t count_ = 0;
};

// Places the point by comparing the exponent with the digit count: 12 with exponent 2 gives 1200,
// 12345 with -2 gives 123.45, and 5 with -3 gives 0.005. The output grows with the exponent, so
// callers bound it first.
void appendPlain(std::string& out, const std::string& digits, std::int64_t exponent)
{
    const auto n = static_cast<std::int64_t>(digits.size());
    if (exponent >= 0) {
        out += digits;
        out.append(static_cast<std::size_t>(exponent), '0');
    } else if (-exponent < n) {
        const auto whole = static_cast<std::size_t>(n + exponent);
        out.append(digits, 0, whole);
        out += '.';
        out.append(digits, whole);
    } else {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - n), '0');
        out += digits;
    }
}

}  // namespace

std::string coefficientText(const Coef& c)
{
    if (c.fits64()) {
        // 20 characters hold the largest 64-bit value. Zero takes this branch as well, so the loop
        // below starts from a non-zero coefficient.
        char buffer[20];
        const auto result =
            std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint64_t>(c.lo));
        return std::string(buffer, result.ptr);
    }
    std::string reversed;
    for (Coef rest = c; !rest.isZero();) {
        std::uint32_t chunk = divSmall(rest, 1'000'000'000u);
        // All nine digits are written even for a small chunk, because zeros inside the number
        // count. 10^20 splits into 0, 0 and 100; the six zeros padded in front of the 100 are
        // removed afterwards.
        for (int i = 0; i < 9; ++i) {
            reversed += static_cast<char>('0' + chunk % 10);
            chunk /= 10;
        }
    }
    while (reversed.size() > 1 && reversed.back() == '0') {
        reversed.pop_back();
    }
    return {reversed.rbegin(), reversed.rend()};
}

}  // namespace detail

std::optional<Decimal> Decimal::fromCanonical(std::string_view text)
{
    text = trimBlanks(text);
    std::size_t i = 0;
    const std::size_t n = text.size();
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t wholeStart = i;
    while (i < n && detail::isDigit(text[i])) {
        ++i;
    }
    const std::string_view whole = text.substr(wholeStart, i - wholeStart);
    std::string_view fraction;
    if (i < n && text[i] == '.') {
        const std::size_t fractionStart = ++i;
        while (i < n && detail::isDigit(text[i])) {
            ++i;
        }
        fraction = text.substr(fractionStart, i - fractionStart);
    }
    // One side of the point may be empty, so "5." and ".5" pass while "." and a lone sign do not.
    if (whole.empty() && fraction.empty()) {
        return std::nullopt;
    }
    std::int64_t exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        if (i == n || !detail::isDigit(text[i])) {
            return std::nullopt;
        }
        for (; i < n && detail::isDigit(text[i]); ++i) {
            // Testing before the multiplication keeps the result below 10^18, inside 64 bits;
            // further digits are still consumed so that the text parses to its end.
            if (exponent < detail::kExponentCap) {
                exponent = exponent * 10 + (text[i] - '0');
            }
        }
        exponent = negativeExponent ? -exponent : exponent;
    }
    // Anything left over, such as a second point or an inner blank, rejects the whole text.
    if (i != n) {
        return std::nullopt;
    }
    detail::SignificantDigits digits;
    digits.add(whole);
    digits.add(fraction);
    // Joining the fraction to the whole part shifts the exponent down by the fraction's length:
    // 1.25e3 becomes 125 with exponent 3 - 2 = 1, which is 1250.
    return digits.value(negative, exponent - static_cast<std::int64_t>(fraction.size()));
}

Decimal Decimal::fromDigits(bool negative, std::string_view digits, std::int64_t exponent)
{
    detail::SignificantDigits significant;
    significant.add(digits);
    // The clamp leaves room for value() to add the dropped digit count without overflow.
    return significant.value(negative,
                             std::clamp(exponent, -detail::kExponentCap, detail::kExponentCap));
}

std::string Decimal::coefficientDigits() const
{
    return isFinite() ? detail::coefficientText(detail::coefOf(*this)) : std::string();
}

std::string Decimal::toString() const
{
    // NaN is not finite either, so it has to be handled before the infinity branch.
    if (isNaN()) {
        return "NaN";
    }
    if (!isFinite()) {
        return negative_ ? "-Infinity" : "Infinity";
    }
    const std::string digits = coefficientDigits();
    // Power of ten of the leading digit: digits 15 with exponent 20 give 21, printed as 1.5e+21.
    const std::int64_t lead = exp_ + static_cast<std::int64_t>(digits.size()) - 1;
    std::string out = isNegative() ? "-" : "";
    // Plain notation covers leads from -6 to 20, so 0.000001 stays plain and the next smaller
    // power becomes 1e-7.
    if (lead <= -7 || lead >= 21) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += lead < 0 ? "e-" : "e+";
        out += std::to_string(lead < 0 ? -lead : lead);
        return out;
    }
    detail::appendPlain(out, digits, exp_);
    return out;
}

std::string Decimal::toPlainString() const
{
    if (!isFinite()) {
        return toString();
    }
    const std::string digits = coefficientDigits();
    const std::int64_t lead = exp_ + static_cast<std::int64_t>(digits.size()) - 1;
    // Beyond the limit the result has an exponent, so callers can't assume digits and a point
    // alone.
    if (lead > detail::kPlainLimit || lead < -detail::kPlainLimit) {
        return toString();
    }
    std::string out = isNegative() ? "-" : "";
    detail::appendPlain(out, digits, exp_);
    return out;
}

std::ostream& operator<<(std::ostream& out, const Decimal& value)
{
    return out << value.toString();
}

}  // namespace velor

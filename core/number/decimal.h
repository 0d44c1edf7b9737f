#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace velor {

// Directions of the rounding operations. HalfUp is half away from zero, the program's only rounding
// of stored and shown values; the others serve the spreadsheet functions of the formula language.
enum class Rounding : std::uint8_t {
    HalfUp,   // 2.5 -> 3, -2.5 -> -3
    Up,       // away from zero
    Down,     // towards zero
    Floor,    // towards negative infinity
    Ceiling,  // towards positive infinity
};

// An exact decimal of at most 40 significant digits. Every arithmetic result is rounded half away
// from zero to 40 significant digits. The decimal exponent ranges over +-9e15; beyond it a result
// is infinite (overflow) or zero (underflow). Infinite and not-a-number values exist only so that
// the formula evaluator can tell a failed computation; nothing stored or shown is ever non-finite.
//
// Values are immutable and normalised (no trailing zeros in the coefficient), so equal values have
// equal representations.
class Decimal {
public:
    static constexpr int kDigits = 40;
    static constexpr std::int64_t kMaxExponent = 9'000'000'000'000'000;

    Decimal() = default;          // 0
    Decimal(std::int64_t value);  // NOLINT(google-explicit-constructor): integers are decimals
    Decimal(int value) : Decimal(static_cast<std::int64_t>(value)) {}  // NOLINT

    // Canonical text: optional sign, digits with optional "." and fraction (or "." and fraction
    // alone), optional exponent "e"/"E" with optional sign; surrounding blanks ignored. Nothing for
    // any other text.
    static std::optional<Decimal> fromCanonical(std::string_view text);
    // sign * digits * 10^exponent, digits being ASCII 0-9 of any length (rounded to 40 digits).
    static Decimal fromDigits(bool negative, std::string_view digits, std::int64_t exponent);
    static Decimal nan();
    static Decimal infinity(bool negative = false);

    bool isFinite() const { return kind_ == Kind::Finite; }
    bool isNaN() const { return kind_ == Kind::NaN; }
    bool isZero() const { return kind_ == Kind::Finite && lo_ == 0 && hi_ == 0; }
    bool isNegative() const { return negative_ && !isZero() && !isNaN(); }
    bool isInteger() const;
    int sign() const;  // -1, 0, 1 (0 for NaN)

    Decimal operator-() const;
    Decimal abs() const;
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // Division by zero gives NaN for 0/0 and a signed infinity otherwise; the evaluator reports it.
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    // In place, so that a running total is not copied through a temporary on every step.
    Decimal& operator+=(const Decimal& b);
    Decimal& operator-=(const Decimal& b);
    Decimal& operator*=(const Decimal& b);

    // Truncating remainder: the sign of the dividend. NaN when the divisor is 0.
    Decimal remainder(const Decimal& divisor) const;

    // Rounds to `places` decimal places (negative places round to tens, hundreds, ...).
    Decimal roundPlaces(std::int64_t places, Rounding mode = Rounding::HalfUp) const;
    Decimal roundToInteger(Rounding mode = Rounding::HalfUp) const { return roundPlaces(0, mode); }

    // Total order over finite values; NaN compares unordered.
    friend std::partial_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b);

    // The whole value when it is an integer within range, else nothing.
    std::optional<std::int64_t> toInt64() const;
    double toDouble() const;

    // Canonical text: "." decimals, exponent notation ("1e-7", "1.5e+21") when the exponent of the
    // leading digit is -7 or below, or 21 or above. "NaN", "Infinity", "-Infinity" for those.
    std::string toString() const;
    // Plain digits without exponent and without grouping, "." decimals ("1e-7" -> "0.0000001").
    std::string toPlainString() const;
    // Significant digits of the coefficient (no sign) and the exponent of its last digit:
    // value = digits * 10^exponent.
    std::string coefficientDigits() const;
    std::int64_t exponent() const { return exp_; }

private:
    enum class Kind : std::uint8_t { Finite, NaN, Infinite };
    friend struct DecimalAccess;  // the arithmetic in decimal.cpp

    // value = (negative ? -1 : 1) * (hi * 2^128 + lo) * 10^exp, coefficient < 10^40.
    __extension__ unsigned __int128 lo_ = 0;
    std::uint32_t hi_ = 0;
    bool negative_ = false;
    Kind kind_ = Kind::Finite;
    std::int64_t exp_ = 0;
};

// Writes toString(); lets test frameworks and diagnostics show values.
std::ostream& operator<<(std::ostream& out, const Decimal& value);

// Transcendental and power functions, each exact to 40 significant digits (computed with guard
// digits and rounded once). Non-finite results (a negative base to a fractional power, the
// logarithm of 0 or of a negative number, overflow) come back as NaN or infinity.
Decimal power(const Decimal& base, const Decimal& exponent);
Decimal squareRoot(const Decimal& x);  // NaN for x < 0
Decimal exponential(const Decimal& x);
Decimal naturalLog(const Decimal& x);
Decimal log10(const Decimal& x);
Decimal logBase(const Decimal& x, const Decimal& base);
Decimal sine(const Decimal& x);
Decimal cosine(const Decimal& x);
Decimal tangent(const Decimal& x);
const Decimal& pi();  // pi to 40 significant digits

}  // namespace velor

/*
 * Adds, multiplies, divides, rounds, compares and converts decimals held as a coefficient times a
 * power of ten. Operands whose coefficients fit 64 bits mostly take a short route in 64-bit and
 * 128-bit words; larger ones are widened to Wide, scaled to a common exponent and worked out
 * there. Wide results go through roundedDecimal(), which cuts them to 40 digits, and on to
 * normalised(), which strips trailing zeros and turns an exponent out of range into infinity or
 * zero. Equality and isInteger() rely on that stripped form, so a value built by a new path has to
 * be normalised as well.
 */
#include "core/number/decimal.h"

#include "core/number/decimal_internal.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <limits>
#include <numeric>

namespace velor {
namespace detail {
namespace {

using Access = DecimalAccess;
using Kind = DecimalAccess::Kind;

// 10^0 to 10^38, the last being the largest power of ten below 2^128 (about 3.4 * 10^38).
constexpr std::array<Uint128, 39> kPow10x128 = [] {
    std::array<Uint128, 39> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) {
        p[i] = p[i - 1] * 10;
    }
    return p;
}();

// Built by repeated multiplication in a Coef because 10^39 and 10^40 no longer fit 128 bits.
constexpr Coef tenPower(int n)
{
    Coef c{1, 0};
    for (int i = 0; i < n; ++i) {
        mulAdd(c, 10, 0);
    }
    return c;
}

constexpr Coef kTen39 = tenPower(39);
constexpr Coef kTen40 = tenPower(40);

// Places beyond any representable digit: rounding there needs no further care, and the clamp
// keeps exponent arithmetic far from int64 overflow.
constexpr std::int64_t kPlacesLimit = 100'000'000'000'000'000;

// Estimates the digit count from the bit length, as 1233 / 4096 is close to log10(2), then
// corrects the estimate against the table. For 999 the 10 bits give t = 3, the first loop lowers
// it to 2, and the result is 3 digits; 1000 has 10 bits too and keeps t = 3, so 4 digits.
int digitCount128(Uint128 v)
{
    const auto high = static_cast<std::uint64_t>(v >> 64);
    const auto low = static_cast<std::uint64_t>(v);
    const int bits = static_cast<int>(high != 0 ? 64 + std::bit_width(high) : std::bit_width(low));
    // Capped at 38, the last index of the table; the second loop stops there too, before it would
    // read entry 39.
    int t = std::min((bits * 1233) >> 12, 38);
    while (t > 0 && v < kPow10x128[static_cast<std::size_t>(t)]) {
        --t;
    }
    while (t < 38 && v >= kPow10x128[static_cast<std::size_t>(t) + 1]) {
        ++t;
    }
    return t + 1;
}

// Goes from the top part down in 64-bit pieces, each shift making room for the next piece.
Wide toWide(const Coef& c)
{
    Wide w = c.hi;
    w <<= 64;
    w |= Wide(static_cast<std::uint64_t>(c.lo >> 64));
    w <<= 64;
    w |= Wide(static_cast<std::uint64_t>(c.lo));
    return w;
}

// w below 2^160.
Coef toCoef(const Wide& w)
{
    // Takes the low 128 bits as two words and the next 32 bits as the high part. Anything above
    // bit 159 would be lost silently, which is why the bound on w matters.
    const Wide mask = std::numeric_limits<std::uint64_t>::max();
    const auto l0 = static_cast<std::uint64_t>(w & mask);
    const auto l1 = static_cast<std::uint64_t>((w >> 64) & mask);
    const auto h = static_cast<std::uint32_t>(static_cast<std::uint64_t>((w >> 128) & mask));
    return {(static_cast<Uint128>(l1) << 64) | l0, h};
}

// The power of ten of the first digit: 1.5e21 is stored as 15 * 10^20, and 20 + 2 - 1 = 21.
std::int64_t leadingExponent(const Decimal& d)
{
    return d.exponent() + digitCount(coefOf(d)) - 1;
}

Decimal withSign(const Decimal& d, bool negative)
{
    return negative == Access::negative(d) ? d : -d;
}

bool isFinitePair(const Decimal& a, const Decimal& b)
{
    return Access::kind(a) == Kind::Finite && Access::kind(b) == Kind::Finite;
}

// Magnitude comparison of two finite values: -1, 0 or 1.
int compareMagnitude(const Decimal& a, const Decimal& b)
{
    const Coef ca = coefOf(a);
    const Coef cb = coefOf(b);
    // Zero has no meaningful leading exponent, so it is settled before any scaling: equal to
    // another zero, smaller than everything else.
    if (ca.isZero() || cb.isZero()) {
        return (ca.isZero() ? 0 : 1) - (cb.isZero() ? 0 : 1);
    }
    const std::int64_t ea = a.exponent();
    const std::int64_t eb = b.exponent();
    // A factor of at most 10^19 keeps a coefficient below 2^64 under 1.85 * 10^38, so the scaled
    // value cannot overflow 128 bits.
    if (ca.fits64() && cb.fits64() && ea - eb >= -19 && ea - eb <= 19) {
        Uint128 x = ca.lo;
        Uint128 y = cb.lo;
        if (ea > eb) {
            x *= kPow10[static_cast<std::size_t>(ea - eb)];
        } else {
            y *= kPow10[static_cast<std::size_t>(eb - ea)];
        }
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Different leading exponents settle the order at once. This also bounds the scaling below,
    // since exponents may lie up to about 10^16 apart.
    const std::int64_t la = leadingExponent(a);
    const std::int64_t lb = leadingExponent(b);
    if (la != lb) {
        return la < lb ? -1 : 1;
    }
    // Same leading exponent: the exponents differ by less than 40 digits.
    const std::int64_t e = std::min(ea, eb);
    const Wide x = toWide(ca) * tenToThe(static_cast<int>(ea - e));
    const Wide y = toWide(cb) * tenToThe(static_cast<int>(eb - e));
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Handles the sums addInto() cannot do in 128 bits. The signs an and bn are the effective ones:
// for a subtraction bn is already flipped, so results taken from b must use bn and not b's own
// sign.
[[gnu::noinline]] Decimal addGeneral(const Decimal& a, bool an, const Decimal& b, bool bn)
{
    if (a.isNaN() || b.isNaN()) {
        return Decimal::nan();
    }
    // Infinities of opposite effective sign cancel to NaN; otherwise the infinite operand decides
    // the result.
    if (!a.isFinite()) {
        return !b.isFinite() && an != bn ? Decimal::nan() : Decimal::infinity(an);
    }
    if (!b.isFinite()) {
        return Decimal::infinity(bn);
    }
    if (b.isZero()) {
        return a;
    }
    if (a.isZero()) {
        return withSign(b, bn);
    }
    // An operand more than 41 digit positions below the other cannot move the rounded sum, not
    // even below a power of ten where the grid of 40 digits gets finer.
    const std::int64_t la = leadingExponent(a);
    const std::int64_t lb = leadingExponent(b);
    // Besides leaving the result unchanged, this early return limits the scaling below: with
    // leading digits at most 41 places apart and coefficients of 1 to 40 digits, the exponents
    // differ by at most 41 + 39 = 80.
    if (lb < la - 41) {
        return a;
    }
    if (la < lb - 41) {
        return withSign(b, bn);
    }
    const std::int64_t e = std::min(a.exponent(), b.exponent());
    const Wide x = toWide(coefOf(a)) * tenToThe(static_cast<int>(a.exponent() - e));
    const Wide y = toWide(coefOf(b)) * tenToThe(static_cast<int>(b.exponent() - e));
    if (an == bn) {
        return roundedDecimal(an, x + y, e);
    }
    // Subtracting the smaller magnitude from the larger keeps the difference from going below
    // zero, and the larger operand gives the sign. Equal magnitudes give zero, which
    // roundedDecimal() returns without a sign.
    return x >= y ? roundedDecimal(an, x - y, e) : roundedDecimal(bn, y - x, e);
}

[[gnu::noinline]] Decimal multiplyGeneral(const Decimal& a, const Decimal& b, bool negative)
{
    if (a.isFinite() && b.isFinite()) {
        if (a.isZero() || b.isZero()) {
            return Decimal();
        }
        // Two coefficients of up to 40 digits give at most 80 digits, so the product is exact in
        // Wide and is rounded once.
        return roundedDecimal(negative, toWide(coefOf(a)) * toWide(coefOf(b)),
                              a.exponent() + b.exponent());
    }
    if (a.isNaN() || b.isNaN() || a.isZero() || b.isZero()) {
        return Decimal::nan();  // includes 0 * infinity
    }
    return Decimal::infinity(negative);
}

// out = a + b, or a - b; out may be a or b.
void addInto(Decimal& out, const Decimal& a, const Decimal& b, bool negateB)
{
    // The coefficients, signs and exponents are read before out is written, which is what allows
    // out to be one of the operands. Keep that order when changing this.
    const Coef ca = coefOf(a);
    const Coef cb = coefOf(b);
    const bool an = Access::negative(a);
    const bool bn = Access::negative(b) != negateB;
    const std::int64_t diff = a.exponent() - b.exponent();
    if (isFinitePair(a, b) && ca.fits64() && cb.fits64() && diff >= -19 && diff <= 19) {
        // Both coefficients below 2^64 and aligned by at most 10^19: the sum is exact in 128 bits.
        Uint128 x = ca.lo;
        Uint128 y = cb.lo;
        std::int64_t e = a.exponent();
        // The operand with the larger exponent is scaled down to the smaller one. For 1.5 + 0.25
        // that is 15 * 10^-1 and 25 * 10^-2: diff is 1, x becomes 150, and the sum is 175 * 10^-2
        // = 1.75.
        if (diff > 0) {
            x *= kPow10[static_cast<std::size_t>(diff)];
            e = b.exponent();
        } else if (diff < 0) {
            y *= kPow10[static_cast<std::size_t>(-diff)];
        }
        if (an == bn) {
            finishSmallInto(out, an, x + y, e);
        } else if (x >= y) {
            finishSmallInto(out, an, x - y, e);
        } else {
            finishSmallInto(out, bn, y - x, e);
        }
        return;
    }
    out = addGeneral(a, an, b, bn);
}

// out = a * b; out may be a or b.
void multiplyInto(Decimal& out, const Decimal& a, const Decimal& b)
{
    const bool negative = Access::negative(a) != Access::negative(b);
    const Coef ca = coefOf(a);
    const Coef cb = coefOf(b);
    if (isFinitePair(a, b) && ca.fits64() && cb.fits64()) {
        // Both coefficients below 2^64: the product is exact in 128 bits.
        const Uint128 p = static_cast<Uint128>(static_cast<std::uint64_t>(ca.lo)) *
                          static_cast<std::uint64_t>(cb.lo);
        finishSmallInto(out, negative, p, a.exponent() + b.exponent());
        return;
    }
    out = multiplyGeneral(a, b, negative);
}

// x / y when the quotient has a short exact form (the divisor reduces to 2^i * 5^j).
std::optional<Decimal> exactQuotient(bool negative, std::uint64_t x, std::uint64_t y,
                                     std::int64_t exponent)
{
    // Needs y other than zero, which operator/ checks first.
    if (x % y == 0) {
        return normalised(negative, Coef{x / y, 0}, exponent);
    }
    // Reducing the fraction first shows whether it terminates: 3/6 becomes 1/2, although 6 itself
    // contains a factor 3.
    const std::uint64_t g = std::gcd(x, y);
    std::uint64_t rest = y / g;
    const int twos = std::countr_zero(rest);
    rest >>= twos;
    int fives = 0;
    while (rest % 5 == 0) {
        rest /= 5;
        ++fives;
    }
    const int shift = std::max(twos, fives);
    // A leftover factor other than 2 or 5 means the decimal expansion never ends. The limit of 19
    // keeps the power of ten within 64 bits and the product below within 128.
    if (rest != 1 || shift > 19) {
        return std::nullopt;
    }
    // Multiplies instead of dividing: for 3 / 8 there are three twos, so shift is 3, factor is
    // 1000 / 8 = 125, and the result is 375 * 10^-3.
    const std::uint64_t factor = kPow10[static_cast<std::size_t>(shift)] / (y / g);
    return normalised(negative, Coef{static_cast<Uint128>(x / g) * factor, 0}, exponent - shift);
}

// x / y to 40 digits by long division in machine words, for a quotient that does not terminate
// early: digits are produced up to exactly 41 significant ones, the last deciding the rounding.
Decimal longQuotient(bool negative, std::uint64_t x, std::uint64_t y, std::int64_t exponent)
{
    Coef q{x / y, 0};
    std::uint64_t rest = x % y;
    int significant = q.isZero() ? 0 : digitCount(x / y);
    while (significant < Decimal::kDigits + 1) {
        // While no significant digit has been found, a full 19 digits are fetched; later the count
        // is trimmed to end at 41. For 1 / 3 the steps are 19, 19 and 3 digits. As rest is below
        // 2^64, rest * 10^19 stays within 128 bits.
        const int n = significant == 0 ? 19 : std::min(19, Decimal::kDigits + 1 - significant);
        const Uint128 t = static_cast<Uint128>(rest) * kPow10[static_cast<std::size_t>(n)];
        const auto chunk = static_cast<std::uint64_t>(t / y);
        rest = static_cast<std::uint64_t>(t % y);
        mulAdd(q, kPow10[static_cast<std::size_t>(n)], chunk);
        exponent -= n;
        // Zeros at the front of the first non-zero chunk are not significant, so its digits are
        // counted; in later chunks all n places count, leading zeros included. A first chunk may
        // be zero when y is above 10^19, and the loop then goes on.
        significant = significant == 0 ? (chunk == 0 ? 0 : digitCount(chunk)) : significant + n;
    }
    // Removes the 41st digit and rounds on it. A carry can lengthen q to 10^40, which normalised()
    // shortens again.
    if (divSmall(q, 10) >= 5) {
        mulAdd(q, 1, 1);
    }
    return normalised(negative, q, exponent + 1);
}

// Decides whether the magnitude of the kept part grows by one unit. Since the work is on
// magnitudes, Floor grows it for negative values and Ceiling for positive ones: to whole numbers,
// -2.5 gives -3 with Floor and -2 with Ceiling.
bool roundsAway(Rounding mode, bool negative, bool restNonZero, bool restAtLeastHalf)
{
    switch (mode) {
    case Rounding::HalfUp:
        return restAtLeastHalf;
    case Rounding::Up:
        return restNonZero;
    case Rounding::Down:
        return false;
    case Rounding::Floor:
        return restNonZero && negative;
    case Rounding::Ceiling:
        return restNonZero && !negative;
    }
    return false;
}

}  // namespace

// n must lie between 0 and kWideDigits, as the index is not checked. The table is built on the
// first call and the returned reference stays valid afterwards.
const Wide& tenToThe(int n)
{
    static const std::array<Wide, kWideDigits + 1> table = [] {
        std::array<Wide, kWideDigits + 1> t;
        t[0] = 1;
        for (std::size_t i = 1; i < t.size(); ++i) {
            t[i] = t[i - 1] * 10u;
        }
        return t;
    }();
    return table[static_cast<std::size_t>(n)];
}

// One table comparison corrects the estimate from the bit length. Zero counts as one digit: t is
// 0, the comparison takes one off, and max() brings the result back to 1.
int digitCount(std::uint64_t value)
{
    const auto bits = static_cast<int>(std::bit_width(value));
    const int t = (bits * 1233) >> 12;
    return std::max(1, t - (value < kPow10[static_cast<std::size_t>(t)] ? 1 : 0) + 1);
}

int digitCount(const Coef& value)
{
    if (value.fits64()) {
        return digitCount(static_cast<std::uint64_t>(value.lo));
    }
    if (value.hi == 0) {
        return digitCount128(value.lo);
    }
    // With a non-zero high part the value is at least 2^128, about 3.4 * 10^38, so it has 39
    // digits or more.
    return value < kTen39 ? 39 : (value < kTen40 ? 40 : 41);
}

int digitCount(const Wide& value)
{
    // msb() is not defined for zero, so zero is answered first.
    if (value == 0) {
        return 1;
    }
    const auto bits = static_cast<int>(boost::multiprecision::msb(value)) + 1;
    int t = std::min((bits * 1233) >> 12, kWideDigits);
    while (t > 0 && value < tenToThe(t)) {
        --t;
    }
    while (t < kWideDigits && value >= tenToThe(t + 1)) {
        ++t;
    }
    return t + 1;
}

// Drops sign and exponent, and gives 0 for NaN and infinity, so a caller has to tell those apart
// beforehand.
Wide coefficientOf(const Decimal& value)
{
    return value.isFinite() ? toWide(coefOf(value)) : Wide(0);
}

// Gives a value its one stored form: 1200 * 10^0 becomes 12 * 10^2, and zero becomes the default
// value without sign or exponent. It does not round, so the coefficient must already be down to 40
// digits, or be 10^40 after a carry.
Decimal normalised(bool negative, Coef c, std::int64_t exponent)
{
    if (c.isZero()) {
        return Decimal();
    }
    if (c.fits64()) {
        auto v = static_cast<std::uint64_t>(c.lo);
        while (v % 10 == 0) {
            v /= 10;
            ++exponent;
        }
        c.lo = v;
    } else {
        // Divides a copy and takes it over when the remainder is zero, so c keeps its last
        // non-zero digit when the loop ends.
        for (Coef q = c; divSmall(q, 10) == 0; q = c) {
            c = q;
            ++exponent;
        }
    }
    // A coefficient of up to 40 digits puts the leading digit at most 39 places above exponent, so
    // away from these bounds the digit count can be skipped. The limits apply to the leading
    // digit: 25 * 10^(-kMaxExponent - 1) leads at -kMaxExponent and is kept.
    if (exponent > Decimal::kMaxExponent - 39 || exponent < -Decimal::kMaxExponent) {
        const std::int64_t lead = exponent + digitCount(c) - 1;
        if (lead > Decimal::kMaxExponent) {
            return Decimal::infinity(negative);
        }
        if (lead < -Decimal::kMaxExponent) {
            return Decimal();
        }
    }
    return Access::raw(negative, c.lo, c.hi, exponent);
}

Decimal roundedDecimal(bool negative, Wide coefficient, std::int64_t exponent)
{
    if (coefficient == 0) {
        return Decimal();
    }
    const int digits = digitCount(coefficient);
    if (digits > Decimal::kDigits) {
        const int drop = digits - Decimal::kDigits;
        Wide rest;
        Wide kept;
        boost::multiprecision::divide_qr(coefficient, tenToThe(drop), kept, rest);
        // Compares with half of 10^drop: dropping 2 digits, a rest of 50 or more rounds up.
        if (rest >= tenToThe(drop - 1) * 5u) {
            ++kept;  // 10^40 at most, which normalised() shortens
        }
        coefficient = kept;
        exponent += drop;
    }
    return normalised(negative, toCoef(coefficient), exponent);
}

Decimal roundedDecimal(bool negative, const BigInt& coefficient, std::int64_t exponent)
{
    if (coefficient == 0) {
        return Decimal();
    }
    // Small enough for Wide, where the rounding is done directly; this also spares the power
    // search below.
    if (boost::multiprecision::msb(coefficient) < 510) {  // below 10^154
        return roundedDecimal(negative, static_cast<Wide>(coefficient), exponent);
    }
    // Keep 41 digits: rounding half away from zero only looks at the first dropped digit.
    const auto bits = static_cast<double>(boost::multiprecision::msb(coefficient) + 1);
    // Only an estimate from the bit length. The two loops move it until 10^lead <= coefficient <
    // 10^(lead + 1), so the number has lead + 1 digits.
    auto lead = static_cast<unsigned>(bits * 0.30102999566398120);
    BigInt power = boost::multiprecision::pow(BigInt(10), lead);
    while (power > coefficient) {
        power /= 10;
        --lead;
    }
    while (power * 10 <= coefficient) {
        power *= 10;
        ++lead;
    }
    // Cannot wrap below zero: the coefficient is at least 2^510 here and so has more than 150
    // digits.
    const unsigned drop = lead + 1 - (Decimal::kDigits + 1);
    // Truncates and leaves the rounding to the other overload. Rounding here as well would round
    // twice and could turn a 41st digit 4 followed by 9s into a 5.
    const BigInt kept = coefficient / boost::multiprecision::pow(BigInt(10), drop);
    return roundedDecimal(negative, static_cast<Wide>(kept),
                          exponent + static_cast<std::int64_t>(drop));
}

}  // namespace detail

using detail::Coef;
using detail::kPow10;
using detail::Uint128;
using detail::Wide;

Decimal::Decimal(std::int64_t value)
{
    if (value == 0) {
        return;
    }
    negative_ = value < 0;
    // Negating in unsigned arithmetic also covers the smallest int64, whose magnitude 2^63 has no
    // positive int64.
    std::uint64_t m =
        negative_ ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    while (m % 10 == 0) {
        m /= 10;
        ++exp_;
    }
    lo_ = m;
}

Decimal Decimal::nan()
{
    return DecimalAccess::special(Kind::NaN, false);
}

Decimal Decimal::infinity(bool negative)
{
    return DecimalAccess::special(Kind::Infinite, negative);
}

bool Decimal::isInteger() const
{
    // Enough because trailing zeros are stripped: 10.0 is stored as 1 * 10^1, while 2.5 is 25 *
    // 10^-1. Zero has exponent 0 and counts as an integer.
    return kind_ == Kind::Finite && exp_ >= 0;
}

int Decimal::sign() const
{
    if (isNaN() || isZero()) {
        return 0;
    }
    return negative_ ? -1 : 1;
}

Decimal Decimal::operator-() const
{
    // Zero must stay without a sign, because operator== compares the sign field and a negative
    // zero would differ from zero.
    if (isNaN() || isZero()) {
        return *this;
    }
    Decimal d = *this;
    d.negative_ = !negative_;
    return d;
}

Decimal Decimal::abs() const
{
    Decimal d = *this;
    d.negative_ = false;
    return d;
}

Decimal operator+(const Decimal& a, const Decimal& b)
{
    Decimal sum;
    detail::addInto(sum, a, b, false);
    return sum;
}

Decimal operator-(const Decimal& a, const Decimal& b)
{
    Decimal difference;
    detail::addInto(difference, a, b, true);
    return difference;
}

Decimal& Decimal::operator+=(const Decimal& b)
{
    // Passes *this both as operand and as target, which addInto() permits.
    detail::addInto(*this, *this, b, false);
    return *this;
}

Decimal& Decimal::operator-=(const Decimal& b)
{
    detail::addInto(*this, *this, b, true);
    return *this;
}

Decimal& Decimal::operator*=(const Decimal& b)
{
    detail::multiplyInto(*this, *this, b);
    return *this;
}

Decimal operator*(const Decimal& a, const Decimal& b)
{
    Decimal product;
    detail::multiplyInto(product, a, b);
    return product;
}

Decimal operator/(const Decimal& a, const Decimal& b)
{
    const bool negative = a.negative_ != b.negative_;
    // Infinity over infinity is NaN, infinity over a finite value stays infinite, and a finite
    // value over infinity is zero.
    if (!detail::isFinitePair(a, b)) {
        if (a.isNaN() || b.isNaN()) {
            return Decimal::nan();
        }
        if (!a.isFinite()) {
            return b.isFinite() ? Decimal::infinity(negative) : Decimal::nan();
        }
        return Decimal();
    }
    if (b.isZero()) {
        return a.isZero() ? Decimal::nan() : Decimal::infinity(negative);
    }
    if (a.isZero()) {
        return Decimal();
    }
    const Coef ca{a.lo_, a.hi_};
    const Coef cb{b.lo_, b.hi_};
    const std::int64_t exponent = a.exp_ - b.exp_;
    if (ca.fits64() && cb.fits64()) {
        const auto x = static_cast<std::uint64_t>(a.lo_);
        const auto y = static_cast<std::uint64_t>(b.lo_);
        if (auto exact = detail::exactQuotient(negative, x, y, exponent)) {
            return *exact;
        }
        return detail::longQuotient(negative, x, y, exponent);
    }
    // A truncated quotient of at least 41 digits: its first dropped digit decides the rounding, the
    // remainder below it cannot (half away from zero needs only "at least half").
    const int shift = Decimal::kDigits + 1 - detail::digitCount(ca) + detail::digitCount(cb);
    const Wide q = detail::toWide(ca) * detail::tenToThe(shift) / detail::toWide(cb);
    return detail::roundedDecimal(negative, q, exponent - shift);
}

Decimal Decimal::remainder(const Decimal& divisor) const
{
    if (!isFinite() || divisor.isNaN() || divisor.isZero()) {
        return nan();
    }
    // A dividend smaller than the divisor is its own remainder. Returning here also bounds the
    // shift in the last branch.
    if (!divisor.isFinite() || isZero() || detail::compareMagnitude(*this, divisor) < 0) {
        return *this;
    }
    const Wide a = detail::toWide(Coef{lo_, hi_});
    const Wide b = detail::toWide(Coef{divisor.lo_, divisor.hi_});
    if (exp_ >= divisor.exp_) {
        // a * 10^k mod b without forming 10^k, k being up to the whole exponent range.
        Wide r = a % b;
        const auto k = static_cast<std::uint64_t>(exp_ - divisor.exp_);
        if (k > 0 && r != 0) {
            // Both factors are below b, so the product stays under 10^80. For 700 and 3, stored as
            // 7 * 10^2 and 3: 7 % 3 = 1, 10^2 mod 3 = 1, and the remainder is 1.
            r = r * boost::multiprecision::powm(Wide(10), k, b) % b;
        }
        return detail::roundedDecimal(negative_, r, divisor.exp_);
    }
    // |a| >= |b| with a finer exponent: the shift is below 40 digits.
    const Wide m = b * detail::tenToThe(static_cast<int>(divisor.exp_ - exp_));
    // For 7.5 and 2 the dividend is 75 * 10^-1, so m is 20, 75 % 20 = 15, and the result is 1.5.
    // The remainder never has more digits than the dividend, so nothing is rounded off.
    return detail::roundedDecimal(negative_, a % m, exp_);
}

Decimal Decimal::roundPlaces(std::int64_t places, Rounding mode) const
{
    if (kind_ != Kind::Finite || isZero()) {
        return *this;
    }
    // The exponent of the last place to keep: 2 places give -2, -3 places give 3. Clamping comes
    // before the negation, which would overflow for the smallest int64.
    const std::int64_t target = -std::clamp(places, -detail::kPlacesLimit, detail::kPlacesLimit);
    if (exp_ >= target) {
        return *this;
    }
    const std::int64_t drop = target - exp_;
    const Coef c{lo_, hi_};
    if (c.fits64() && drop <= 19) {
        const auto v = static_cast<std::uint64_t>(lo_);
        const std::uint64_t unit = kPow10[static_cast<std::size_t>(drop)];
        const std::uint64_t rest = v % unit;
        // unit is at least 10 here and therefore even, so unit / 2 is exact. Rounding 2.345 to 2
        // places: 2345 % 10 = 5 reaches 5, and 234 becomes 235.
        const bool away = detail::roundsAway(mode, negative_, rest != 0, rest >= unit / 2);
        return detail::finishSmall(negative_, v / unit + (away ? 1u : 0u), target);
    }
    if (drop > Decimal::kDigits) {
        // Every digit is dropped and the coefficient is below half a unit of the target place.
        const bool away = detail::roundsAway(mode, negative_, true, false);
        return detail::normalised(negative_, Coef{away ? 1u : 0u, 0}, target);
    }
    const int d = static_cast<int>(drop);
    Wide kept;
    Wide rest;
    boost::multiprecision::divide_qr(detail::toWide(c), detail::tenToThe(d), kept, rest);
    // drop is at least 1 here, so the index d - 1 is valid.
    if (detail::roundsAway(mode, negative_, rest != 0, rest >= detail::tenToThe(d - 1) * 5u)) {
        ++kept;
    }
    return detail::roundedDecimal(negative_, kept, target);
}

std::partial_ordering operator<=>(const Decimal& a, const Decimal& b)
{
    if (a.isNaN() || b.isNaN()) {
        return std::partial_ordering::unordered;
    }
    const int sa = a.sign();
    const int sb = b.sign();
    // Different signs settle the order, and two zeros are equal. Past this point both values have
    // the same non-zero sign.
    if (sa != sb || sa == 0) {
        return sa <=> sb;
    }
    int magnitude = 0;
    if (!a.isFinite() || !b.isFinite()) {
        magnitude = (a.isFinite() ? 0 : 1) - (b.isFinite() ? 0 : 1);
    } else {
        magnitude = detail::compareMagnitude(a, b);
    }
    // Among negative values the larger magnitude is the smaller number, so the result is turned
    // round.
    return (sa < 0 ? -magnitude : magnitude) <=> 0;
}

// NaN equals nothing, not even itself, in line with the unordered result of operator<=>.
bool operator==(const Decimal& a, const Decimal& b)
{
    // Normalised values: equal numbers have equal fields.
    if (a.kind_ != b.kind_ || a.kind_ == Decimal::Kind::NaN) {
        return false;
    }
    return a.negative_ == b.negative_ && a.lo_ == b.lo_ && a.hi_ == b.hi_ && a.exp_ == b.exp_;
}

std::optional<std::int64_t> Decimal::toInt64() const
{
    if (!isInteger()) {
        return std::nullopt;
    }
    if (isZero()) {
        return 0;
    }
    // A non-zero coefficient times 10^19, or one of 2^64 and above, is beyond int64. What remains
    // is below 2^64 * 10^18 and fits 128 bits.
    if (exp_ > 18 || !Coef{lo_, hi_}.fits64()) {
        return std::nullopt;
    }
    const Uint128 m = static_cast<Uint128>(static_cast<std::uint64_t>(lo_)) *
                      kPow10[static_cast<std::size_t>(exp_)];
    // The negative range reaches one further: 2^63 is allowed with a minus sign, 2^63 - 1 without.
    const Uint128 limit = (static_cast<Uint128>(1) << 63) - (negative_ ? 0 : 1);
    if (m > limit) {
        return std::nullopt;
    }
    const auto bits = static_cast<std::uint64_t>(m);
    return static_cast<std::int64_t>(negative_ ? 0 - bits : bits);
}

double Decimal::toDouble() const
{
    if (isNaN()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (!isFinite()) {
        return negative_ ? -std::numeric_limits<double>::infinity()
                         : std::numeric_limits<double>::infinity();
    }
    // Going through text leaves the rounding to from_chars, which gives the nearest double and
    // does not depend on the locale.
    const std::string text = toString();
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars leaves value untouched when the number is out of range, so the leading exponent
    // tells the two cases apart: 1e400 becomes infinity, 1e-400 becomes 0.
    if (error == std::errc::result_out_of_range) {
        const bool huge = detail::leadingExponent(*this) > 0;
        value = huge ? std::numeric_limits<double>::infinity() : 0.0;
        return negative_ ? -value : value;
    }
    return value;
}

}  // namespace velor

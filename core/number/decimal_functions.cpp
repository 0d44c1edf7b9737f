// Powers, roots, logarithms and trigonometric functions. Exact cases (integer powers, square
// roots, powers of ten) are done in integers; the others in a wider decimal floating type with
// guard digits, rounded once to 40 digits.

#include "core/number/decimal.h"
#include "core/number/decimal_internal.h"

#include <boost/math/constants/constants.hpp>
#include <boost/multiprecision/cpp_dec_float.hpp>

#include <cmath>
#include <ios>

namespace velor {
namespace {

namespace mp = boost::multiprecision;
using detail::BigInt;
using detail::Wide;

// 50 guard digits over the 40 kept; the 64-bit exponent covers the whole decimal exponent range.
using Real = mp::number<mp::cpp_dec_float<90, std::int64_t>, mp::et_off>;
// For reducing trigonometric arguments up to 10^1000 modulo 2 pi.
using WideReal = mp::number<mp::cpp_dec_float<1100, std::int64_t>, mp::et_off>;

constexpr int kDirectTrigonometryLimit = 30;  // leading exponent handled at Real precision
constexpr int kReducedTrigonometryLimit = 1000;
// Beyond this many digits an exact integer power is not worth forming.
constexpr double kExactPowerDigits = 4000;
// Results whose decimal exponent is surely out of range, with a margin for the estimate.
constexpr double kSurelyOutOfRange = 9.1e15;

template <class R>
R toReal(const Decimal& x)
{
    return R(x.toString().c_str());
}

template <class R>
Decimal fromReal(const R& r)
{
    if (mp::isnan(r)) {
        return Decimal::nan();
    }
    if (mp::isinf(r)) {
        return Decimal::infinity(r < 0);
    }
    const std::string text = r.str(Decimal::kDigits + 20, std::ios_base::scientific);
    return Decimal::fromCanonical(text).value_or(Decimal::nan());
}

std::int64_t leadingExponent(const Decimal& x)
{
    return x.exponent() + static_cast<std::int64_t>(x.coefficientDigits().size()) - 1;
}

// log10 |x| to double precision, for x finite and non-zero, without leaving double range.
double approximateLog10(const Decimal& x)
{
    const std::string digits = x.coefficientDigits();
    const std::string head = digits.substr(0, 17);
    const double mantissa = std::stod(head) / std::pow(10.0, static_cast<double>(head.size() - 1));
    return static_cast<double>(leadingExponent(x)) + std::log10(mantissa);
}

bool isOdd(const Decimal& integer)
{
    return integer.remainder(2) != 0;
}

Decimal fromBoolSign(bool negative, const Decimal& magnitude)
{
    return negative ? -magnitude : magnitude;
}

// x^n for integer n, exact before the final rounding whenever the digits stay manageable.
Decimal integerPower(const Decimal& x, const Decimal& n)
{
    const bool negative = x.isNegative() && isOdd(n);
    const Decimal magnitude = x.abs();
    if (magnitude == 1) {
        return fromBoolSign(negative, 1);
    }
    const double digits = static_cast<double>(x.coefficientDigits().size());
    const double count = std::fabs(n.toDouble());
    const double log10Result = approximateLog10(x) * n.toDouble();
    if (log10Result > kSurelyOutOfRange) {
        return Decimal::infinity(negative);
    }
    if (log10Result < -kSurelyOutOfRange) {
        return Decimal();
    }
    if (digits * count > kExactPowerDigits) {
        const Real r = mp::exp(toReal<Real>(n) * mp::log(toReal<Real>(magnitude)));
        return fromBoolSign(negative, fromReal(r));
    }
    const auto k = static_cast<unsigned>(count);
    const BigInt p = mp::pow(BigInt(detail::coefficientOf(x)), k);
    const std::int64_t exponent = x.exponent() * static_cast<std::int64_t>(k);
    if (!n.isNegative()) {
        return detail::roundedDecimal(negative, p, exponent);
    }
    // 1 / (p * 10^exponent): a truncated quotient of at least 41 digits rounds correctly.
    const auto shift = static_cast<unsigned>(p.str().size()) + Decimal::kDigits + 1;
    const BigInt q = mp::pow(BigInt(10), shift) / p;
    return detail::roundedDecimal(negative, q, -exponent - static_cast<std::int64_t>(shift));
}

// Powers involving an infinite operand follow the floating-point conventions.
Decimal nonFinitePower(const Decimal& base, const Decimal& exponent)
{
    const double r = std::pow(base.toDouble(), exponent.toDouble());
    if (std::isnan(r)) {
        return Decimal::nan();
    }
    if (std::isinf(r)) {
        return Decimal::infinity(r < 0);
    }
    return r == 0 ? Decimal() : Decimal(static_cast<std::int64_t>(r));
}

// The argument reduced modulo 2 pi when it is too large for Real to reduce accurately; nothing
// when even the wide reduction would be meaningless.
std::optional<Real> trigonometricArgument(const Decimal& x)
{
    const std::int64_t lead = leadingExponent(x);
    if (lead <= kDirectTrigonometryLimit) {
        return toReal<Real>(x);
    }
    if (lead > kReducedTrigonometryLimit) {
        return std::nullopt;
    }
    const WideReal wide = toReal<WideReal>(x);
    const WideReal turn = 2 * boost::math::constants::pi<WideReal>();
    const WideReal reduced = wide - turn * mp::round(wide / turn);
    return Real(reduced.str(100, std::ios_base::scientific).c_str());
}

// A logarithm that needs no computing: NaN for NaN and negatives, minus infinity for zero, infinity
// for infinity; nothing for a finite positive number.
std::optional<Decimal> logarithmAtEdge(const Decimal& x)
{
    if (x.isNaN() || x.isNegative()) {
        return Decimal::nan();
    }
    if (x.isZero()) {
        return Decimal::infinity(true);
    }
    if (!x.isFinite()) {
        return x;
    }
    return std::nullopt;
}

}  // namespace

Decimal power(const Decimal& base, const Decimal& exponent)
{
    if (exponent.isZero() && !exponent.isNaN()) {
        return 1;  // 0^0 included
    }
    if (base.isNaN() || exponent.isNaN()) {
        return Decimal::nan();
    }
    if (!base.isFinite() || !exponent.isFinite()) {
        return nonFinitePower(base, exponent);
    }
    if (base.isZero()) {
        return exponent.isNegative() ? Decimal::infinity() : Decimal();
    }
    if (exponent.isInteger()) {
        return integerPower(base, exponent);
    }
    if (base.isNegative()) {
        return Decimal::nan();
    }
    if (base == 1) {
        return 1;
    }
    const double log10Result = approximateLog10(base) * exponent.toDouble();
    if (log10Result > kSurelyOutOfRange) {
        return Decimal::infinity();
    }
    if (log10Result < -kSurelyOutOfRange) {
        return Decimal();
    }
    return fromReal(Real(mp::exp(toReal<Real>(exponent) * mp::log(toReal<Real>(base)))));
}

Decimal squareRoot(const Decimal& x)
{
    if (x.isNaN() || x.isNegative()) {
        return Decimal::nan();
    }
    if (!x.isFinite() || x.isZero()) {
        return x;
    }
    // The integer root of c * 10^s, with s making the exponent even and giving the root at least
    // 41 digits: its truncation then rounds half away from zero correctly, and a perfect square
    // comes out exact.
    const Wide c = detail::coefficientOf(x);
    int shift = std::max(0, 2 * (Decimal::kDigits + 1) - detail::digitCount(c));
    if ((x.exponent() - shift) % 2 != 0) {
        ++shift;
    }
    const Wide root = mp::sqrt(Wide(c * detail::tenToThe(shift)));
    return detail::roundedDecimal(false, root, (x.exponent() - shift) / 2);
}

Decimal exponential(const Decimal& x)
{
    if (x.isNaN()) {
        return x;
    }
    if (!x.isFinite()) {
        return x.isNegative() ? Decimal() : x;
    }
    if (x.isZero()) {
        return 1;
    }
    // e^x = 10^(x / ln 10); ln 10 > 2.3.
    const double log10Result = x.toDouble() / 2.302585092994046;
    if (log10Result > kSurelyOutOfRange) {
        return Decimal::infinity();
    }
    if (log10Result < -kSurelyOutOfRange) {
        return Decimal();
    }
    return fromReal(Real(mp::exp(toReal<Real>(x))));
}

Decimal naturalLog(const Decimal& x)
{
    if (const std::optional<Decimal> edge = logarithmAtEdge(x)) {
        return *edge;
    }
    if (x == 1) {
        return Decimal();
    }
    return fromReal(Real(mp::log(toReal<Real>(x))));
}

Decimal log10(const Decimal& x)
{
    if (const std::optional<Decimal> edge = logarithmAtEdge(x)) {
        return *edge;
    }
    if (x.coefficientDigits() == "1") {
        return leadingExponent(x);  // a power of ten
    }
    return fromReal(Real(mp::log10(toReal<Real>(x))));
}

Decimal logBase(const Decimal& x, const Decimal& base)
{
    if (x.isNaN() || base.isNaN() || !base.isFinite() || base.sign() <= 0 || base == 1) {
        return Decimal::nan();
    }
    if (const std::optional<Decimal> edge = logarithmAtEdge(x)) {
        return *edge;
    }
    if (x == 1) {
        return Decimal();
    }
    if (x.coefficientDigits() == "1" && base.coefficientDigits() == "1") {
        return Decimal(leadingExponent(x)) / Decimal(leadingExponent(base));
    }
    return fromReal(Real(mp::log(toReal<Real>(x)) / mp::log(toReal<Real>(base))));
}

Decimal sine(const Decimal& x)
{
    if (!x.isFinite()) {
        return Decimal::nan();
    }
    if (x.isZero()) {
        return x;
    }
    const std::optional<Real> r = trigonometricArgument(x);
    return r ? fromReal(Real(mp::sin(*r))) : Decimal::nan();
}

Decimal cosine(const Decimal& x)
{
    if (!x.isFinite()) {
        return Decimal::nan();
    }
    if (x.isZero()) {
        return 1;
    }
    const std::optional<Real> r = trigonometricArgument(x);
    return r ? fromReal(Real(mp::cos(*r))) : Decimal::nan();
}

Decimal tangent(const Decimal& x)
{
    if (!x.isFinite()) {
        return Decimal::nan();
    }
    if (x.isZero()) {
        return x;
    }
    const std::optional<Real> r = trigonometricArgument(x);
    return r ? fromReal(Real(mp::sin(*r) / mp::cos(*r))) : Decimal::nan();
}

const Decimal& pi()
{
    static const Decimal value =
        *Decimal::fromCanonical("3.141592653589793238462643383279502884197");
    return value;
}

}  // namespace velor

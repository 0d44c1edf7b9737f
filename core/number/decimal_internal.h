#pragma once

// Raw access to the representation of Decimal for the arithmetic in this folder. Not for other
// modules: everything here is reachable through the public interface of decimal.h.

#include "core/number/decimal.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace velor {

struct DecimalAccess {
    __extension__ using Uint128 = unsigned __int128;
    using Kind = Decimal::Kind;

    // The caller guarantees a normalised coefficient below 10^40 and an exponent within range.
    static Decimal raw(bool negative, Uint128 lo, std::uint32_t hi, std::int64_t exponent)
    {
        Decimal d;
        d.negative_ = negative;
        d.lo_ = lo;
        d.hi_ = hi;
        d.exp_ = exponent;
        return d;
    }
    // Overwrites every field, so that a running value is written in place.
    static void assign(Decimal& d, bool negative, Uint128 lo, std::uint32_t hi,
                       std::int64_t exponent)
    {
        d.lo_ = lo;
        d.hi_ = hi;
        d.negative_ = negative;
        d.kind_ = Kind::Finite;
        d.exp_ = exponent;
    }
    static Decimal special(Kind kind, bool negative)
    {
        Decimal d;
        d.kind_ = kind;
        d.negative_ = negative;
        return d;
    }
    static Uint128 lo(const Decimal& d) { return d.lo_; }
    static std::uint32_t hi(const Decimal& d) { return d.hi_; }
    static bool negative(const Decimal& d) { return d.negative_; }
    static Kind kind(const Decimal& d) { return d.kind_; }
};

namespace detail {

using Uint128 = DecimalAccess::Uint128;

inline constexpr std::array<std::uint64_t, 20> kPow10 = [] {
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) {
        p[i] = p[i - 1] * 10;
    }
    return p;
}();

// A coefficient of up to 160 bits: hi holds bits 128 to 159.
struct Coef {
    Uint128 lo = 0;
    std::uint32_t hi = 0;

    constexpr bool isZero() const { return lo == 0 && hi == 0; }
    constexpr bool fits64() const { return hi == 0 && (lo >> 64) == 0; }
    friend constexpr bool operator==(const Coef&, const Coef&) = default;
    friend constexpr bool operator<(const Coef& a, const Coef& b)
    {
        return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo;
    }
};

inline Coef coefOf(const Decimal& d)
{
    return {DecimalAccess::lo(d), DecimalAccess::hi(d)};
}

// c = c * m + a; the caller keeps the result below 2^160.
constexpr void mulAdd(Coef& c, std::uint64_t m, std::uint64_t a)
{
    const Uint128 p0 = static_cast<Uint128>(static_cast<std::uint64_t>(c.lo)) * m + a;
    const Uint128 p1 =
        static_cast<Uint128>(static_cast<std::uint64_t>(c.lo >> 64)) * m + (p0 >> 64);
    const Uint128 p2 = static_cast<Uint128>(c.hi) * m + (p1 >> 64);
    c.lo = (p1 << 64) | static_cast<std::uint64_t>(p0);
    c.hi = static_cast<std::uint32_t>(p2);
}

// c = c / d; returns the remainder.
constexpr std::uint32_t divSmall(Coef& c, std::uint32_t d)
{
    std::uint64_t limbs[5] = {
        c.hi,
        static_cast<std::uint64_t>(c.lo >> 96) & 0xFFFFFFFFu,
        static_cast<std::uint64_t>(c.lo >> 64) & 0xFFFFFFFFu,
        static_cast<std::uint64_t>(c.lo >> 32) & 0xFFFFFFFFu,
        static_cast<std::uint64_t>(c.lo) & 0xFFFFFFFFu,
    };
    std::uint64_t r = 0;
    for (std::uint64_t& limb : limbs) {
        const std::uint64_t cur = (r << 32) | limb;
        limb = cur / d;
        r = cur % d;
    }
    c.hi = static_cast<std::uint32_t>(limbs[0]);
    c.lo = (static_cast<Uint128>(limbs[1]) << 96) | (static_cast<Uint128>(limbs[2]) << 64) |
           (static_cast<Uint128>(limbs[3]) << 32) | limbs[4];
    return static_cast<std::uint32_t>(r);
}

int digitCount(std::uint64_t value);  // 1 for 0
int digitCount(const Coef& value);

// sign * c * 10^exponent for c below 10^40: trailing zeros removed, exponent range applied.
Decimal normalised(bool negative, Coef c, std::int64_t exponent);

std::string coefficientText(const Coef& c);  // decimal digits of c

// The common result of the fast paths, a coefficient below 2^128 (usually below 2^64), written
// into `out`.
inline void finishSmallInto(Decimal& out, bool negative, Uint128 c, std::int64_t exponent)
{
    if ((c >> 64) != 0 || exponent > Decimal::kMaxExponent - 39 ||
        exponent < -Decimal::kMaxExponent) [[unlikely]] {
        out = normalised(negative, Coef{c, 0}, exponent);
        return;
    }
    auto v = static_cast<std::uint64_t>(c);
    if (v == 0) {
        DecimalAccess::assign(out, false, 0, 0, 0);
        return;
    }
    while (v % 10 == 0) {
        v /= 10;
        ++exponent;  // the leading digit stays where it is, so the range still holds
    }
    DecimalAccess::assign(out, negative, v, 0, exponent);
}

inline Decimal finishSmall(bool negative, Uint128 c, std::int64_t exponent)
{
    Decimal out;
    finishSmallInto(out, negative, c, exponent);
    return out;
}

// Wide enough for every intermediate of the 40-digit arithmetic (at most 154 decimal digits).
using Wide = boost::multiprecision::uint512_t;
using BigInt = boost::multiprecision::cpp_int;

constexpr int kWideDigits = 154;

const Wide& tenToThe(int n);               // 0 <= n <= kWideDigits
int digitCount(const Wide& value);         // 1 for 0
Wide coefficientOf(const Decimal& value);  // 0 for non-finite values

// sign * coefficient * 10^exponent rounded half away from zero to 40 digits, exponent range
// applied (overflow gives infinity, underflow 0).
Decimal roundedDecimal(bool negative, Wide coefficient, std::int64_t exponent);
Decimal roundedDecimal(bool negative, const BigInt& coefficient, std::int64_t exponent);

}  // namespace detail
}  // namespace velor

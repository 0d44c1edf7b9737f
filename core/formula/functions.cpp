/*
 * Maps spreadsheet function names to Function values and argument limits through one constant
 * table, and computes each function on arguments that are already evaluated. A written name goes
 * through lookupFunction to a Function, which then serves as the table index for functionName and
 * functionArity and as the switch key in applyFunction. applyFunction reads its arguments by
 * position without checking how many there are, so the count has to be compared with functionArity
 * beforehand. No state is changed between calls.
 */
#include "core/formula/functions.h"

#include <algorithm>
#include <array>

namespace velor {
namespace {

struct FunctionInfo {
    std::string_view name;
    Function function;
    Arity arity;
};

// The largest std::size_t, so no argument count can exceed it as an upper limit.
constexpr std::size_t kMany = static_cast<std::size_t>(-1);

// The rows follow the declaration order of Function, because info() uses the enum value as an
// index. The assertion below stops the build when a row is out of place, but it looks only at rows
// that exist, so an enumerator added at the end needs its row here too.
constexpr std::array kFunctions{
    FunctionInfo{"ROUND", Function::Round, {1, 2}},
    FunctionInfo{"ROUNDUP", Function::RoundUp, {1, 2}},
    FunctionInfo{"ROUNDDOWN", Function::RoundDown, {1, 2}},
    FunctionInfo{"TRUNC", Function::Trunc, {1, 2}},
    FunctionInfo{"INT", Function::Int, {1, 1}},
    FunctionInfo{"CEILING", Function::Ceiling, {1, 2}},
    FunctionInfo{"FLOOR", Function::Floor, {1, 2}},
    FunctionInfo{"SUM", Function::Sum, {0, kMany}},
    FunctionInfo{"AVERAGE", Function::Average, {1, 255}},
    FunctionInfo{"MIN", Function::Min, {1, 255}},
    FunctionInfo{"MAX", Function::Max, {1, 255}},
    FunctionInfo{"ABS", Function::Abs, {1, 1}},
    FunctionInfo{"SIGN", Function::Sign, {1, 1}},
    FunctionInfo{"SQRT", Function::Sqrt, {1, 1}},
    FunctionInfo{"POWER", Function::Power, {2, 2}},
    FunctionInfo{"MOD", Function::Mod, {2, 2}},
    FunctionInfo{"PI", Function::Pi, {0, 0}},
    FunctionInfo{"SIN", Function::Sin, {1, 1}},
    FunctionInfo{"COS", Function::Cos, {1, 1}},
    FunctionInfo{"TAN", Function::Tan, {1, 1}},
    FunctionInfo{"RADIANS", Function::Radians, {1, 1}},
    FunctionInfo{"DEGREES", Function::Degrees, {1, 1}},
    FunctionInfo{"EXP", Function::Exp, {1, 1}},
    FunctionInfo{"LN", Function::Ln, {1, 1}},
    FunctionInfo{"LOG10", Function::Log10, {1, 1}},
    FunctionInfo{"LOG", Function::Log, {1, 2}},
    FunctionInfo{"IF", Function::If, {2, 3}},
};

constexpr bool listedInOrder()
{
    for (std::size_t i = 0; i < kFunctions.size(); ++i) {
        if (static_cast<std::size_t>(kFunctions[i].function) != i) {
            return false;
        }
    }
    return true;
}
static_assert(listedInOrder(), "the table is indexed by Function");

const FunctionInfo& info(Function function)
{
    return kFunctions[static_cast<std::size_t>(function)];
}

// Folds only ASCII a to z of the written name, so `upper` must already be in upper case: "Sum"
// matches "SUM".
bool sameName(std::string_view written, std::string_view upper)
{
    if (written.size() != upper.size()) {
        return false;
    }
    for (std::size_t i = 0; i < written.size(); ++i) {
        char c = written[i];
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        if (c != upper[i]) {
            return false;
        }
    }
    return true;
}

// Places for ROUND and its kin: the argument rounded to an integer with halves towards positive
// infinity, kept within what any finite value can need.
std::optional<std::int64_t> roundingPlaces(const Decimal& argument)
{
    if (!argument.isFinite()) {
        return std::nullopt;
    }
    static const Decimal half = Decimal::fromDigits(false, "5", -1);
    // Adding a half and then flooring sends 2.5 to 3 and -2.5 to -2.
    const Decimal whole = (argument + half).roundPlaces(0, Rounding::Floor);
    constexpr std::int64_t limit = Decimal::kMaxExponent + std::int64_t{2} * Decimal::kDigits;
    const std::optional<std::int64_t> places = whole.toInt64();
    // When the integer has no int64 form, its sign alone picks the limit to use.
    if (!places) {
        return whole.isNegative() ? -limit : limit;
    }
    return std::clamp(*places, -limit, limit);
}

// Receives the whole argument list, so the places are at index 1, next to the value at index 0. A
// non-finite value comes back unchanged, a missing second argument means rounding to an integer,
// and non-finite places give NaN.
Decimal roundBy(const Decimal& value, std::span<const Decimal> arguments, Rounding mode)
{
    if (!value.isFinite()) {
        return value;
    }
    if (arguments.size() < 2) {
        return value.roundPlaces(0, mode);
    }
    const std::optional<std::int64_t> places = roundingPlaces(arguments[1]);
    if (!places) {
        return Decimal::nan();
    }
    // A value such as 1.25 has exponent -2, so with two or more places it is returned without
    // rounding.
    if (value.isZero() || *places >= -value.exponent()) {
        return value;  // no digit beyond the places
    }
    return value.roundPlaces(*places, mode);
}

// CEILING and FLOOR: a multiple of the significance, 0 for significance 0.
Decimal multipleOf(std::span<const Decimal> arguments, Rounding mode)
{
    const Decimal significance = arguments.size() > 1 ? arguments[1] : Decimal(1);
    if (significance.isZero()) {
        return Decimal();
    }
    // The ratio is rounded to an integer and scaled back: 7 with significance 2 gives 3.5, so
    // CEILING returns 8 and FLOOR returns 6. For -7 and -2 the ratio is 3.5 again, and CEILING
    // returns -8.
    const Decimal ratio = arguments[0] / significance;
    if (!ratio.isFinite()) {
        return ratio;
    }
    return ratio.roundPlaces(0, mode) * significance;
}

// Needs at least one argument, since the first one seeds the result; the minimum arity of MIN and
// MAX ensures it. A NaN is returned as soon as it is met, so the outcome does not depend on how
// comparisons treat it.
Decimal extreme(std::span<const Decimal> arguments, bool largest)
{
    Decimal best = arguments[0];
    for (const Decimal& value : arguments) {
        if (value.isNaN()) {
            return value;
        }
        if (largest ? value > best : value < best) {
            best = value;
        }
    }
    return best;
}

// With no arguments the total keeps its initial 0, which is the value of an empty SUM.
Decimal sum(std::span<const Decimal> arguments)
{
    Decimal total;
    for (const Decimal& value : arguments) {
        total += value;
    }
    return total;
}

}  // namespace

std::optional<Function> lookupFunction(std::string_view name)
{
    for (const FunctionInfo& candidate : kFunctions) {
        if (sameName(name, candidate.name)) {
            return candidate.function;
        }
    }
    return std::nullopt;
}

std::string_view functionName(Function function)
{
    return info(function).name;
}

Arity functionArity(Function function)
{
    return info(function).arity;
}

// On true only `result` has been written, on false only `failure`, so the caller must look at the
// return value before reading either.
bool applyFunction(Function function, std::span<const Decimal> a, Decimal& result,
                   FailureKind& failure)
{
    static const Decimal oneEighty(180);
    switch (function) {
    case Function::Round:
        result = roundBy(a[0], a, Rounding::HalfUp);
        return true;
    case Function::RoundUp:
        result = roundBy(a[0], a, Rounding::Up);
        return true;
    case Function::RoundDown:
    case Function::Trunc:
        result = roundBy(a[0], a, Rounding::Down);
        return true;
    case Function::Int:
        // Flooring takes -1.5 to -2, whereas TRUNC drops the fraction and gives -1.
        result = a[0].isFinite() ? a[0].roundPlaces(0, Rounding::Floor) : a[0];
        return true;
    case Function::Ceiling:
        result = multipleOf(a, Rounding::Ceiling);
        return true;
    case Function::Floor:
        result = multipleOf(a, Rounding::Floor);
        return true;
    case Function::Sum:
        result = sum(a);
        return true;
    case Function::Average:
        // The minimum arity of 1 keeps this divisor from being 0.
        result = sum(a) / Decimal(static_cast<std::int64_t>(a.size()));
        return true;
    case Function::Min:
        result = extreme(a, false);
        return true;
    case Function::Max:
        result = extreme(a, true);
        return true;
    case Function::Abs:
        result = a[0].abs();
        return true;
    case Function::Sign:
        result = a[0].isNaN() ? a[0] : Decimal(a[0].sign());
        return true;
    case Function::Sqrt:
        if (a[0].isNegative()) {
            failure = FailureKind::NegativeRoot;
            return false;
        }
        result = squareRoot(a[0]);
        return true;
    case Function::Power:
        result = power(a[0], a[1]);
        return true;
    case Function::Mod: {
        if (a[1].isZero()) {
            failure = FailureKind::NotComputable;
            return false;
        }
        Decimal remainder = a[0].remainder(a[1]);
        // A remainder whose sign differs from the divisor's is moved by one divisor: for -7 and 3
        // the remainder -1 becomes 2, and for 7 and -3 the remainder 1 becomes -2. A zero
        // remainder is left alone, as the shift would turn it into the divisor itself.
        if (!remainder.isZero() && remainder.sign() != a[1].sign()) {
            remainder += a[1];
        }
        result = remainder;
        return true;
    }
    case Function::Pi:
        result = pi();
        return true;
    case Function::Sin:
        result = sine(a[0]);
        return true;
    case Function::Cos:
        result = cosine(a[0]);
        return true;
    case Function::Tan:
        result = tangent(a[0]);
        return true;
    case Function::Radians:
        result = a[0] * pi() / oneEighty;
        return true;
    case Function::Degrees:
        result = a[0] * oneEighty / pi();
        return true;
    case Function::Exp:
        result = exponential(a[0]);
        return true;
    case Function::Ln:
        result = naturalLog(a[0]);
        return true;
    case Function::Log10:
        result = log10(a[0]);
        return true;
    case Function::Log:
        result = a.size() > 1 ? logBase(a[0], a[1]) : log10(a[0]);
        return true;
    case Function::If:
        // Both branch values were computed before the call, so this only selects one. A zero
        // condition without a third argument gives 0.
        result = !a[0].isZero() ? a[1] : a.size() > 2 ? a[2] : Decimal();
        return true;
    }
    // Reached only for an enum value that has no case above.
    failure = FailureKind::NotComputable;
    return false;
}

}  // namespace velor

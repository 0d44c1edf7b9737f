#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/formula/failure.h"
#include "core/number/decimal.h"

namespace velor {

// The spreadsheet functions of the formula language.
enum class Function : std::uint8_t {
    Round,
    RoundUp,
    RoundDown,
    Trunc,
    Int,
    Ceiling,
    Floor,
    Sum,
    Average,
    Min,
    Max,
    Abs,
    Sign,
    Sqrt,
    Power,
    Mod,
    Pi,
    Sin,
    Cos,
    Tan,
    Radians,
    Degrees,
    Exp,
    Ln,
    Log10,
    Log,
    If,
};

struct Arity {
    std::size_t min;
    std::size_t max;
};

// The function of that name, letter case ignored.
std::optional<Function> lookupFunction(std::string_view name);
std::string_view functionName(Function function);  // upper case
Arity functionArity(Function function);

// Applies a function to its flattened arguments, whose count is within its arity. A non-finite
// result is returned as such; only the failures with their own message (a negative root, a MOD by
// 0) set `failure` and return false.
bool applyFunction(Function function, std::span<const Decimal> arguments, Decimal& result,
                   FailureKind& failure);

}  // namespace velor

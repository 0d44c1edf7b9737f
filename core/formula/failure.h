#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/formula/result.h"

namespace velor {

// Why a formula could not be read or computed. Kept as a kind plus a slice of the formula text so
// that the lenient evaluations, which throw failures away, never build a message.
enum class FailureKind : std::uint8_t {
    CommaDecimal,      // a "." that is not a thousands separator
    MissingBrace,      // "{" without "}"
    StrangeCharacter,  // detail: the character
    MissingOperand,    // the text ended where an operand was expected
    UnreadableSign,    // detail: the sign met where an operand was expected
    MissingSign,       // detail: the sign that is missing
    UnknownFunction,   // detail: the name as written
    HasReference,      // a reference without a cell context
    WrongArgumentCount,
    DivisionByZero,
    NegativeRoot,
    NotComputable,  // left-over tokens, a non-finite result, a MOD by 0, nesting too deep
    Context,        // the cell context failed; contextMessage holds its message
};

struct Failure {
    FailureKind kind = FailureKind::NotComputable;
    std::string_view detail;
    std::string contextMessage;
};

inline constexpr std::string_view kCommaDecimalMessage =
    "số thập phân dùng dấu phẩy, dấu chấm chỉ ngăn hàng nghìn (ví dụ 2,5 hoặc 1.234,5)";
inline constexpr std::string_view kNotComputableMessage = "công thức không tính được";

// The message shown for a failure.
std::string failureMessage(const Failure& failure);
EvalError toEvalError(Failure failure);

}  // namespace velor

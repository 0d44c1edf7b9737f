#pragma once

#include <cstdint>
#include <string_view>

#include "core/number/decimal.h"

namespace velor {

enum class TokenKind : std::uint8_t {
    Number,     // `value` holds it
    Reference,  // `text` is what stands between the braces
    Name,       // `text` as written; names compare without regard to letter case
    Sign,       // `sign` tells which
    End,        // past the last token
};

enum class Sign : std::uint8_t {
    None,
    Plus,
    Minus,
    Times,  // also the "x", "X" and "×" read as multiplication
    Divide,
    Caret,
    Open,
    Close,
    Percent,
    Semicolon,
    Less,
    Greater,
    Equal,
    Colon,
    LessEqual,
    GreaterEqual,
    NotEqual,
};

// One token of a formula. `text` is a slice of the formula text, so a token lives only as long as
// the text it was read from.
struct Token {
    TokenKind kind = TokenKind::End;
    Sign sign = Sign::None;
    std::string_view text;
    Decimal value;
};

// The sign as the formula language writes it ("*" for every multiplication sign).
std::string_view signText(Sign sign);

inline bool isSign(const Token& token, Sign sign)
{
    return token.kind == TokenKind::Sign && token.sign == sign;
}

inline bool isComparison(Sign sign)
{
    return sign == Sign::Less || sign == Sign::Greater || sign == Sign::Equal ||
           sign == Sign::LessEqual || sign == Sign::GreaterEqual || sign == Sign::NotEqual;
}

}  // namespace velor

#pragma once

#include <string_view>
#include <vector>

#include "core/formula/failure.h"
#include "core/formula/result.h"
#include "core/formula/token.h"

namespace velor {

// The values that the standalone letters D, R and C (length, width, height) stand for in a
// length-width-height formula.
struct DimensionValues {
    Decimal dai;
    Decimal rong;
    Decimal cao;
};

// Reads the tokens of a formula one at a time, without allocating. With dimension values, every
// standalone D, R or C (either case, not touching a letter, digit or "_") reads as the text of its
// value would: a number, preceded by a minus sign when the value is negative.
class Scanner {
public:
    explicit Scanner(std::string_view text, const DimensionValues* dimensions = nullptr)
        : text_(text), dimensions_(dimensions)
    {
    }

    // The next token; a token of kind End at the end of the text and after a failure.
    Token next();

    bool failed() const { return failed_; }
    Failure failure() const { return Failure{failureKind_, failureDetail_, {}}; }

private:
    Token fail(FailureKind kind, std::string_view detail = {});
    Token sign(Sign which, std::size_t length);
    Token number();
    Token dimension(char letter);
    bool standaloneLetterAt(std::size_t pos) const;

    std::string_view text_;
    const DimensionValues* dimensions_;
    std::size_t pos_ = 0;
    bool afterOperand_ = false;  // the previous token was a number or ")"
    bool hasPending_ = false;
    Token pending_;
    bool failed_ = false;
    FailureKind failureKind_ = FailureKind::NotComputable;
    std::string_view failureDetail_;
};

// All tokens of a formula, or the scanning failure.
Result<std::vector<Token>> tokenize(std::string_view text);

}  // namespace velor

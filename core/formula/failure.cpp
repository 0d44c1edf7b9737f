/*
 * Turns a failure kind and its detail into the message to show. Fixed kinds map to a constant
 * text, some quote the detail, and a context failure hands on the message it already carries. The
 * detail is read here, so the formula text it points into must still exist.
 */
#include "core/formula/failure.h"

#include <utility>

namespace velor {
namespace {

std::string quoted(std::string_view prefix, std::string_view detail)
{
    std::string message(prefix);
    message += '"';
    message += detail;
    message += '"';
    return message;
}

// Changes ASCII letters only, without consulting the locale; other bytes, including those of UTF-8
// letters, pass unchanged.
std::string upperCase(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

}  // namespace

std::string failureMessage(const Failure& failure)
{
    switch (failure.kind) {
    case FailureKind::CommaDecimal:
        return std::string(kCommaDecimalMessage);
    case FailureKind::MissingBrace:
        return "thiếu \"}\"";
    case FailureKind::StrangeCharacter:
        return quoted("ký tự lạ ", failure.detail);
    case FailureKind::MissingOperand:
        return "thiếu số";
    case FailureKind::UnreadableSign:
        return quoted("không đọc được ", failure.detail);
    case FailureKind::MissingSign:
        return quoted("thiếu ", failure.detail);
    case FailureKind::UnknownFunction:
        // The name is kept as typed, so "abc" is shown as ABC.
        return "không có hàm " + upperCase(failure.detail);
    case FailureKind::HasReference:
        return "công thức có ô tham chiếu";
    case FailureKind::WrongArgumentCount:
        return "sai số đối số";
    case FailureKind::DivisionByZero:
        return "chia cho 0";
    case FailureKind::NegativeRoot:
        return "căn số âm";
    case FailureKind::NotComputable:
        return std::string(kNotComputableMessage);
    case FailureKind::Context:
        return failure.contextMessage;
    }
    // Reached only by a value outside the listed kinds.
    return std::string(kNotComputableMessage);
}

EvalError toEvalError(Failure failure)
{
    // The failure is owned here, so its message can be moved out instead of copied through
    // failureMessage.
    if (failure.kind == FailureKind::Context) {
        return EvalError{std::move(failure.contextMessage)};
    }
    return EvalError{failureMessage(failure)};
}

}  // namespace velor

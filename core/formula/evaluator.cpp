/*
 * Evaluates a formula in one pass, with no syntax tree. An Evaluator pulls tokens from its scanner
 * into a small look-ahead buffer, and its methods call each other from the loosest binding,
 * comparison, down to primary. Each writes its value to an out parameter and returns false on
 * failure, with the reason left in failure_, so callers just pass false upwards. Names and
 * references are slices of the formula, whose text must outlive the evaluator. State belongs to
 * one evaluation, so a cell context may start further ones.
 */
#include "core/formula/evaluator.h"

#include <array>
#include <span>
#include <utility>
#include <vector>

#include "core/formula/functions.h"

namespace velor {
namespace {

// Deeper nesting than any typed formula needs; it keeps the recursion off the end of the stack.
constexpr int kMaxDepth = 200;

// The flattened arguments of one call, on the stack unless there are many.
class Arguments {
public:
    // The first eight values stay in the array. The ninth copies them to the vector and follows
    // them there; from then on a non-empty vector marks it as the place to read from.
    void push(const Decimal& value)
    {
        if (spill_.empty() && size_ < inline_.size()) {
            inline_[size_++] = value;
            return;
        }
        if (spill_.empty()) {
            spill_.assign(inline_.begin(), inline_.end());
        }
        spill_.push_back(value);
        ++size_;
    }

    std::span<const Decimal> values() const
    {
        return spill_.empty() ? std::span<const Decimal>(inline_.data(), size_)
                              : std::span<const Decimal>(spill_);
    }

private:
    std::array<Decimal, 8> inline_;
    std::size_t size_ = 0;
    std::vector<Decimal> spill_;
};

// The caller passes only signs accepted by isComparison; one not listed here is taken as equality.
bool compare(const Decimal& a, const Decimal& b, Sign sign)
{
    switch (sign) {
    case Sign::Less:
        return a < b;
    case Sign::Greater:
        return a > b;
    case Sign::LessEqual:
        return a <= b;
    case Sign::GreaterEqual:
        return a >= b;
    case Sign::NotEqual:
        return !(a == b);
    default:
        return a == b;
    }
}

// Recursive descent over the tokens as the scanner yields them, computing while it parses.
class Evaluator {
public:
    Evaluator(std::string_view text, const CellContext* context, const DimensionValues* dimensions)
        : scanner_(text, dimensions), context_(context)
    {
    }

    bool run(Decimal& result);
    Failure takeFailure() { return std::move(failure_); }

private:
    // Counts a level for the lifetime of the object, so every early return gives it back.
    class Nesting {
    public:
        explicit Nesting(int& depth) : depth_(depth) { ++depth_; }
        ~Nesting() { --depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        bool tooDeep() const { return depth_ > kMaxDepth; }

    private:
        int& depth_;
    };

    // Returns a token without consuming it, scanning only as far as asked. The buffer is a ring of
    // three, so at most 2 may be asked for. With first_ at 2, the token one ahead sits in slot (2
    // + 1) % 3 = 0.
    const Token& peek(std::size_t ahead = 0)
    {
        while (count_ <= ahead) {
            ahead_[(first_ + count_) % ahead_.size()] = scanner_.next();
            ++count_;
        }
        return ahead_[(first_ + ahead) % ahead_.size()];
    }

    // Needs a token already peeked, or count_ would wrap below zero. The slot may be overwritten
    // by a later peek.
    void advance()
    {
        first_ = (first_ + 1) % ahead_.size();
        --count_;
    }

    bool peekSign(Sign sign) { return isSign(peek(), sign); }

    // Returns false so that callers can record and return a failure in one statement. The detail
    // is not copied: it must be a slice of the formula or a literal.
    bool fail(FailureKind kind, std::string_view detail = {})
    {
        failure_.kind = kind;
        failure_.detail = detail;
        return false;
    }

    bool failWith(EvalError error)
    {
        failure_.kind = FailureKind::Context;
        failure_.contextMessage = std::move(error.message);
        return false;
    }

    bool comparison(Decimal& out);
    bool sum(Decimal& out);
    bool product(Decimal& out);
    bool power(Decimal& out);
    bool signedOperand(Decimal& out);
    bool primary(Decimal& out);
    bool reference(Decimal& out);
    bool call(Function function, Decimal& out);
    bool argument(Arguments& arguments);

    Scanner scanner_;
    const CellContext* context_;
    std::array<Token, 3> ahead_{};
    std::size_t first_ = 0;
    std::size_t count_ = 0;
    int depth_ = 0;
    Failure failure_;
};

bool Evaluator::run(Decimal& result)
{
    Decimal value;
    bool ok = comparison(value);
    // A complete expression must use up the text; "2)" leaves a sign over.
    if (ok && peek().kind != TokenKind::End) {
        ok = fail(FailureKind::NotComputable);
    }
    // Parsing stops at its first failure, but a scanning failure further on must still win. For
    // "1/0+{A1" the rest is scanned, and the missing brace is reported instead of the division by
    // zero.
    if (!ok) {
        while (scanner_.next().kind != TokenKind::End) {
        }
    }
    if (scanner_.failed()) {
        failure_ = scanner_.failure();
        return false;
    }
    if (!ok) {
        return false;
    }
    if (!value.isFinite()) {
        return fail(FailureKind::NotComputable);
    }
    result = value;
    return true;
}

bool Evaluator::comparison(Decimal& out)
{
    // Brackets and function arguments come back through here, so this one count limits their
    // nesting.
    const Nesting nesting(depth_);
    if (nesting.tooDeep()) {
        return fail(FailureKind::NotComputable);
    }
    if (!sum(out)) {
        return false;
    }
    // Comparisons group from the left and yield 1 or 0: 3>2>1 becomes 1>1, which is 0.
    while (peek().kind == TokenKind::Sign && isComparison(peek().sign)) {
        const Sign sign = peek().sign;
        advance();
        Decimal right;
        if (!sum(right)) {
            return false;
        }
        out = Decimal(compare(out, right, sign) ? 1 : 0);
    }
    return true;
}

bool Evaluator::sum(Decimal& out)
{
    if (!product(out)) {
        return false;
    }
    // A loop, not recursion, makes equal signs group from the left: 10-4-3 is 6-3 = 3.
    while (peekSign(Sign::Plus) || peekSign(Sign::Minus)) {
        const bool add = peekSign(Sign::Plus);
        advance();
        Decimal right;
        if (!product(right)) {
            return false;
        }
        out = add ? out + right : out - right;
    }
    return true;
}

bool Evaluator::product(Decimal& out)
{
    if (!power(out)) {
        return false;
    }
    while (peekSign(Sign::Times) || peekSign(Sign::Divide)) {
        const bool multiply = peekSign(Sign::Times);
        advance();
        Decimal right;
        if (!power(right)) {
            return false;
        }
        // Tested before dividing, so that this case gets its own failure kind instead of the
        // general one for a non-finite result.
        if (!multiply && right.isZero()) {
            return fail(FailureKind::DivisionByZero);
        }
        out = multiply ? out * right : out / right;
    }
    return true;
}

// The base is read with its sign, so -2^2 is 4. The exponent is another power, which groups from
// the right: 2^3^2 is 2^9 = 512.
bool Evaluator::power(Decimal& out)
{
    if (!signedOperand(out)) {
        return false;
    }
    if (!peekSign(Sign::Caret)) {
        return true;
    }
    advance();
    // A chain of carets recurses without passing through comparison, so it needs its own count.
    const Nesting nesting(depth_);
    if (nesting.tooDeep()) {
        return fail(FailureKind::NotComputable);
    }
    Decimal exponent;
    if (!power(exponent)) {
        return false;
    }
    // Qualified because the member of the same name would hide the free function.
    out = velor::power(out, exponent);
    return true;
}

bool Evaluator::signedOperand(Decimal& out)
{
    if (peekSign(Sign::Minus) || peekSign(Sign::Plus)) {
        const bool negate = peekSign(Sign::Minus);
        advance();
        // A run of signs such as "---1" takes one call per sign.
        const Nesting nesting(depth_);
        if (nesting.tooDeep()) {
            return fail(FailureKind::NotComputable);
        }
        if (!signedOperand(out)) {
            return false;
        }
        if (negate) {
            out = -out;
        }
        return true;
    }
    if (!primary(out)) {
        return false;
    }
    // Percent signs bind tighter than a leading sign and may repeat: 50%% is 50 * 0.01 * 0.01 =
    // 0.005.
    if (peekSign(Sign::Percent)) {
        static const Decimal hundredth = Decimal::fromDigits(false, "1", -2);
        do {
            advance();
            out *= hundredth;
        } while (peekSign(Sign::Percent));
    }
    return true;
}

bool Evaluator::primary(Decimal& out)
{
    const Token& token = peek();
    switch (token.kind) {
    case TokenKind::Number:
        out = token.value;
        advance();
        return true;
    case TokenKind::Reference:
        return reference(out);
    case TokenKind::Name: {
        const std::string_view name = token.text;
        const std::optional<Function> function = lookupFunction(name);
        // Looking one token further fills another slot of the ring, so the name token stays
        // intact.
        const bool opens = isSign(peek(1), Sign::Open);
        // Pi may stand without brackets; followed by "(" it goes through the ordinary call and its
        // argument count check.
        if (function == Function::Pi && !opens) {
            advance();
            out = pi();
            return true;
        }
        // Tested before the bracket, so an unknown name is reported as such even when no "("
        // follows.
        if (!function) {
            return fail(FailureKind::UnknownFunction, name);
        }
        if (!opens) {
            return fail(FailureKind::MissingSign, "(");
        }
        // One step for the name and one for "(", as call expects to start at the first argument.
        advance();
        advance();
        return call(*function, out);
    }
    case TokenKind::Sign:
        if (token.sign == Sign::Open) {
            advance();
            if (!comparison(out)) {
                return false;
            }
            if (!peekSign(Sign::Close)) {
                return fail(FailureKind::MissingSign, ")");
            }
            advance();
            return true;
        }
        return fail(FailureKind::UnreadableSign, token.text);
    case TokenKind::End:
        break;
    }
    return fail(FailureKind::MissingOperand);
}

bool Evaluator::reference(Decimal& out)
{
    if (context_ == nullptr) {
        return fail(FailureKind::HasReference);
    }
    // The slice is taken before advancing, because the token's slot may be reused.
    const std::string_view text = peek().text;
    advance();
    Result<std::optional<Decimal>> value = context_->cellValue(text);
    if (!value) {
        return failWith(std::move(value).takeError());
    }
    out = value->value_or(Decimal());
    return true;
}

// Starts after "(" and consumes the ")". An empty pair of brackets skips the loop and still
// reaches the count check. After a semicolon an argument must follow, so a ")" there fails as an
// unreadable sign.
bool Evaluator::call(Function function, Decimal& out)
{
    Arguments arguments;
    if (!peekSign(Sign::Close)) {
        for (;;) {
            if (!argument(arguments)) {
                return false;
            }
            if (peekSign(Sign::Semicolon)) {
                advance();
                continue;
            }
            if (peekSign(Sign::Close)) {
                break;
            }
            return fail(FailureKind::MissingSign, ")");
        }
    }
    advance();
    const std::span<const Decimal> values = arguments.values();
    const Arity arity = functionArity(function);
    // Counted after ranges are flattened: a range of three values and one number make four
    // arguments.
    if (values.size() < arity.min || values.size() > arity.max) {
        return fail(FailureKind::WrongArgumentCount);
    }
    // The general kind stands unless applyFunction puts a more exact one in its place.
    FailureKind kind = FailureKind::NotComputable;
    if (!applyFunction(function, values, out, kind)) {
        return fail(kind);
    }
    return true;
}

bool Evaluator::argument(Arguments& arguments)
{
    // A range needs all three tokens in a row; a lone reference falls through and is computed as
    // part of an expression.
    const bool range = peek().kind == TokenKind::Reference && isSign(peek(1), Sign::Colon) &&
                       peek(2).kind == TokenKind::Reference;
    if (!range) {
        Decimal value;
        if (!comparison(value)) {
            return false;
        }
        arguments.push(value);
        return true;
    }
    if (context_ == nullptr) {
        return fail(FailureKind::HasReference);
    }
    // Both ends are read before the three steps below consume the first reference, the colon and
    // the last reference.
    const std::string_view first = peek().text;
    const std::string_view last = peek(2).text;
    advance();
    advance();
    advance();
    Result<std::vector<Decimal>> values = context_->rangeValues(first, last);
    if (!values) {
        return failWith(std::move(values).takeError());
    }
    for (const Decimal& value : *values) {
        arguments.push(value);
    }
    return true;
}

}  // namespace

Result<Decimal> evaluateStrict(std::string_view text, const CellContext* context)
{
    Evaluator evaluator(text, context, nullptr);
    Decimal value;
    if (evaluator.run(value)) {
        return value;
    }
    // The message is built here, while the formula text behind the detail slice is still alive.
    return toEvalError(evaluator.takeFailure());
}

std::optional<Decimal> evaluateQuietly(std::string_view text, const CellContext* context,
                                       const DimensionValues* dimensions)
{
    Evaluator evaluator(text, context, dimensions);
    Decimal value;
    if (evaluator.run(value)) {
        return value;
    }
    // The failure is dropped with the evaluator, so no message text is put together.
    return std::nullopt;
}

}  // namespace velor

#include "core/formula/spreadsheet_formula.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/formula/functions.h"
#include "core/formula/scanner.h"

namespace velor {
namespace {

constexpr int kMaxDepth = 200;

// What a spreadsheet makes of a sub-formula. A comparison gives a logical value there, not 1 or
// 0: arithmetic and the functions turn it into a number, but comparing it with something, or
// leaving it as a cell's value, does not.
enum class Kind : unsigned char { Number, Logical };

// A sub-formula as written: its kind and what is known of its exact value.
struct Operand {
    Kind kind = Kind::Number;
    std::optional<int> decimals;   // the most decimals its exact value can have
    bool held = false;             // a literal or a cell's own value, not computed
    std::optional<Decimal> exact;  // its value now, when known
};

struct Argument {
    std::size_t begin;  // its tokens
    std::size_t end;
    std::size_t textBegin;  // its text in the output
    std::size_t textEnd;
    Operand value;
};

constexpr int kMostDecimals = 15;

std::optional<int> bounded(std::optional<int> decimals)
{
    if (decimals && *decimals > kMostDecimals) {
        return std::nullopt;
    }
    return decimals;
}

std::optional<int> sumOf(std::optional<int> a, std::optional<int> b)
{
    return a && b ? bounded(*a + *b) : std::nullopt;
}

std::optional<int> maxOf(std::optional<int> a, std::optional<int> b)
{
    return a && b ? std::optional(std::max(*a, *b)) : std::nullopt;
}

// The decimals of a / b for a literal b = c x 10^e: a finite quotient needs c = 2^x 5^y, and then
// 1/c has max(x, y) decimals.
std::optional<int> quotientDecimals(std::optional<int> a, const Decimal& divisor)
{
    if (!a || divisor.isZero() || !divisor.isFinite()) {
        return std::nullopt;
    }
    const std::optional<std::int64_t> coefficient =
        Decimal::fromDigits(false, divisor.coefficientDigits(), 0).toInt64();
    if (!coefficient) {
        return std::nullopt;
    }
    std::int64_t rest = *coefficient;
    int twos = 0;
    int fives = 0;
    for (; rest % 2 == 0; rest /= 2) {
        ++twos;
    }
    for (; rest % 5 == 0; rest /= 5) {
        ++fives;
    }
    if (rest != 1) {
        return std::nullopt;
    }
    return bounded(std::max(0, *a + static_cast<int>(divisor.exponent()) + std::max(twos, fives)));
}

bool takesRanges(Function function)
{
    return function == Function::Sum || function == Function::Average ||
           function == Function::Min || function == Function::Max;
}

// The tokens written out in order, checked against the grammar on the way, and refused wherever the
// spreadsheet reads the same text differently:
// - a^b^c: the spreadsheet raises from the left, this language from the right;
// - a comparison of a comparison (1<2<3): the spreadsheet compares its logical value as greater
//   than every number;
// - a logical value as the formula's own result, which the spreadsheet shows as TRUE or FALSE;
// - rounding digits that are not a literal whole number: the spreadsheet truncates them, this
//   language rounds them;
// - CEILING and FLOOR with a significance that is not a literal positive number: the spreadsheet
//   fails on 0 and on a negative significance with a positive value, this language gives 0 or a
//   multiple;
// - a range anywhere but as an argument of SUM, AVERAGE, MIN or MAX, where it is one argument to
// the
//   spreadsheet but its flattened values here.
// IF with two arguments gets ",0" (the spreadsheet would give FALSE), and SUM() becomes SUM(0),
// which the spreadsheet does not accept empty.
class Translator {
public:
    Translator(const std::vector<Token>& tokens, const ReferenceWriter& writer)
        : tokens_(tokens), writer_(writer)
    {
    }

    std::optional<SpreadsheetFormula> run()
    {
        Operand value;
        if (!comparison(value) || peek().kind != TokenKind::End || value.kind == Kind::Logical) {
            return std::nullopt;
        }
        return SpreadsheetFormula{std::move(out_), value.decimals};
    }

private:
    const Token& peek(std::size_t ahead = 0) const
    {
        static const Token end;
        return pos_ + ahead < tokens_.size() ? tokens_[pos_ + ahead] : end;
    }

    bool peekSign(Sign sign) const { return isSign(peek(), sign); }

    void writeSign()
    {
        out_ += signText(peek().sign);
        ++pos_;
    }

    bool comparison(Operand& value);
    bool sum(Operand& value);
    bool product(Operand& value);
    bool power(Operand& value, bool& raised);
    bool signedOperand(Operand& value);
    bool primary(Operand& value);
    bool call(Function function, Operand& value);
    bool argument(Function function, std::vector<Argument>& arguments);
    bool isWholeLiteral(const Argument& argument) const;
    std::int64_t wholeValue(const Argument& argument) const;
    bool isPositiveLiteral(const Argument& argument) const;
    const Decimal* literal(std::size_t begin, std::size_t end) const;
    void roundFirst(const Argument& argument, std::int64_t places);

    const std::vector<Token>& tokens_;
    const ReferenceWriter& writer_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    std::string out_;
};

bool Translator::comparison(Operand& value)
{
    if (++depth_ > kMaxDepth) {
        return false;
    }
    if (!sum(value)) {
        return false;
    }
    while (peek().kind == TokenKind::Sign && isComparison(peek().sign)) {
        if (value.kind == Kind::Logical) {
            return false;
        }
        writeSign();
        Operand right;
        if (!sum(right) || right.kind == Kind::Logical) {
            return false;
        }
        value = Operand{Kind::Logical, 0, true, std::nullopt};
    }
    --depth_;
    return true;
}

bool Translator::sum(Operand& value)
{
    if (!product(value)) {
        return false;
    }
    while (peekSign(Sign::Plus) || peekSign(Sign::Minus)) {
        const bool minus = peekSign(Sign::Minus);
        writeSign();
        Operand right;
        if (!product(right)) {
            return false;
        }
        std::optional<Decimal> exact;
        if (value.exact && right.exact) {
            exact = minus ? *value.exact - *right.exact : *value.exact + *right.exact;
        }
        value = Operand{Kind::Number, maxOf(value.decimals, right.decimals), false, exact};
    }
    return true;
}

bool Translator::product(Operand& value)
{
    bool raised = false;
    if (!power(value, raised)) {
        return false;
    }
    while (peekSign(Sign::Times) || peekSign(Sign::Divide)) {
        const bool divide = peekSign(Sign::Divide);
        writeSign();
        const std::size_t begin = pos_;
        Operand right;
        if (!power(right, raised)) {
            return false;
        }
        std::optional<int> decimals;
        std::optional<Decimal> exact;
        if (!divide) {
            decimals = sumOf(value.decimals, right.decimals);
            if (value.exact && right.exact) {
                exact = *value.exact * *right.exact;
            }
        } else if (const Decimal* divisor = literal(begin, pos_)) {
            decimals = quotientDecimals(value.decimals, *divisor);
        }
        if (divide && value.exact && right.exact && !right.exact->isZero()) {
            exact = *value.exact / *right.exact;
        }
        value = Operand{Kind::Number, decimals, false, exact};
    }
    return true;
}

bool Translator::power(Operand& value, bool& raised)
{
    raised = false;
    if (!signedOperand(value)) {
        return false;
    }
    if (!peekSign(Sign::Caret)) {
        return true;
    }
    writeSign();
    if (++depth_ > kMaxDepth) {
        return false;
    }
    const std::size_t begin = pos_;
    bool chained = false;
    Operand exponent;
    if (!power(exponent, chained) || chained) {
        return false;
    }
    --depth_;
    raised = true;
    std::optional<int> decimals;
    const Decimal* whole = literal(begin, pos_);
    if (const auto times = whole != nullptr ? whole->toInt64() : std::nullopt;
        times && *times >= 0 && *times <= kMostDecimals && value.decimals) {
        decimals = bounded(*value.decimals * static_cast<int>(*times));
    }
    value = Operand{Kind::Number, decimals, false, std::nullopt};
    return true;
}

bool Translator::signedOperand(Operand& value)
{
    if (peekSign(Sign::Minus) || peekSign(Sign::Plus)) {
        const bool negate = peekSign(Sign::Minus);
        writeSign();
        if (++depth_ > kMaxDepth || !signedOperand(value)) {
            return false;
        }
        --depth_;
        if (negate) {
            value.kind = Kind::Number;
            if (value.exact) {
                value.exact = -*value.exact;
            }
        }
        return true;
    }
    if (!primary(value)) {
        return false;
    }
    while (peekSign(Sign::Percent)) {
        writeSign();
        const std::optional<Decimal> exact =
            value.exact ? std::optional(*value.exact / Decimal(100)) : std::nullopt;
        value = Operand{Kind::Number, sumOf(value.decimals, 2), false, exact};
    }
    return true;
}

bool Translator::primary(Operand& value)
{
    const Token& token = peek();
    value = Operand{};
    switch (token.kind) {
    case TokenKind::Number:
        out_ += token.value.toPlainString();
        value.decimals = spreadsheetDecimals(token.value);
        value.held = true;
        value.exact = token.value;
        ++pos_;
        return true;
    case TokenKind::Reference: {
        const std::optional<std::string> written = writer_.cell(token.text);
        if (!written) {
            return false;
        }
        out_ += *written;
        if (const std::optional<ReferenceDigits> digits = writer_.digits(token.text)) {
            value.decimals = bounded(digits->decimals);
            value.held = digits->held;
            value.exact = digits->value;
        }
        ++pos_;
        return true;
    }
    case TokenKind::Name: {
        const std::optional<Function> function = lookupFunction(token.text);
        const bool opens = isSign(peek(1), Sign::Open);
        if (function == Function::Pi && !opens) {
            out_ += "PI()";
            ++pos_;
            return true;
        }
        if (!function || !opens) {
            return false;
        }
        pos_ += 2;
        return call(*function, value);
    }
    case TokenKind::Sign:
        if (token.sign != Sign::Open) {
            return false;
        }
        writeSign();
        if (!comparison(value) || !peekSign(Sign::Close)) {
            return false;
        }
        writeSign();
        return true;
    case TokenKind::End:
        break;
    }
    return false;
}

bool Translator::call(Function function, Operand& value)
{
    out_ += functionName(function);
    out_ += '(';
    std::vector<Argument> arguments;
    if (!peekSign(Sign::Close)) {
        for (;;) {
            if (!argument(function, arguments)) {
                return false;
            }
            if (peekSign(Sign::Semicolon)) {
                out_ += ',';
                ++pos_;
                continue;
            }
            if (peekSign(Sign::Close)) {
                break;
            }
            return false;
        }
    }
    ++pos_;
    const Arity arity = functionArity(function);
    if (arguments.size() < arity.min || arguments.size() > arity.max) {
        return false;
    }
    value = Operand{};
    const auto widest = [&arguments](std::size_t from, std::size_t to) {
        std::optional<int> decimals = 0;
        for (std::size_t k = from; k < to && k < arguments.size(); ++k) {
            decimals = maxOf(decimals, arguments[k].value.decimals);
        }
        return decimals;
    };
    switch (function) {
    case Function::Round:
    case Function::RoundUp:
    case Function::RoundDown:
    case Function::Trunc: {
        if (arguments.size() == 2 && !isWholeLiteral(arguments[1])) {
            return false;
        }
        const std::int64_t places = arguments.size() == 2 ? wholeValue(arguments[1]) : 0;
        roundFirst(arguments[0], places);
        if (arguments.size() == 1 && function != Function::Trunc) {
            out_ += ",0";
        }
        value.decimals = static_cast<int>(std::clamp<std::int64_t>(places, 0, kMostDecimals));
        value.held = true;
        if (arguments[0].value.exact) {
            const Rounding mode = function == Function::Round     ? Rounding::HalfUp
                                  : function == Function::RoundUp ? Rounding::Up
                                                                  : Rounding::Down;
            value.exact = arguments[0].value.exact->roundPlaces(places, mode);
        }
        break;
    }
    case Function::Int:
        roundFirst(arguments[0], 0);
        value.decimals = 0;
        value.held = true;
        if (arguments[0].value.exact) {
            value.exact = arguments[0].value.exact->roundPlaces(0, Rounding::Floor);
        }
        break;
    case Function::Ceiling:
    case Function::Floor:
        if (arguments.size() == 2 && !isPositiveLiteral(arguments[1])) {
            return false;
        }
        value.decimals = arguments.size() == 2 ? arguments[1].value.decimals : 0;
        if (value.decimals) {
            roundFirst(arguments[0], *value.decimals);
        }
        if (arguments.size() == 1) {
            out_ += ",1";
        }
        break;
    case Function::If:
        if (arguments.size() == 2) {
            out_ += ",0";
        }
        if (arguments[1].value.kind == Kind::Logical ||
            (arguments.size() == 3 && arguments[2].value.kind == Kind::Logical)) {
            value.kind = Kind::Logical;
        }
        value.decimals = widest(1, 3);
        break;
    case Function::Sum:
        if (arguments.empty()) {
            out_ += '0';
        }
        value.decimals = widest(0, arguments.size());
        break;
    case Function::Min:
    case Function::Max:
    case Function::Mod:
        value.decimals = widest(0, arguments.size());
        break;
    case Function::Abs:
        value = arguments[0].value;
        value.kind = Kind::Number;
        break;
    case Function::Sign:
        value.decimals = 0;
        value.held = true;
        break;
    default:
        break;
    }
    out_ += ')';
    return true;
}

// Rounds the computed value of a rounding's first argument to the decimals it can have, so that
// the rounding meets the exact value and not its binary neighbour just below a half.
void Translator::roundFirst(const Argument& argument, std::int64_t places)
{
    const Operand& value = argument.value;
    if (value.held || !value.decimals) {
        return;
    }
    int decimals = *value.decimals;
    if (value.exact && !value.exact->isZero()) {
        // A binary number carries 15 significant digits; decimals past them round nothing.
        const std::int64_t whole =
            static_cast<std::int64_t>(value.exact->coefficientDigits().size()) +
            value.exact->exponent();
        const std::int64_t room = kMostDecimals - std::max<std::int64_t>(whole, 0);
        const std::optional<int> now = spreadsheetDecimals(*value.exact);
        if (!now || *now > room) {
            return;  // more digits than a spreadsheet number holds: nothing exact to meet
        }
        decimals = static_cast<int>(std::min<std::int64_t>(decimals, room));
    }
    if (decimals <= places) {
        return;
    }
    out_.insert(argument.textEnd, "," + std::to_string(decimals) + ")");
    out_.insert(argument.textBegin, "ROUND(");
}

bool Translator::argument(Function function, std::vector<Argument>& arguments)
{
    const std::size_t begin = pos_;
    const std::size_t textBegin = out_.size();
    const bool range = peek().kind == TokenKind::Reference && isSign(peek(1), Sign::Colon) &&
                       peek(2).kind == TokenKind::Reference;
    if (range) {
        if (!takesRanges(function)) {
            return false;
        }
        const std::optional<std::string> written = writer_.range(peek().text, peek(2).text);
        if (!written) {
            return false;
        }
        out_ += *written;
        Operand value;
        value.decimals = bounded(writer_.rangeDecimals(peek().text, peek(2).text));
        pos_ += 3;
        arguments.push_back(Argument{begin, pos_, textBegin, out_.size(), value});
        return true;
    }
    Operand value;
    if (!comparison(value)) {
        return false;
    }
    arguments.push_back(Argument{begin, pos_, textBegin, out_.size(), value});
    return true;
}

// The number that the tokens [begin, end) are, when they are one literal.
const Decimal* Translator::literal(std::size_t begin, std::size_t end) const
{
    if (end - begin != 1 || tokens_[begin].kind != TokenKind::Number) {
        return nullptr;
    }
    return &tokens_[begin].value;
}

bool Translator::isWholeLiteral(const Argument& argument) const
{
    std::size_t at = argument.begin;
    if (argument.end - at == 2 && isSign(tokens_[at], Sign::Minus)) {
        ++at;
    }
    return argument.end - at == 1 && tokens_[at].kind == TokenKind::Number &&
           tokens_[at].value.isInteger();
}

// The value of a whole literal, optionally negated.
std::int64_t Translator::wholeValue(const Argument& argument) const
{
    const bool negative = argument.end - argument.begin == 2;
    // Beyond 64 bits the digits reach past any value's decimals either way.
    const std::int64_t magnitude = tokens_[argument.end - 1].value.toInt64().value_or(
        std::numeric_limits<std::int32_t>::max());
    return negative ? -magnitude : magnitude;
}

bool Translator::isPositiveLiteral(const Argument& argument) const
{
    const Token& token = tokens_[argument.begin];
    return argument.end - argument.begin == 1 && token.kind == TokenKind::Number &&
           !token.value.isZero();
}

}  // namespace

std::optional<int> spreadsheetDecimals(const Decimal& value)
{
    if (!value.isFinite() || value.coefficientDigits().size() > 15) {
        return std::nullopt;
    }
    return static_cast<int>(std::max<std::int64_t>(0, -value.exponent()));
}

std::optional<SpreadsheetFormula> translateToSpreadsheet(std::string_view text,
                                                         const ReferenceWriter& writer)
{
    const Result<std::vector<Token>> tokens = tokenize(text);
    if (!tokens) {
        return std::nullopt;
    }
    return Translator(*tokens, writer).run();
}

std::optional<std::string> toSpreadsheetFormula(std::string_view text,
                                                const ReferenceWriter& writer)
{
    std::optional<SpreadsheetFormula> formula = translateToSpreadsheet(text, writer);
    if (!formula) {
        return std::nullopt;
    }
    return std::move(formula->text);
}

}  // namespace velor

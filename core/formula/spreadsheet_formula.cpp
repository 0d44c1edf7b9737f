#include "core/formula/spreadsheet_formula.h"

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

struct Argument {
    std::size_t begin;  // its tokens
    std::size_t end;
    Kind kind;
};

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

    std::optional<std::string> run()
    {
        Kind kind = Kind::Number;
        if (!comparison(kind) || peek().kind != TokenKind::End || kind == Kind::Logical) {
            return std::nullopt;
        }
        return std::move(out_);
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

    bool comparison(Kind& kind);
    bool sum(Kind& kind);
    bool product(Kind& kind);
    bool power(Kind& kind, bool& raised);
    bool signedOperand(Kind& kind);
    bool primary(Kind& kind);
    bool call(Function function, Kind& kind);
    bool argument(Function function, std::vector<Argument>& arguments);
    bool isWholeLiteral(const Argument& argument) const;
    bool isPositiveLiteral(const Argument& argument) const;

    const std::vector<Token>& tokens_;
    const ReferenceWriter& writer_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    std::string out_;
};

bool Translator::comparison(Kind& kind)
{
    if (++depth_ > kMaxDepth) {
        return false;
    }
    if (!sum(kind)) {
        return false;
    }
    while (peek().kind == TokenKind::Sign && isComparison(peek().sign)) {
        if (kind == Kind::Logical) {
            return false;
        }
        writeSign();
        Kind right = Kind::Number;
        if (!sum(right) || right == Kind::Logical) {
            return false;
        }
        kind = Kind::Logical;
    }
    --depth_;
    return true;
}

bool Translator::sum(Kind& kind)
{
    if (!product(kind)) {
        return false;
    }
    while (peekSign(Sign::Plus) || peekSign(Sign::Minus)) {
        writeSign();
        if (!product(kind)) {
            return false;
        }
        kind = Kind::Number;
    }
    return true;
}

bool Translator::product(Kind& kind)
{
    bool raised = false;
    if (!power(kind, raised)) {
        return false;
    }
    while (peekSign(Sign::Times) || peekSign(Sign::Divide)) {
        writeSign();
        if (!power(kind, raised)) {
            return false;
        }
        kind = Kind::Number;
    }
    return true;
}

bool Translator::power(Kind& kind, bool& raised)
{
    raised = false;
    if (!signedOperand(kind)) {
        return false;
    }
    if (!peekSign(Sign::Caret)) {
        return true;
    }
    writeSign();
    if (++depth_ > kMaxDepth) {
        return false;
    }
    bool chained = false;
    if (!power(kind, chained) || chained) {
        return false;
    }
    --depth_;
    raised = true;
    kind = Kind::Number;
    return true;
}

bool Translator::signedOperand(Kind& kind)
{
    if (peekSign(Sign::Minus) || peekSign(Sign::Plus)) {
        const bool negate = peekSign(Sign::Minus);
        writeSign();
        if (++depth_ > kMaxDepth || !signedOperand(kind)) {
            return false;
        }
        --depth_;
        if (negate) {
            kind = Kind::Number;
        }
        return true;
    }
    if (!primary(kind)) {
        return false;
    }
    while (peekSign(Sign::Percent)) {
        writeSign();
        kind = Kind::Number;
    }
    return true;
}

bool Translator::primary(Kind& kind)
{
    const Token& token = peek();
    kind = Kind::Number;
    switch (token.kind) {
    case TokenKind::Number:
        out_ += token.value.toPlainString();
        ++pos_;
        return true;
    case TokenKind::Reference: {
        const std::optional<std::string> written = writer_.cell(token.text);
        if (!written) {
            return false;
        }
        out_ += *written;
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
        return call(*function, kind);
    }
    case TokenKind::Sign:
        if (token.sign != Sign::Open) {
            return false;
        }
        writeSign();
        if (!comparison(kind) || !peekSign(Sign::Close)) {
            return false;
        }
        writeSign();
        return true;
    case TokenKind::End:
        break;
    }
    return false;
}

bool Translator::call(Function function, Kind& kind)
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
    kind = Kind::Number;
    switch (function) {
    case Function::Round:
    case Function::RoundUp:
    case Function::RoundDown:
    case Function::Trunc:
        if (arguments.size() == 2 && !isWholeLiteral(arguments[1])) {
            return false;
        }
        if (arguments.size() == 1 && function != Function::Trunc) {
            out_ += ",0";
        }
        break;
    case Function::Ceiling:
    case Function::Floor:
        if (arguments.size() == 2 && !isPositiveLiteral(arguments[1])) {
            return false;
        }
        if (arguments.size() == 1) {
            out_ += ",1";
        }
        break;
    case Function::If:
        if (arguments.size() == 2) {
            out_ += ",0";
        }
        if (arguments[1].kind == Kind::Logical ||
            (arguments.size() == 3 && arguments[2].kind == Kind::Logical)) {
            kind = Kind::Logical;
        }
        break;
    case Function::Sum:
        if (arguments.empty()) {
            out_ += '0';
        }
        break;
    default:
        break;
    }
    out_ += ')';
    return true;
}

bool Translator::argument(Function function, std::vector<Argument>& arguments)
{
    const std::size_t begin = pos_;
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
        pos_ += 3;
        arguments.push_back(Argument{begin, pos_, Kind::Number});
        return true;
    }
    Kind kind = Kind::Number;
    if (!comparison(kind)) {
        return false;
    }
    arguments.push_back(Argument{begin, pos_, kind});
    return true;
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

bool Translator::isPositiveLiteral(const Argument& argument) const
{
    const Token& token = tokens_[argument.begin];
    return argument.end - argument.begin == 1 && token.kind == TokenKind::Number &&
           !token.value.isZero();
}

}  // namespace

std::optional<std::string> toSpreadsheetFormula(std::string_view text,
                                                const ReferenceWriter& writer)
{
    const Result<std::vector<Token>> tokens = tokenize(text);
    if (!tokens) {
        return std::nullopt;
    }
    return Translator(*tokens, writer).run();
}

}  // namespace velor

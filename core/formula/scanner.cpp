/*
 * Splits formula text into tokens that are views into that text, with numbers also carrying their
 * decimal value. next() skips blanks and chooses a reader by the current character; the readers
 * advance pos_ and update afterOperand_, which later decides whether an "x" multiplies. A failure
 * is stored in the scanner and moves it to the end of the text, so a caller reads until End and
 * then asks failed(), as tokenize does. The text and the dimension values must outlive the
 * scanner.
 */
#include "core/formula/scanner.h"

#include <string>

#include "core/formula/blank_text.h"

namespace velor {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isWordCharacter(char c)
{
    return isLetter(c) || isDigit(c) || c == '_';
}
bool isDimensionLetter(char c)
{
    return c == 'D' || c == 'd' || c == 'R' || c == 'r' || c == 'C' || c == 'c';
}

std::size_t digitsFrom(std::string_view text, std::size_t pos)
{
    std::size_t end = pos;
    while (end < text.size() && isDigit(text[end])) {
        ++end;
    }
    return end - pos;
}

// Length of a thousands-grouped number at `pos` ("1.234", "12.000,5"), or 0.
std::size_t groupedNumberLength(std::string_view text, std::size_t pos)
{
    // A group cannot start with 0, so "0.123" is not read as a thousands number; number() then
    // stops at its dot with CommaDecimal.
    if (text[pos] < '1' || text[pos] > '9') {
        return 0;
    }
    std::size_t end = pos + 1;
    while (end < text.size() && end < pos + 3 && isDigit(text[end])) {
        ++end;
    }
    bool grouped = false;
    // Each round takes the dot and exactly three digits, although more may follow. In "1.2345" it
    // stops before the 5, and the last check below then rejects the whole match.
    while (end < text.size() && text[end] == '.' && digitsFrom(text, end + 1) >= 3) {
        end += 4;
        grouped = true;
    }
    if (!grouped) {
        return 0;
    }
    // The comma belongs to the number only when a digit follows it.
    if (end + 1 < text.size() && text[end] == ',' && isDigit(text[end + 1])) {
        end += 1 + digitsFrom(text, end + 1);
    }
    // A leftover dot or digit means the grouping was irregular, as in "1.234.5", so no part of it
    // is accepted as grouped.
    if (end < text.size() && (text[end] == '.' || isDigit(text[end]))) {
        return 0;
    }
    return end - pos;
}

// The value of a matched number text: separators dropped, the comma read as the decimal point.
Decimal numberFromText(std::string_view matched)
{
    char buffer[96];
    // Takes over for texts longer than the stack buffer. It is declared outside the branch because
    // `digits` points into it until the return.
    std::string spill;
    char* digits = buffer;
    if (matched.size() > sizeof buffer) {
        spill.resize(matched.size());
        digits = spill.data();
    }
    std::size_t count = 0;
    std::size_t fraction = 0;
    bool inFraction = false;
    for (char c : matched) {
        if (c == ',') {
            inFraction = true;
        } else if (c != '.') {
            digits[count++] = c;
            // Counts the digits after the comma to get the exponent: "1.234,5" collects "12345"
            // with one fraction digit, so the exponent is -1 and the value 1234.5.
            fraction += inFraction ? 1 : 0;
        }
    }
    return Decimal::fromDigits(false, std::string_view(digits, count),
                               -static_cast<std::int64_t>(fraction));
}

}  // namespace

Token Scanner::fail(FailureKind kind, std::string_view detail)
{
    failed_ = true;
    failureKind_ = kind;
    failureDetail_ = detail;
    // From the end of the text, later calls of next() return End, so scanning cannot resume after
    // an error.
    pos_ = text_.size();
    return Token{};
}

// Must be called while pos_ is still at the sign, as the token's text is cut from there. Of the
// signs, only ")" ends an operand, which lets a following "x" multiply.
Token Scanner::sign(Sign which, std::size_t length)
{
    Token token{TokenKind::Sign, which, text_.substr(pos_, length), {}};
    pos_ += length;
    afterOperand_ = which == Sign::Close;
    return token;
}

Token Scanner::number()
{
    std::size_t length = groupedNumberLength(text_, pos_);
    if (length == 0) {
        length = digitsFrom(text_, pos_);
        // For ",5" there are no digits before the comma, so the length goes from 0 to 2 here.
        if (pos_ + length + 1 < text_.size() && text_[pos_ + length] == ',' &&
            isDigit(text_[pos_ + length + 1])) {
            length += 1 + digitsFrom(text_, pos_ + length + 1);
        }
        // A dot left after ungrouped digits, as in "1.5", is reported as an error instead of
        // ending the number at 1.
        if (pos_ + length < text_.size() && text_[pos_ + length] == '.') {
            return fail(FailureKind::CommaDecimal);
        }
    }
    Token token{TokenKind::Number, Sign::None, text_.substr(pos_, length),
                numberFromText(text_.substr(pos_, length))};
    pos_ += length;
    afterOperand_ = true;
    return token;
}

bool Scanner::standaloneLetterAt(std::size_t pos) const
{
    const bool before = pos > 0 && isWordCharacter(text_[pos - 1]);
    const bool after = pos + 1 < text_.size() && isWordCharacter(text_[pos + 1]);
    return !before && !after;
}

// Expects pos_ at a letter that isDimensionLetter accepted, since everything other than D and R is
// taken as C.
Token Scanner::dimension(char letter)
{
    const Decimal& value = (letter == 'D' || letter == 'd')   ? dimensions_->dai
                           : (letter == 'R' || letter == 'r') ? dimensions_->rong
                                                              : dimensions_->cao;
    const std::string_view text = text_.substr(pos_, 1);
    ++pos_;
    Token token{TokenKind::Number, Sign::None, text, value};
    // A negative value needs two tokens for one letter. With D at -2 this call returns the minus
    // sign and holds back the number 2, which the following call to next() delivers.
    if (value.isNegative()) {
        token.value = -value;
        pending_ = token;
        hasPending_ = true;
        afterOperand_ = false;
        return Token{TokenKind::Sign, Sign::Minus, text, {}};
    }
    afterOperand_ = true;
    return token;
}

Token Scanner::next()
{
    // The held-back number comes before any reading, because pos_ is already past its letter.
    if (hasPending_) {
        hasPending_ = false;
        afterOperand_ = true;
        return pending_;
    }
    while (std::size_t blank = blankLengthAt(text_, pos_)) {
        pos_ += blank;
    }
    if (pos_ >= text_.size()) {
        return Token{};
    }
    const char c = text_[pos_];
    // At the last character the lookahead is a NUL, which is neither digit, letter nor part of a
    // two-character sign, so the tests below need no bounds checks.
    const char following = pos_ + 1 < text_.size() ? text_[pos_ + 1] : '\0';
    if (isDigit(c) || (c == ',' && isDigit(following))) {
        return number();
    }
    if (c == '.') {
        return fail(FailureKind::CommaDecimal);
    }
    if (c == '{') {
        const std::size_t close = text_.find('}', pos_ + 1);
        if (close == std::string_view::npos) {
            return fail(FailureKind::MissingBrace);
        }
        Token token{TokenKind::Reference, Sign::None, text_.substr(pos_ + 1, close - pos_ - 1), {}};
        pos_ = close + 1;
        afterOperand_ = false;
        return token;
    }
    // Tested before names, or the "x" of "2x3" would start the name "x3". At the start or after
    // another sign it is still read as a name, as it is when a letter follows.
    if ((c == 'x' || c == 'X') && afterOperand_ && !isLetter(following)) {
        return sign(Sign::Times, 1);
    }
    // The multiplication sign takes two bytes in UTF-8, hence the length of 2.
    if (c == '\xC3' && following == '\x97' && afterOperand_) {
        return sign(Sign::Times, 2);  // "×"
    }
    // Has to come before the name branch, which would otherwise take the letter. Without dimension
    // values D, R and C are ordinary names.
    if (dimensions_ != nullptr && isDimensionLetter(c) && standaloneLetterAt(pos_)) {
        return dimension(c);
    }
    if (isLetter(c) || c == '_') {
        std::size_t end = pos_ + 1;
        // Digits may follow the first character, so "log10" is one name.
        while (end < text_.size() && isWordCharacter(text_[end])) {
            ++end;
        }
        Token token{TokenKind::Name, Sign::None, text_.substr(pos_, end - pos_), {}};
        pos_ = end;
        afterOperand_ = false;
        return token;
    }
    switch (c) {
    // The two-character signs are tried first, and only when the characters touch: "< =" gives two
    // tokens.
    case '<':
        return following == '='   ? sign(Sign::LessEqual, 2)
               : following == '>' ? sign(Sign::NotEqual, 2)
                                  : sign(Sign::Less, 1);
    case '>':
        return following == '=' ? sign(Sign::GreaterEqual, 2) : sign(Sign::Greater, 1);
    case '+':
        return sign(Sign::Plus, 1);
    case '-':
        return sign(Sign::Minus, 1);
    case '*':
        return sign(Sign::Times, 1);
    case '/':
        return sign(Sign::Divide, 1);
    case '^':
        return sign(Sign::Caret, 1);
    case '(':
        return sign(Sign::Open, 1);
    case ')':
        return sign(Sign::Close, 1);
    case '%':
        return sign(Sign::Percent, 1);
    case ';':
        return sign(Sign::Semicolon, 1);
    case '=':
        return sign(Sign::Equal, 1);
    case ':':
        return sign(Sign::Colon, 1);
    default:
        // The detail covers all bytes of the character, so a multi-byte one is not cut in the
        // message.
        return fail(FailureKind::StrangeCharacter,
                    text_.substr(pos_, characterLengthAt(text_, pos_)));
    }
}

Result<std::vector<Token>> tokenize(std::string_view text)
{
    Scanner scanner(text);
    std::vector<Token> tokens;
    for (Token token = scanner.next(); token.kind != TokenKind::End; token = scanner.next()) {
        tokens.push_back(token);
    }
    // End also follows a failure, so the loop alone cannot tell success from error. Tokens
    // gathered before a failure are dropped.
    if (scanner.failed()) {
        return toEvalError(scanner.failure());
    }
    return tokens;
}

std::string_view signText(Sign sign)
{
    switch (sign) {
    case Sign::None:
        return "";
    case Sign::Plus:
        return "+";
    case Sign::Minus:
        return "-";
    // "x", "×" and "*" share one Sign, so each of them is shown as "*".
    case Sign::Times:
        return "*";
    case Sign::Divide:
        return "/";
    case Sign::Caret:
        return "^";
    case Sign::Open:
        return "(";
    case Sign::Close:
        return ")";
    case Sign::Percent:
        return "%";
    case Sign::Semicolon:
        return ";";
    case Sign::Less:
        return "<";
    case Sign::Greater:
        return ">";
    case Sign::Equal:
        return "=";
    case Sign::Colon:
        return ":";
    case Sign::LessEqual:
        return "<=";
    case Sign::GreaterEqual:
        return ">=";
    case Sign::NotEqual:
        return "<>";
    }
    return "";
}

}  // namespace velor

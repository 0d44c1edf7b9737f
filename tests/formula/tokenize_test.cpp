/*
 * Checks how formula text is split into tokens, both as a whole list through tokenize and one
 * token at a time through Scanner. The helper describe flattens a token list, or the error in its
 * place, into one line, so each table row compares an input with a single string. The Scanner test
 * runs its own loop because it passes dimension values, which turn single letters into numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/formula/scanner.h"

namespace velor {
namespace {

// Tokens in a compact form: numbers as canonical text, references in braces, names as written,
// signs as the language writes them.
std::string describe(std::string_view text)
{
    const Result<std::vector<Token>> tokens = tokenize(text);
    // An error replaces the whole list: "2 ! 3" gives only the message, without the 2 read before
    // it.
    if (!tokens) {
        return "! " + tokens.error().message;
    }
    std::string out;
    for (const Token& token : *tokens) {
        if (!out.empty()) {
            out += ' ';
        }
        switch (token.kind) {
        case TokenKind::Number:
            out += token.value.toString();
            break;
        case TokenKind::Reference:
            out += "{" + std::string(token.text) + "}";
            break;
        case TokenKind::Name:
            out += std::string(token.text);
            break;
        case TokenKind::Sign:
            out += std::string(signText(token.sign));
            break;
        case TokenKind::End:
            // No expected string holds "$", so the table also proves that tokenize leaves End out
            // of its list.
            out += "$";
            break;
        }
    }
    return out;
}

TEST(Tokenize, Kinds)
{
    // An x is a multiplication sign in 2x3, (1)X2 and 2x_a, but starts a name in 2xa and in "x x".
    const struct {
        const char* text;
        const char* tokens;
    } cases[] = {
        {"2x3", "2 * 3"},
        {"2xa", "2 xa"},
        {"(1)X2", "( 1 ) * 2"},
        {"x x", "x x"},
        {"2x_a", "2 * _a"},
        {"2 × 3", "2 * 3"},
        {"{a!b}:{c d}", "{a!b} : {c d}"},
        {"{}", "{}"},
        {"<=>=<><>=", "<= >= <> <> ="},
        {"<<>", "< <>"},
        {"1.234,5;,5", "1234.5 ; 0.5"},
        {"12.000.000", "12000000"},
        {"1.000,", "! ký tự lạ \",\""},
        {"Round_2(a1)", "Round_2 ( a1 )"},
        {"50%%", "50 % %"},
        {"a.b", "! số thập phân dùng dấu phẩy, dấu chấm chỉ ngăn hàng nghìn (ví dụ 2,5 hoặc "
                "1.234,5)"},
        {"{a", "! thiếu \"}\""},
        {"2 ! 3", "! ký tự lạ \"!\""},
        {"2 ₫", "! ký tự lạ \"₫\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(describe(c.text), c.tokens) << c.text;
    }
}

TEST(Scanner, DimensionLetters)
{
    // The values answer to D, r and c in this order. The negative one comes back as two tokens, a
    // minus sign and then 2, hence the space in "- 2".
    const DimensionValues values{Decimal(3), Decimal(-2), Decimal(0)};
    Scanner scanner("D*r+c+DR+_C", &values);
    std::string out;
    for (Token token = scanner.next(); token.kind != TokenKind::End; token = scanner.next()) {
        out += token.kind == TokenKind::Number ? token.value.toString()
               : token.kind == TokenKind::Name ? std::string(token.text)
                                               : std::string(signText(token.sign));
        out += ' ';
    }
    EXPECT_FALSE(scanner.failed());
    EXPECT_EQ(out, "3 * - 2 + 0 + DR + _C ");
}

}  // namespace
}  // namespace velor

/*
 * Finds where a text stops being JSON. Reader descends through the grammar by recursion, each
 * method moving at_ past what it accepts and returning false at the first refusal. Callers pass
 * that false straight up without moving at_, so the offset of the fault survives the unwinding.
 * faultPosition then turns this byte offset into a line and a character column.
 */
#include "core/document/json_fault.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace velor::json {
namespace {

// Also bounds the recursion between value() and container(), and so the stack a deeply nested text
// can use. Level 1024 is accepted; the bracket opening level 1025 is the fault.
constexpr int kDeepest = 1024;  // the parser's limit

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A recursive reader that only follows the grammar; `at` ends on the first byte it refuses.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // The offset of the fault, or the size of the text when there is none.
    std::size_t fault()
    {
        // Blanks may follow the value but nothing else: in "{} x" the fault is at offset 3, the x.
        if (value() && (blanks(), at_ == text_.size())) {
            return text_.size();
        }
        return std::min(at_, text_.size());
    }

private:
    bool more() const { return at_ < text_.size(); }
    char peek() const { return text_[at_]; }

    void blanks()
    {
        while (more() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) {
            ++at_;
        }
    }

    // Skips blanks before the value but not after it; the callers do that before they look for a
    // comma, a closing bracket or the end.
    bool value()
    {
        blanks();
        if (!more()) {
            return false;
        }
        switch (peek()) {
        case '{':
            return container('}');
        case '[':
            return container(']');
        case '"':
            return string();
        case 't':
            return word("true");
        case 'f':
            return word("false");
        case 'n':
            return word("null");
        default:
            // A byte that starts no value also lands here, and number() refuses it without moving.
            return number();
        }
    }

    bool word(std::string_view expected)
    {
        for (const char c : expected) {
            if (!more() || peek() != c) {
                return false;
            }
            ++at_;
        }
        return true;
    }

    // An object (closed by '}') or an array (closed by ']').
    bool container(char close)
    {
        // The depth goes down again only on success, which is enough because a failure ends the
        // whole reading.
        if (++depth_ > kDeepest) {
            return false;
        }
        ++at_;
        blanks();
        // The empty container is settled before the loop, because inside it a closing bracket
        // right after a comma must fail: "[1,]" is refused at offset 3.
        if (more() && peek() == close) {
            ++at_;
            --depth_;
            return true;
        }
        while (true) {
            if (close == '}') {
                blanks();
                // The quote is checked first because string() steps over one byte without looking
                // at it.
                if (!more() || peek() != '"' || !string()) {
                    return false;
                }
                blanks();
                if (!more() || peek() != ':') {
                    return false;
                }
                ++at_;
            }
            if (!value()) {
                return false;
            }
            blanks();
            if (more() && peek() == ',') {
                ++at_;
                continue;
            }
            if (more() && peek() == close) {
                ++at_;
                --depth_;
                return true;
            }
            return false;
        }
    }

    bool string()
    {
        ++at_;
        while (more()) {
            const auto byte = static_cast<unsigned char>(peek());
            if (byte == '"') {
                ++at_;
                return true;
            }
            if (byte == '\\') {
                ++at_;
                if (!more()) {
                    return false;
                }
                if (std::string_view("\"\\/bfnrt").find(peek()) != std::string_view::npos) {
                    ++at_;
                    continue;
                }
                if (peek() != 'u') {
                    return false;
                }
                ++at_;
                for (int k = 0; k < 4; ++k) {
                    if (!more() || !isHex(peek())) {
                        return false;
                    }
                    ++at_;
                }
                continue;
            }
            // Raw control characters, line breaks and tabs included, must be escaped inside a
            // string, so the fault is the character itself.
            if (byte < 0x20 || !character()) {
                return false;
            }
        }
        return false;
    }

    // One UTF-8 character: no overlong form, no surrogate, nothing above U+10FFFF.
    bool character()
    {
        const auto lead = static_cast<unsigned char>(peek());
        if (lead < 0x80) {
            ++at_;
            return true;
        }
        std::size_t length = 0;
        std::uint32_t code = 0;
        // The lead byte fixes the length and gives the top bits. C0 and C1 could only start
        // overlong forms and are left out, so two-byte characters need no overlong check later.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1FU;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0FU;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07U;
        } else {
            return false;
        }
        if (text_.size() - at_ < length) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text_[at_ + k]);
            if ((next & 0xC0U) != 0x80U) {
                return false;
            }
            code = (code << 6U) | (next & 0x3FU);
        }
        // The lead byte alone does not rule these out: E0 80 80 gives 0, which is overlong, ED A0
        // 80 gives the surrogate D800, and F4 90 80 80 gives 110000, above the limit.
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
            return false;
        }
        // Moves only once the whole character is accepted, so a broken or cut-off sequence is
        // reported at its lead byte.
        at_ += length;
        return true;
    }

    bool digits()
    {
        if (!more() || !isDigit(peek())) {
            return false;
        }
        while (more() && isDigit(peek())) {
            ++at_;
        }
        return true;
    }

    bool number()
    {
        if (more() && peek() == '-') {
            ++at_;
        }
        // A leading zero stands alone. In "012" the number ends after the 0, and the caller then
        // refuses the 1.
        if (more() && peek() == '0') {
            ++at_;
        } else if (!digits()) {
            return false;
        }
        if (more() && peek() == '.') {
            ++at_;
            if (!digits()) {
                return false;
            }
        }
        if (more() && (peek() == 'e' || peek() == 'E')) {
            ++at_;
            if (more() && (peek() == '+' || peek() == '-')) {
                ++at_;
            }
            if (!digits()) {
                return false;
            }
        }
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    int depth_ = 0;
};

}  // namespace

TextPosition faultPosition(std::string_view text)
{
    // The bytes before the fault have all been accepted, so they are valid UTF-8 and can be
    // counted by character.
    const std::size_t fault = Reader(text).fault();
    TextPosition position;
    for (std::size_t k = 0; k < fault; ++k) {
        const auto byte = static_cast<unsigned char>(text[k]);
        if (byte == '\n') {
            ++position.line;
            // A line feed alone starts a new line; a carriage return counts as one more column.
            position.column = 1;
        } else if ((byte & 0xC0U) != 0x80U) {
            ++position.column;
        }
    }
    return position;
}

}  // namespace velor::json

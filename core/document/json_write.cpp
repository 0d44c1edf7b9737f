/*
 * Turns a Value into JSON text, laid out as JSON.stringify does. write passes one output string to
 * a Writer, whose value method picks a branch by type and comes back to itself through array and
 * object for nested content, each level passing depth + 1. Everything is appended to that shared
 * string in document order. Numbers go through numberText, which can also be used by itself and,
 * unlike the Writer, has words for NaN and the infinities.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/document/json.h"

namespace velor::json {

std::string numberText(double number)
{
    if (std::isnan(number)) {
        return "NaN";
    }
    if (std::isinf(number)) {
        return number > 0 ? "Infinity" : "-Infinity";
    }
    // Negative zero also compares equal to 0, so it is written without its sign.
    if (number == 0) {
        return "0";
    }
    // The shortest round-trip digits, as "d.ddde+XX"; JavaScript then places the point itself.
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number,
                                       std::chars_format::scientific);
    const std::string_view scientific(buffer.data(),
                                      static_cast<std::size_t>(written.ptr - buffer.data()));
    const std::size_t e = scientific.find('e');
    std::string digits;
    // Keeps the digits alone, dropping the sign and the point: -1.2345e+03 leaves "12345".
    for (char c : scientific.substr(0, e)) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    // atoi needs a terminated string, which a string_view does not promise. It works here because
    // the buffer starts zero-filled and the longest double is shorter than its 32 bytes. atoi
    // accepts the leading plus sign.
    const int exponent = std::atoi(scientific.substr(e + 1).data());
    const auto k = static_cast<int>(digits.size());
    const int n = exponent + 1;  // the point goes after the n-th digit

    std::string out;
    if (number < 0) {
        out += '-';
    }
    // All digits lie before the point, so zeros fill up to it: 100 has digits "1" and n = 3,
    // giving "1" and two zeros.
    if (k <= n && n <= 21) {
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        // The point falls inside the digits: 1234.5 has digits "12345" and n = 4, giving "1234"
        // and "5" around it.
        out.append(digits, 0, static_cast<std::size_t>(n));
        out += '.';
        out.append(digits, static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        // Small fractions get -n zeros after the point: 0.00123 has digits "123" and n = -2,
        // giving "0.00123".
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        // Everything else takes an exponent of n - 1: 1e21 has n = 22 and becomes "1e+21", 1e-7
        // has n = -6 and becomes "1e-7". The point appears only when a second digit follows it.
        out += digits[0];
        if (k > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += n - 1 >= 0 ? "e+" : "e-";
        out += std::to_string(std::abs(n - 1));
    }
    return out;
}

namespace {

// Characters JSON.stringify writes as an escape: the quote, the backslash and control characters.
constexpr std::array<bool, 256> kNeedsEscape = [] {
    std::array<bool, 256> table{};
    for (std::size_t c = 0; c < 0x20; ++c) {
        table[c] = true;
    }
    table['"'] = true;
    table['\\'] = true;
    return table;
}();

class Writer {
public:
    // Keeps a reference to out, which must outlive the Writer. An indent of 0 selects the compact
    // form without line breaks.
    Writer(std::string& out, int indent) : out_(out), indent_(indent) {}

    void value(const Value& v, int depth)
    {
        switch (v.type()) {
        case Type::Null:
            out_ += "null";
            break;
        case Type::Bool:
            out_ += v.boolOr(false) ? "true" : "false";
            break;
        case Type::Number:
            number(v.numberOr(0));
            break;
        case Type::String:
            string(*v.asString());
            break;
        case Type::Array:
            array(*v.asArray(), depth);
            break;
        case Type::Object:
            object(*v.asObject(), depth);
            break;
        }
    }

private:
    void number(double n)
    {
        // JSON has no notation for NaN or the infinities, so they become null.
        if (std::isfinite(n)) {
            out_ += numberText(n);
        } else {
            out_ += "null";
        }
    }

    void string(std::string_view text)
    {
        out_ += '"';
        // Start of the run not yet written. Runs of ordinary characters are appended in one piece
        // when an escape or the end is reached.
        std::size_t plain = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // The cast matters where char is signed: a byte of 0x80 or more would otherwise give a
            // negative table index. Such bytes are not escaped, so UTF-8 text passes through
            // unchanged.
            const auto c = static_cast<unsigned char>(text[i]);
            if (!kNeedsEscape[c]) {
                continue;
            }
            out_.append(text, plain, i - plain);
            plain = i + 1;
            switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\b':
                out_ += "\\b";
                break;
            case '\f':
                out_ += "\\f";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\r':
                out_ += "\\r";
                break;
            case '\t':
                out_ += "\\t";
                break;
            default: {
                constexpr std::string_view hex = "0123456789abcdef";
                out_ += "\\u00";
                out_ += hex[c >> 4];
                out_ += hex[c & 0xF];
            }
            }
        }
        out_.append(text, plain);
        out_ += '"';
    }

    void lineBreak(int depth)
    {
        out_ += '\n';
        out_.append(static_cast<std::size_t>(depth) * static_cast<std::size_t>(indent_), ' ');
    }

    void array(const Array& items, int depth)
    {
        // Without this early return, an indented empty array would be split over two lines.
        if (items.empty()) {
            out_ += "[]";
            return;
        }
        out_ += '[';
        bool first = true;
        for (const Value& item : items) {
            if (!first) {
                out_ += ',';
            }
            first = false;
            if (indent_ > 0) {
                lineBreak(depth + 1);
            }
            value(item, depth + 1);
        }
        if (indent_ > 0) {
            // The closing bracket lines up with the line that opened the array, one level less
            // than the items.
            lineBreak(depth);
        }
        out_ += ']';
    }

    void object(const Object& members, int depth)
    {
        if (members.empty()) {
            out_ += "{}";
            return;
        }
        out_ += '{';
        bool first = true;
        for (const auto& [key, member] : members) {
            if (!first) {
                out_ += ',';
            }
            first = false;
            if (indent_ > 0) {
                lineBreak(depth + 1);
            }
            string(key);
            out_ += indent_ > 0 ? ": " : ":";
            value(member, depth + 1);
        }
        if (indent_ > 0) {
            lineBreak(depth);
        }
        out_ += '}';
    }

    std::string& out_;
    int indent_;
};

}  // namespace

std::string write(const Value& value, int indent)
{
    std::string out;
    // JSON.stringify takes at most ten blanks of indentation.
    Writer(out, std::clamp(indent, 0, 10)).value(value, 0);
    return out;
}

}  // namespace velor::json

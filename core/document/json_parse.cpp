#include <simdjson.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/document/json.h"
#include "core/document/json_fault.h"
#include "core/document/json_internal.h"

namespace velor::json {

namespace {

// Texts up to this length are shared between equal occurrences (kinds, units, short numbers):
// documents repeat them on every row.
constexpr std::size_t kShareUpTo = 16;

// Turns simdjson's read-only tape into Values. Long keys and short strings that repeat share
// one node.
class Converter {
public:
    Value convert(const simdjson::dom::element& element)
    {
        switch (element.type()) {
        case simdjson::dom::element_type::ARRAY:
            return array(element.get_array().value_unsafe());
        case simdjson::dom::element_type::OBJECT:
            return object(element.get_object().value_unsafe());
        case simdjson::dom::element_type::INT64:
            return Value(static_cast<double>(element.get_int64().value_unsafe()));
        case simdjson::dom::element_type::UINT64:
            return Value(static_cast<double>(element.get_uint64().value_unsafe()));
        case simdjson::dom::element_type::DOUBLE:
            return Value(element.get_double().value_unsafe());
        case simdjson::dom::element_type::STRING: {
            const std::string_view text = element.get_string().value_unsafe();
            return text.size() <= kShareUpTo ? Value(intern(text)) : Value(text);
        }
        case simdjson::dom::element_type::BOOL:
            return Value(element.get_bool().value_unsafe());
        case simdjson::dom::element_type::NULL_VALUE:
            return Value();
        }
        return Value();
    }

private:
    Value array(const simdjson::dom::array& items)
    {
        const std::size_t mark = values_.size();
        for (const simdjson::dom::element item : items) {
            Value converted = convert(item);  // may grow values_: no reference kept across it
            values_.push_back(std::move(converted));
        }
        Array built = detail::makeArray(std::span<Value>(values_).subspan(mark));
        values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(mark), values_.end());
        return Value(std::move(built));
    }

    Value object(const simdjson::dom::object& fields)
    {
        const std::size_t mark = members_.size();
        for (const simdjson::dom::key_value_pair field : fields) {
            Value converted = convert(field.value);
            members_.push_back({key(field.key), std::move(converted)});
        }
        Object built = detail::makeObject(std::span<detail::Member>(members_).subspan(mark));
        members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(mark), members_.end());
        return Value(std::move(built));
    }

    detail::Key key(std::string_view text)
    {
        return text.size() <= detail::Key::kInline ? detail::Key(text) : detail::Key(intern(text));
    }

    // A direct-mapped cache rather than a full table: the texts that repeat (kinds, units, keys)
    // stay in it, while unique ones (ids) only cost one slot each in passing.
    detail::StringRef intern(std::string_view text)
    {
        detail::StringRef& slot = recent_[std::hash<std::string_view>{}(text) % recent_.size()];
        if (slot.get() == nullptr || slot.str() != text) {
            slot = detail::StringRef::make(std::string(text));
        }
        return slot;
    }

    std::vector<detail::StringRef> recent_ = std::vector<detail::StringRef>(4096);
    std::vector<Value> values_;
    std::vector<detail::Member> members_;
};

// simdjson refuses integers beyond the 64-bit range, which JavaScript reads as doubles and
// writes back in plain digits up to 1e21 (so 1e20 comes out as "100000000000000000000"). Writing
// each such integer as "d.ddd...e+N" gives simdjson the same number in a form it takes. Nothing
// when the text has no such integer.
std::optional<std::string> withLongIntegersAsExponents(std::string_view text)
{
    constexpr std::size_t kLongDigits = 19;
    std::string out;
    bool changed = false;
    bool inString = false;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (inString) {
            inString = c != '"';
            const std::size_t step = c == '\\' ? 2 : 1;
            out.append(text.substr(at, step));
            at += step;
            continue;
        }
        if (c != '-' && (c < '0' || c > '9')) {
            inString = c == '"';
            out += c;
            ++at;
            continue;
        }
        const std::size_t end =
            std::min(text.find_first_not_of("0123456789+-.eE", at), text.size());
        const std::string_view token = text.substr(at, end - at);
        const std::string_view digits = token.substr(token.starts_with('-') ? 1 : 0);
        const bool longInteger = digits.size() >= kLongDigits && digits.front() != '0' &&
                                 digits.find_first_not_of("0123456789") == std::string_view::npos;
        if (longInteger) {
            out.append(token.substr(0, token.size() - digits.size()));
            out += digits.front();
            out += '.';
            out.append(digits.substr(1));
            out += "e+" + std::to_string(digits.size() - 1);
            changed = true;
        } else {
            out.append(token);
        }
        at = end;
    }
    return changed ? std::optional(std::move(out)) : std::nullopt;
}

// simdjson refuses a string holding an escaped surrogate without its other half, which
// JavaScript reads (and a careless writer may leave). Writing each such escape as "\ufffd" gives
// simdjson the text with the replacement character in its place. Nothing when the text has none.
std::optional<std::string> withLoneSurrogatesReplaced(std::string_view text)
{
    const auto escapedUnit = [&](std::size_t at) -> std::optional<unsigned> {
        if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') {
            return std::nullopt;
        }
        unsigned unit = 0;
        for (std::size_t k = at + 2; k < at + 6; ++k) {
            const char c = text[k];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) {
                return std::nullopt;
            }
            unit = unit * 16 + static_cast<unsigned>(digit);
        }
        return unit;
    };
    const auto isHigh = [](unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; };
    const auto isLow = [](unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
    std::string out;
    bool changed = false;
    bool inString = false;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (!inString) {
            inString = c == '"';
            out += c;
            ++at;
            continue;
        }
        if (c == '"') {
            inString = false;
            out += c;
            ++at;
            continue;
        }
        if (c != '\\') {
            out += c;
            ++at;
            continue;
        }
        const std::optional<unsigned> unit = escapedUnit(at);
        if (!unit || !(isHigh(*unit) || isLow(*unit))) {
            out.append(text.substr(at, 2));
            at += 2;
            continue;
        }
        const std::optional<unsigned> next = isHigh(*unit) ? escapedUnit(at + 6) : std::nullopt;
        if (next && isLow(*next)) {
            out.append(text.substr(at, 12));
            at += 12;
            continue;
        }
        out += "\\ufffd";
        changed = true;
        at += 6;
    }
    return changed ? std::optional(std::move(out)) : std::nullopt;
}

simdjson::error_code parseInto(simdjson::dom::parser& parser, std::string_view text,
                               simdjson::dom::element& root)
{
    const simdjson::padded_string padded(text.data(), text.size());
    return parser.parse(padded).get(root);
}

}  // namespace

Parsed parse(std::string_view text)
{
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    simdjson::error_code error = parseInto(parser, text, root);
    // Each form the parser refuses and JavaScript reads is rewritten once, in whichever order the
    // parser meets them.
    std::optional<std::string> rewritten;
    bool surrogates = false;
    bool integers = false;
    while (error == simdjson::STRING_ERROR || error == simdjson::NUMBER_ERROR) {
        const std::string_view current = rewritten ? std::string_view(*rewritten) : text;
        std::optional<std::string> next;
        if (error == simdjson::STRING_ERROR && !surrogates) {
            surrogates = true;
            next = withLoneSurrogatesReplaced(current);
        } else if (error == simdjson::NUMBER_ERROR && !integers) {
            integers = true;
            next = withLongIntegersAsExponents(current);
        }
        if (!next) {
            break;
        }
        rewritten = std::move(next);
        error = parseInto(parser, *rewritten, root);
    }
    if (error != simdjson::SUCCESS) {
        // The first error found in the text as given: what the parser met may come later.
        const TextPosition at = faultPosition(text);
        return {std::nullopt, simdjson::error_message(error), at.line, at.column};
    }
    return {Converter().convert(root), {}};
}

}  // namespace velor::json

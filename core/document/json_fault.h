#pragma once

// Where a text that is not JSON goes wrong, for the message that tells the user. The parser
// (simdjson) says what is wrong but not where.

#include <cstddef>
#include <string_view>

namespace velor::json {

struct TextPosition {
    std::size_t line = 1;    // from 1
    std::size_t column = 1;  // from 1, in characters
};

// The position of the first byte at which `text` stops being a JSON text (RFC 8259: grammar,
// escapes, UTF-8, nesting at most 1024 levels deep), or of its end when it ends too early or has
// no such byte.
TextPosition faultPosition(std::string_view text);

}  // namespace velor::json

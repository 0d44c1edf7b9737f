#pragma once

// Text clean-ups applied when rows are made from imported texts. Texts are UTF-8; "blank" means
// the white space JavaScript's \s and trim() know (ASCII blanks, Unicode space separators, line
// and paragraph separators, the byte order mark).

#include <string>
#include <string_view>

namespace velor {

// Trimmed, lower-cased with Vietnamese rules, first letter upper-cased: "PHẦN MÓNG" -> "Phần móng".
std::string sentenceCase(std::string_view text);

// Every run of blanks made one " ", and the ends trimmed.
std::string collapseBlanks(std::string_view text);

// A measurement text without the result written after it: a last "=" followed only by digits,
// ".", ",", "-" and blanks is cut off with the blanks before it, and the rest trimmed.
// "2x3 = 6" -> "2x3"; "a = b" stays "a = b".
std::string withoutResultTail(std::string_view text);

}  // namespace velor

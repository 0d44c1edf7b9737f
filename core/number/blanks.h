#pragma once

#include <string_view>

namespace velor {

// The text without the white space around it: ASCII blanks and the Unicode spaces a pasted text may
// carry (no-break space, the typographic spaces, the byte order mark), as JavaScript's trim() knows
// them. Texts are UTF-8.
std::string_view trimBlanks(std::string_view text);

}  // namespace velor

#pragma once

#include <string_view>

namespace velor {

// The text without the white space around it: every character of Unicode's White_Space (ASCII
// blanks, the next-line mark, the no-break and typographic spaces a pasted text may carry) and the
// byte order mark. Texts are UTF-8. The one trim of the program: a pasted no-break space is
// trimmed wherever a text is.
std::string_view trimBlanks(std::string_view text);

}  // namespace velor

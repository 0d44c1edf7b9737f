#pragma once

#include <cstddef>
#include <string_view>

#include "core/number/blanks.h"

namespace velor {

// Length in bytes of the white-space character starting at `pos` (the same blanks that trimBlanks
// removes, UTF-8), or 0 when there is none.
std::size_t blankLengthAt(std::string_view text, std::size_t pos);

inline bool isBlankText(std::string_view text)
{
    return trimBlanks(text).empty();
}

// Byte length of the UTF-8 character starting at `pos` (1 for a stray byte), for quoting it whole.
std::size_t characterLengthAt(std::string_view text, std::size_t pos);

}  // namespace velor

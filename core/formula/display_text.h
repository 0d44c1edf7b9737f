#pragma once

#include <string>
#include <string_view>

namespace velor {

// How a typed number text is shown: its value in Vietnamese display form with at most `places`
// decimals ("0" for zero), or the text itself, unchanged, when it has no value.
std::string displayText(std::string_view text, int places = 4);

}  // namespace velor

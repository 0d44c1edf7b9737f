#pragma once

// Changing the project's cost rates from a typed rate cell, and going back to the defaults.

#include <optional>
#include <string_view>

#include "core/document/json_value.h"

namespace velor {

// The document after the user typed `typed` into the rate `khoa` ("c", "tt", "tl", "gtgt", "lt"):
// the text without "%" and blanks is read as a Vietnamese number or formula ("7,3") and its plain
// decimal text stored under that key (the record made from the defaults when absent); an empty
// entry puts that key back to its default. None when nothing changes: a text that is no number,
// an unknown key, or the very same rate.
std::optional<json::Value> suaTyLeChiPhi(const json::Value& duAn, std::string_view khoa,
                                         std::string_view typed);

// The document without its cost rates and the conditions of their lookup; none when it has
// neither.
std::optional<json::Value> veTyLeMacDinh(const json::Value& duAn);

}  // namespace velor

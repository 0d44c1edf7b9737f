#pragma once

// The price text of a period file.

#include <optional>
#include <string>

#include "core/document/json_value.h"

namespace velor {

// The accepted text of a price: a finite number (as JSON writes it), or a string that after
// trimming is digits with an optional point and decimals ("230000", "2159.9037"). Refused: zero,
// and a string of one to three digits, a point and exactly three digits ("1.234"), which may be
// a thousands separator rather than decimals.
std::optional<std::string> giaHopLe(const json::Value& gia);

// How a refused value is quoted in a warning: a string as written, anything else as JSON.
std::string hienGiaTri(const json::Value& value);

}  // namespace velor

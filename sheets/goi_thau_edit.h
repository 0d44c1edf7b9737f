#pragma once

// What typing into the package sheets does: the quantity-contingency rate and the typed
// escalation value go into the document's `goiThau` record of that package, one undoable change.

#include <optional>
#include <string>
#include <string_view>

#include "core/document/json_value.h"

namespace velor::sheets {

// The edit key of a package field, which also tags its change: "goiThau:" + package ("xd" or
// "tb") + ":" + field ("tyLeKL" or "truotGia").
std::string khoaSuaGoiThau(std::string_view goi, std::string_view field);

// The document with the typed text, every "%" removed and trimmed, stored under
// `goiThau.<package>.<field>` (an empty text removes it); none when the key names nothing or
// nothing changes.
std::optional<json::Value> suaGoiThau(const json::Value& duAn, std::string_view editKey,
                                      std::string_view typed);

}  // namespace velor::sheets

#pragma once

// How the sheets' edit handlers store what the user typed into a document record: the text as
// typed, an empty text removing the entry together with the objects it leaves empty.

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/document/json.h"

namespace velor::sheets {

// The document with the text at the path, or, for an empty text, without that entry; then each
// enclosing object left empty goes too, down to the one `removable` steps from the root.
json::Value ghiVanBanGo(const json::Value& duAn, json::Path path, std::string_view typed,
                        std::size_t removable);

// The new document, or none when it equals the one before.
std::optional<json::Value> neuKhac(const json::Value& before, json::Value after);

}  // namespace velor::sheets

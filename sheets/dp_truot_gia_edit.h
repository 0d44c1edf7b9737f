#pragma once

// What typing into "dp-truot-gia" and clicking its tick cells do to the document's `truotGia`.

#include <optional>
#include <string_view>

#include "core/document/json_value.h"

namespace velor::sheets {

// The edit handler: the key is a field ("coSoTu", "coSoDen", "tienDoTu", "tienDoDen", "bienDong")
// or a field and a year ("chiSo:2024", "phanBo:2026", "laiVay:2026"); the text is stored as typed
// (an empty text removes it). The key also tags the change. None when the key names nothing
// typeable or nothing changes.
std::optional<json::Value> suaTruotGia(const json::Value& duAn, std::string_view editKey,
                                       std::string_view typed);

// The click handler: "boNam:<year>" ticks the year out of the average, or back in. None for
// another key.
std::optional<json::Value> bamTruotGia(const json::Value& duAn, std::string_view clickKey);

}  // namespace velor::sheets

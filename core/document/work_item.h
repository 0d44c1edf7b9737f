#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/document/json.h"

namespace velor {

// A work item record: {"id", "ten", "dong"} in that order.
json::Value workItem(std::string_view id, std::string_view name, json::Array rows);

// The position of the work item with that id in the document's `hangMuc`, or none.
std::optional<std::size_t> viTriHangMuc(const json::Value& duAn, std::string_view id);

// The work item with that id, or a null value.
const json::Value& timHangMuc(const json::Value& duAn, std::string_view id);

}  // namespace velor

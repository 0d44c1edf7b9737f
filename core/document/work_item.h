#pragma once

#include <string_view>

#include "core/document/json.h"

namespace velor {

// A work item record: {"id", "ten", "dong"} in that order.
json::Value workItem(std::string_view id, std::string_view name, json::Array rows);

}  // namespace velor

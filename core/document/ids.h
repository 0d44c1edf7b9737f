#pragma once

// Ids of work items and rows: random base-36 texts (0-9, a-z) of eight characters, taken from a
// random fraction, so in rare cases shorter. They only need to be unique within their list.

#include <functional>
#include <string>
#include <string_view>

#include "core/document/json.h"

namespace velor {

// A fresh id for which isTaken gives false.
std::string newId(const std::function<bool(std::string_view)>& isTaken);

// A fresh id not used as "id" by any element of the list (rows of a work item, work items).
std::string newId(const json::Array& list);

}  // namespace velor

#pragma once

// The user's saved signature templates, kept on this machine for every document.

#include "core/document/json_value.h"

namespace velor::ui {

inline constexpr const char* kSavedSignaturesKey = "du-toan:mau-chu-ky";

// The stored list [{ten, khoi}...]; an empty list when nothing or something unreadable is stored.
json::Value savedSignatureTemplates();

// Stores the list; a failure to write leaves the previous list.
void storeSignatureTemplates(const json::Value& templates);

}  // namespace velor::ui

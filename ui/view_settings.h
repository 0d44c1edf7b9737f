#pragma once

// The view settings of the summary sheets' option bars, kept per sheet on this machine and never
// in the document: the screen, printing and the workbook export all build a sheet with them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

namespace velor::ui {

inline constexpr const char* kViewSettingsKey = "dutoan.xemBang";

// The view settings of that sheet's bar switched on ("dutoan.xemBang": {sheet id: [keys]});
// unreadable storage gives none. Safe from any thread.
std::vector<std::string> storedViewSettings(std::string_view sheetId);
void storeViewSettings(std::string_view sheetId, const std::vector<std::string>& on);
// The stored settings of every sheet as kept, to tell when any of them changed. Any thread.
std::optional<QString> storedViewSettingsText();

}  // namespace velor::ui

#pragma once

// The sheets the program shows, grouped by subject as the left column lists them: the window's
// reading of the sheet registry.

#include <span>

#include <QString>

#include "sheets/sheet_registry.h"

namespace velor::ui {

using SheetEntry = sheets::SheetDangKy;
using SheetGroup = sheets::NhomSheet;

inline constexpr const char* kProjectGroup = sheets::kNhomDuAn;
inline constexpr const char* kWorksheetId = "cong-trinh";

// In the order shown; the first group holds the project-wide sheets.
std::span<const SheetGroup> sheetGroups();

// The entry of an id, or nullptr.
const SheetEntry* findSheet(const QString& id);

// The title of a sheet; the id itself when it is not in the catalog.
QString sheetTitle(const QString& id);

}  // namespace velor::ui

#pragma once

// The sheets the program shows, grouped by subject as the left column lists them.

#include <span>

#include <QString>

namespace velor::ui {

struct SheetEntry {
    const char* id;
    const char* tieuDe;
    bool coSan = true;         // available
    bool theoHangMuc = false;  // needs a selected work item
};

struct SheetGroup {
    const char* ten;
    std::span<const SheetEntry> sheets;
};

inline constexpr const char* kProjectGroup = "Tổng hợp công trình";
inline constexpr const char* kWorksheetId = "cong-trinh";

// In the order shown; the first group holds the project-wide sheets.
std::span<const SheetGroup> sheetGroups();

// The entry of an id, or nullptr.
const SheetEntry* findSheet(const QString& id);

// The title of a sheet; the id itself when it is not in the catalog.
QString sheetTitle(const QString& id);

}  // namespace velor::ui

/*
 * Looks sheets up in the sheet registry, converting between QString and UTF-8.
 */
#include "ui/sheet_catalog.h"

namespace velor::ui {

std::span<const SheetGroup> sheetGroups()
{
    return sheets::nhomSheet();
}

const SheetEntry* findSheet(const QString& id)
{
    // Kept in a local so the bytes outlive the view given to timSheet().
    const QByteArray text = id.toUtf8();
    return sheets::timSheet(
        std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

QString sheetTitle(const QString& id)
{
    const SheetEntry* entry = findSheet(id);
    return entry != nullptr ? QString::fromUtf8(entry->tieuDe) : id;
}

}  // namespace velor::ui

#pragma once

// The handlers of the generic sheet view that every sheet screen gives alike: document changes
// and undo steps through the store, the go-to commands, sheet names and the saved signature
// templates. A screen adds its own edit, click and menu handlers.

#include <functional>

#include <QString>
#include <QWidget>

#include "ui/sheet_view/luoi_trang.h"

namespace velor::ui {

class DocumentStore;

using GoToTask =
    std::function<void(const QString& rowId, const QString& workItemId, bool withNorms)>;
using OpenSheet = std::function<void(const QString& sheetId, const QString& workItemId)>;

// `view` (the screen, whose window parents the project information dialog of the sheet's blank
// area) and `store` must outlive the sheet view the handlers are given to.
XuLyLuoi commonSheetHandlers(QWidget& view, DocumentStore& store, GoToTask goToTask,
                             OpenSheet openSheet);

}  // namespace velor::ui

#pragma once

// The handlers of the generic sheet view that every sheet screen gives alike: document changes
// and undo steps through the store, the go-to commands, sheet names and the saved signature
// templates. A screen adds its own edit, click and menu handlers.

#include <functional>

#include <QString>

#include "ui/sheet_view/luoi_trang.h"

namespace velor::ui {

class DocumentStore;

using GoToTask =
    std::function<void(const QString& rowId, const QString& workItemId, bool withNorms)>;
using OpenSheet = std::function<void(const QString& sheetId, const QString& workItemId)>;

// `store` must outlive the view the handlers are given to.
XuLyLuoi commonSheetHandlers(DocumentStore& store, GoToTask goToTask, OpenSheet openSheet);

}  // namespace velor::ui

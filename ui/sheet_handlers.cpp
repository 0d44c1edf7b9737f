/*
 * Builds one handler table of small lambdas that pass a sheet view's requests on to the document
 * store or to the two callbacks the screen gives. Ids and sheet names cross here from the view's
 * std::string to the QString of the window's commands. The screen and the store are captured by
 * reference, while the callbacks are moved into the table, which therefore owns them after this
 * function returns.
 */
#include "ui/sheet_handlers.h"

#include "ui/document_store.h"
#include "ui/sheet_catalog.h"
#include "ui/signature_templates_store.h"
#include "ui/thong_tin_dialog.h"

namespace velor::ui {

XuLyLuoi commonSheetHandlers(QWidget& view, DocumentStore& store, GoToTask goToTask,
                             OpenSheet openSheet)
{
    XuLyLuoi handlers;
    // The window is looked up when the handler runs, so a screen placed into another window later
    // still gives the dialog its current one.
    handlers.moThongTin = [&view, &store] { moThongTinCongTrinh(view.window(), store); };
    handlers.onDoiDuAn = [&store](std::function<json::Value(const json::Value&)> update,
                                  std::string key) { store.doi(update, std::move(key)); };
    handlers.motBuoc = [&store](const std::function<void()>& action) { store.motBuoc(action); };
    handlers.denCongTac = [goToTask = std::move(goToTask)](const std::string& rowId,
                                                           const std::string& workItemId,
                                                           bool withNorms) {
        goToTask(QString::fromStdString(rowId), QString::fromStdString(workItemId), withNorms);
    };
    handlers.moBang = [openSheet = std::move(openSheet)](const std::string& target,
                                                         const std::string& workItemId) {
        openSheet(QString::fromStdString(target), QString::fromStdString(workItemId));
    };
    handlers.tenBang = [](const std::string& target) {
        return sheetTitle(QString::fromStdString(target));
    };
    handlers.timDau = [&store](std::string_view dau) { return store.dauDoi(dau); };
    handlers.daXemDau = [&store](std::string_view dau) { store.daXemDau(dau); };
    handlers.dongHo = [&store] { return store.bayGio(); };
    handlers.mauChuKy = savedSignatureTemplates;
    handlers.ghiMauChuKy = storeSignatureTemplates;
    return handlers;
}

}  // namespace velor::ui

#include "ui/sheet_handlers.h"

#include "ui/document_store.h"
#include "ui/sheet_catalog.h"
#include "ui/signature_templates_store.h"

namespace velor::ui {

XuLyLuoi commonSheetHandlers(DocumentStore& store, GoToTask goToTask, OpenSheet openSheet)
{
    XuLyLuoi handlers;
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
    // A cell's badge key is its value's key within the shown sheet and work item.
    const auto fullKey = [&store](std::string_view dau) {
        const TrangThaiDuAn& state = store.trangThai();
        return state.sheetId() + "|" + state.hangMucId() + "|" + std::string(dau);
    };
    handlers.timDau = [&store, fullKey](std::string_view dau) -> std::optional<SoDoi> {
        const TrangThaiDuAn& state = store.trangThai();
        const SoDoi* entry = state.theoDoi().muc(state.sheetId(), fullKey(dau));
        return entry != nullptr ? std::optional<SoDoi>(*entry) : std::nullopt;
    };
    handlers.daXemDau = [&store, fullKey](std::string_view dau) {
        store.daXem(store.trangThai().sheetId(), fullKey(dau));
    };
    handlers.dongHo = [&store] { return store.bayGio(); };
    handlers.mauChuKy = savedSignatureTemplates;
    handlers.ghiMauChuKy = storeSignatureTemplates;
    return handlers;
}

}  // namespace velor::ui

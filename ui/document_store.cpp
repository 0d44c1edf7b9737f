#include "ui/document_store.h"

namespace velor::ui {

DocumentStore::DocumentStore(json::Value document, QObject* parent)
    : QObject(parent), state_(std::move(document))
{
}

void DocumentStore::settleSelection()
{
    state_.chonHangMuc(state_.hangMucId());
}

void DocumentStore::chonHangMuc(const std::string& id)
{
    chon(state_.sheetId(), id);
}

void DocumentStore::chonSheet(const std::string& id)
{
    chon(id, {});
}

void DocumentStore::chon(const std::string& sheetId, const std::string& hangMucId)
{
    const std::string itemBefore = state_.hangMucId();
    const std::string sheetBefore = state_.sheetId();
    state_.chonSheet(sheetId);
    if (!hangMucId.empty()) {
        state_.chonHangMuc(hangMucId);
    }
    settleSelection();
    if (state_.hangMucId() != itemBefore || state_.sheetId() != sheetBefore) {
        emit selectionChanged();
    }
}

void DocumentStore::doi(const DocumentHistory::Update& update, std::optional<std::string> mergeKey)
{
    if (state_.lichSu().doi(update, std::move(mergeKey))) {
        settleSelection();
        emit changed();
    }
}

void DocumentStore::motBuoc(const std::function<void()>& action)
{
    state_.lichSu().motBuoc(action);
}

void DocumentStore::dat(json::Value document)
{
    state_.lichSu().dat(std::move(document));
    state_.datCaiDatLuong(std::nullopt);
    // A new document starts at its first work item.
    state_.chonHangMuc({});
    settleSelection();
    emit replaced();
    emit changed();
}

std::optional<UndoReport> DocumentStore::hoanTac()
{
    std::optional<UndoReport> report = state_.lichSu().hoanTac();
    if (report) {
        settleSelection();
        emit changed();
    }
    return report;
}

std::optional<UndoReport> DocumentStore::lamLai()
{
    std::optional<UndoReport> report = state_.lichSu().lamLai();
    if (report) {
        settleSelection();
        emit changed();
    }
    return report;
}

}  // namespace velor::ui

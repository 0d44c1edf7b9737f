#include "ui/document_store.h"

namespace velor::ui {

DocumentStore::DocumentStore(json::Value document, QObject* parent)
    : QObject(parent), state_(std::move(document))
{
}

void DocumentStore::doi(const DocumentHistory::Update& update, std::optional<std::string> mergeKey)
{
    if (state_.lichSu().doi(update, std::move(mergeKey))) {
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
    emit replaced();
    emit changed();
}

std::optional<UndoReport> DocumentStore::hoanTac()
{
    std::optional<UndoReport> report = state_.lichSu().hoanTac();
    if (report) {
        emit changed();
    }
    return report;
}

std::optional<UndoReport> DocumentStore::lamLai()
{
    std::optional<UndoReport> report = state_.lichSu().lamLai();
    if (report) {
        emit changed();
    }
    return report;
}

}  // namespace velor::ui

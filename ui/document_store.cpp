/*
 * Passes edits, undo and redo to the history and emits changed() only when the history reports a
 * result, so an edit without effect stays silent.
 */
#include "ui/document_store.h"

namespace velor::ui {

DocumentStore::DocumentStore(json::Value document, QObject* parent)
    : QObject(parent), history_(std::move(document))
{
}

void DocumentStore::doi(const DocumentHistory::Update& update, std::optional<std::string> mergeKey)
{
    if (history_.doi(update, std::move(mergeKey))) {
        emit changed();
    }
}

void DocumentStore::motBuoc(const std::function<void()>& action)
{
    history_.motBuoc(action);
}

void DocumentStore::dat(json::Value document)
{
    history_.dat(std::move(document));
    // replaced() goes first, so directly connected views have started afresh before changed()
    // reaches them; for both signals the new document is already current.
    emit replaced();
    emit changed();
}

std::optional<UndoReport> DocumentStore::hoanTac()
{
    std::optional<UndoReport> report = history_.hoanTac();
    if (report) {
        emit changed();
    }
    return report;
}

std::optional<UndoReport> DocumentStore::lamLai()
{
    std::optional<UndoReport> report = history_.lamLai();
    if (report) {
        emit changed();
    }
    return report;
}

}  // namespace velor::ui

#pragma once

// The window's one copy of the project document and its history, announcing every new current
// document to the views and to the autosave.

#include <functional>
#include <optional>
#include <string>

#include <QObject>

#include "core/document/history.h"
#include "core/document/json.h"

namespace velor::ui {

class DocumentStore : public QObject {
    Q_OBJECT

public:
    explicit DocumentStore(json::Value document, QObject* parent = nullptr);

    const json::Value& hienTai() const { return history_.hienTai(); }

    // The change function every screen receives: an update of the current document and an
    // optional merge key. Nothing happens when the update gives the same document back.
    void doi(const DocumentHistory::Update& update,
             std::optional<std::string> mergeKey = std::nullopt);
    // All changes the action makes form one undo step.
    void motBuoc(const std::function<void()>& action);
    // A new or opened document: the history starts empty.
    void dat(json::Value document);
    std::optional<UndoReport> hoanTac();
    std::optional<UndoReport> lamLai();
    bool coTheHoanTac() const { return history_.coTheHoanTac(); }
    bool coTheLamLai() const { return history_.coTheLamLai(); }

signals:
    // Every time another document becomes current, including undo, redo and dat().
    void changed();
    // After dat(): the views start afresh (first work item, no row selected).
    void replaced();

private:
    DocumentHistory history_;
};

}  // namespace velor::ui

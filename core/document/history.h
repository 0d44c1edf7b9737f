#pragma once

// The one holder of the current project document and its undo/redo history. Every screen changes
// the document through doi(); the lists keep whole earlier documents, which is cheap because a new
// document shares every unchanged node with the one before it.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/document/json.h"

namespace velor {

// Values of UndoReport::kind.
inline constexpr std::string_view kUndoKind = "hoan-tac";
inline constexpr std::string_view kRedoKind = "lam-lai";

// What an undo or redo did, told as the change from the older to the newer document: after an
// undo `older` is the restored document, after a redo `newer` is the redone one.
struct UndoReport {
    json::Value older;
    json::Value newer;
    std::string kind;  // kUndoKind or kRedoKind
};

class DocumentHistory {
public:
    // Milliseconds on any monotonic scale; only differences are used.
    using Clock = std::function<std::int64_t()>;
    using Update = std::function<json::Value(const json::Value& current)>;

    static constexpr std::size_t kMaxUndoSteps = 200;
    // Changes with the same merge key closer together than this form one step.
    static constexpr std::int64_t kMergeWindowMs = 1000;

    // The clock defaults to the system's steady clock.
    explicit DocumentHistory(json::Value document, Clock clock = {});

    const json::Value& hienTai() const noexcept { return current_; }

    // Applies the update to the current document. When it gives back the very same document
    // nothing happens and false is returned. Otherwise the new document becomes current and the
    // old one is kept as an undo step, unless the change merges into the previous step (same merge
    // key as the last change, within the merge window) or belongs to a group that has already
    // recorded its step. The redo list is emptied.
    bool doi(const Update& update, std::optional<std::string> mergeKey = std::nullopt);

    // Runs the action so that every change it makes through doi() is undone as one step. A group
    // opened inside a group joins the outer one. The group closes also when the action throws.
    void motBuoc(const std::function<void()>& action);

    // Makes the document current with an empty history (a new or an opened document).
    void dat(json::Value document);

    // Nothing when there is nothing to undo / redo.
    std::optional<UndoReport> hoanTac();
    std::optional<UndoReport> lamLai();

    bool coTheHoanTac() const noexcept { return !undo_.empty(); }
    bool coTheLamLai() const noexcept { return !redo_.empty(); }

private:
    struct LastChange {
        std::string mergeKey;
        std::int64_t at = 0;
    };

    bool mergesWithLast(const std::optional<std::string>& mergeKey, std::int64_t now) const;
    void pushUndo(json::Value document);

    json::Value current_;
    std::deque<json::Value> undo_;  // oldest first
    std::deque<json::Value> redo_;  // the next to redo last
    std::optional<LastChange> last_;
    Clock clock_;
    int groupDepth_ = 0;
    bool groupRecorded_ = false;
};

}  // namespace velor

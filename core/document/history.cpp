/*
 * Keeps the current document between a stack of earlier ones and a stack of later ones. A change
 * moves the old document to the undo stack, unless it joins the previous step, and empties the
 * redo stack; undo and redo pop one stack and push the current document onto the other. The group
 * fields and the last-change record decide what joins.
 */
#include "core/document/history.h"

#include <chrono>
#include <utility>

namespace velor {

namespace {

std::int64_t steadyMilliseconds()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

}  // namespace

DocumentHistory::DocumentHistory(json::Value document, Clock clock)
    : current_(std::move(document)), clock_(clock ? std::move(clock) : Clock(steadyMilliseconds))
{
}

bool DocumentHistory::mergesWithLast(const std::optional<std::string>& mergeKey,
                                     std::int64_t now) const
{
    // The window runs from the last change, not from the start of the step: changes at 0, 900 and
    // 1800 ms with one key form one step, while a gap of exactly 1000 ms starts another.
    return mergeKey && last_ && last_->mergeKey == *mergeKey && now - last_->at < kMergeWindowMs;
}

void DocumentHistory::pushUndo(json::Value document)
{
    undo_.push_back(std::move(document));
    while (undo_.size() > kMaxUndoSteps) {
        undo_.pop_front();
    }
}

bool DocumentHistory::doi(const Update& update, std::optional<std::string> mergeKey)
{
    // The update runs before any member is touched, so one that throws leaves the history as it
    // was.
    json::Value next = update(current_);
    if (next.sameAs(current_)) {
        return false;
    }
    const std::int64_t now = clock_();
    bool recordStep = false;
    if (groupDepth_ > 0) {
        // Only the group's first change records a step, which holds the document from before the
        // group.
        recordStep = !groupRecorded_;
        groupRecorded_ = true;
    } else {
        recordStep = !mergesWithLast(mergeKey, now);
    }
    if (recordStep) {
        // This empties current_, which is filled again below. When no step is recorded, the
        // intermediate document is dropped.
        pushUndo(std::move(current_));
    }
    redo_.clear();
    current_ = std::move(next);
    // Inside a group the record is cleared so that a later keystroke never merges into the
    // group's step.
    if (groupDepth_ == 0 && mergeKey) {
        last_ = LastChange{std::move(*mergeKey), now};
    } else {
        last_.reset();
    }
    return true;
}

void DocumentHistory::motBuoc(const std::function<void()>& action)
{
    struct Group {
        DocumentHistory& history;
        explicit Group(DocumentHistory& owner) : history(owner)
        {
            // Only the outermost group resets the flag; a reset by an inner one would split the
            // outer group into two steps.
            if (history.groupDepth_++ == 0) {
                history.groupRecorded_ = false;
            }
        }
        ~Group() { --history.groupDepth_; }
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;
    };
    const Group group(*this);
    action();
}

void DocumentHistory::dat(json::Value document)
{
    current_ = std::move(document);
    undo_.clear();
    redo_.clear();
    last_.reset();
    // A document set inside a group starts afresh: its first change records a step.
    groupRecorded_ = false;
}

std::optional<UndoReport> DocumentHistory::hoanTac()
{
    if (undo_.empty()) {
        return std::nullopt;
    }
    json::Value restored = std::move(undo_.back());
    undo_.pop_back();
    // The report copies both documents here because the next lines move them away.
    UndoReport report{restored, current_, std::string(kUndoKind)};
    redo_.push_back(std::move(current_));
    current_ = std::move(restored);
    last_.reset();
    groupRecorded_ = false;
    return report;
}

std::optional<UndoReport> DocumentHistory::lamLai()
{
    if (redo_.empty()) {
        return std::nullopt;
    }
    json::Value redone = std::move(redo_.back());
    redo_.pop_back();
    UndoReport report{current_, redone, std::string(kRedoKind)};
    // pushUndo leaves the redo list alone, so further steps can still be redone.
    pushUndo(std::move(current_));
    current_ = std::move(redone);
    last_.reset();
    groupRecorded_ = false;
    return report;
}

}  // namespace velor

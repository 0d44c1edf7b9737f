#pragma once

// When the screens take a new document. A change whose work items are quick to compute is shown
// at once; when the work items a new document needs computed hold many rows, they are computed on
// a pool first and the screens are refreshed once the results are in the memo, drawing until then
// what they drew before, so that the window goes on answering. The newest document wins: one
// computation runs at a time and only the newest document waits for it.

#include <cstddef>
#include <optional>

#include <QObject>
#include <QThreadPool>

#include "core/document/json_value.h"
#include "core/worksheet/tra_ma.h"

namespace velor::ui {

// The rows of the document's work items whose results the memo does not keep.
std::size_t dongCanTinh(const json::Value& duAn, const TraMa& traMa);
// Rows computed on the interface thread without a wait: some milliseconds.
inline constexpr std::size_t kDongTinhNgay = 5000;

class ShownDocument : public QObject {
    Q_OBJECT

public:
    // Computes on `pool` if given, else on a one-thread pool of its own.
    ShownDocument(json::Value duAn, TraMa traMa, QThreadPool* pool = nullptr,
                  QObject* parent = nullptr);

    // The document and library last handed to the screens.
    const json::Value& duAn() const { return duAn_; }
    const TraMa& traMa() const { return traMa_; }
    // A newer document than the one shown is being computed.
    bool dangTinh() const { return running_; }
    // The pool the work items are computed on; the window's other slow reads share it.
    QThreadPool& pool() const { return pool_; }

    // Hands this document with this library to the screens, now or once its work items are
    // computed.
    void theo(const json::Value& duAn, const TraMa& traMa);

signals:
    // The screens are to show duAn() with traMa() (asked again, perhaps the same).
    void changed();

private:
    struct Job {
        json::Value duAn;
        TraMa traMa;
        int asked = 0;
    };
    void run(Job job);
    void show(const json::Value& duAn, const TraMa& traMa);

    json::Value duAn_;
    TraMa traMa_;
    int asked_ = 0;  // counts the documents asked for; the newest wins
    bool running_ = false;
    std::optional<Job> waiting_;
    QThreadPool own_;  // waits, when destroyed, for the computation under way
    QThreadPool& pool_;
};

}  // namespace velor::ui

/*
 * Shows a new document at once, or first has its work items computed on the pool. theo() numbers
 * each request and picks the path, run() does the computing and hands back to this object's
 * thread, and show() swaps in the document with its library before emitting changed(). The request
 * number tells a finished computation whether it is still the newest.
 */
#include "ui/shown_document.h"

#include "core/worksheet/compute_work_item.h"
#include "host/background.h"

namespace velor::ui {
namespace {

template <typename Each>
void forEachWorkItem(const json::Value& duAn, Each each)
{
    if (const json::Array* items = duAn.get("hangMuc").asArray()) {
        for (const json::Value& item : *items) {
            if (const json::Array* rows = item.get("dong").asArray()) {
                each(*rows);
            }
        }
    }
}

}  // namespace

std::size_t dongCanTinh(const json::Value& duAn, const TraMa& traMa)
{
    std::size_t rows = 0;
    forEachWorkItem(duAn, [&](const json::Array& dong) {
        if (!ketQuaDaCo(dong, duAn, traMa)) {
            rows += dong.size();
        }
    });
    return rows;
}

ShownDocument::ShownDocument(json::Value duAn, TraMa traMa, QThreadPool* pool, QObject* parent)
    : QObject(parent), duAn_(std::move(duAn)), traMa_(std::move(traMa)),
      pool_(pool != nullptr ? *pool : own_)
{
    own_.setMaxThreadCount(1);
}

void ShownDocument::theo(const json::Value& duAn, const TraMa& traMa)
{
    Job job{duAn, traMa, ++asked_};
    // 4999 uncached rows are still shown here and now; 5000 go to the pool.
    if (dongCanTinh(duAn, traMa) < kDongTinhNgay) {
        // Whatever runs now computes a document older than this one.
        waiting_.reset();
        show(duAn, traMa);
        return;
    }
    if (running_) {
        waiting_ = std::move(job);
        return;
    }
    run(std::move(job));
}

void ShownDocument::run(Job job)
{
    running_ = true;
    // The worker gets its own copies because job itself is moved into the continuation.
    host::runOn(pool_, [duAn = job.duAn, traMa = job.traMa] {
        forEachWorkItem(duAn, [&](const json::Array& rows) { computeWorkItem(rows, duAn, traMa); });
        return true;
    }).then(this, [this, job = std::move(job)](bool) {
        running_ = false;
        if (job.asked == asked_) {
            show(job.duAn, job.traMa);
        } else if (waiting_) {
            // Requests made meanwhile overwrote waiting_: if 2 and 3 came while 1 ran, only 3 runs
            // next.
            Job next = std::move(*waiting_);
            waiting_.reset();
            run(std::move(next));
        }
    });
}

void ShownDocument::show(const json::Value& duAn, const TraMa& traMa)
{
    duAn_ = duAn;
    traMa_ = traMa;
    emit changed();
}

}  // namespace velor::ui

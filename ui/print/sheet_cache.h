#pragma once

// The prepared sheets of the print catalog, kept per entry until their inputs change: the document
// apart from its print and export choices, the margins, the summary sheets' view settings of this
// machine, or the norms library. Preparing a sheet is
// a pure function of those inputs, so it may run on any thread.

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include "core/document/json_value.h"
#include "core/worksheet/tra_ma.h"
#include "output/render_catalog.h"
#include "output/render_sheet.h"
#include "sheets/margins.h"
#include "ui/print/shared_lookup.h"

namespace velor::ui {

// Prepares one catalog entry; nullptr when the entry yields nothing (its work item is gone, or
// the sheet cannot be drawn yet).
using DungSheet =
    std::function<output::SheetInPtr(const json::Value& duAn, const output::MucCatalog& entry)>;

// The sheets of the work items, through the sheet library, measured with the printing fonts, with
// the view settings the screen shows them with.
DungSheet dungSheetMacDinh(TraMaChungPtr traMa);

class SheetCache {
public:
    explicit SheetCache(DungSheet dung) : dung_(std::move(dung)) {}

    // The entry's sheet, prepared now unless the cache holds it for these inputs. Any thread.
    output::SheetInPtr lay(const json::Value& duAn, const output::MucCatalog& entry);
    // The sheet when it is held for these inputs; nothing when it still has to be prepared.
    std::optional<output::SheetInPtr> daCo(const json::Value& duAn, const std::string& khoa);
    // Every sheet in order, prepared as needed; those that yield nothing are left out.
    std::vector<output::SheetInPtr> layHet(const json::Value& duAn,
                                           const std::vector<output::MucCatalog>& entries);
    // After the norms library changed.
    void quenHet();

private:
    struct Inputs {
        std::vector<std::pair<std::string, json::Value>> members;
        sheets::Le le;
        std::optional<QString> xem;
    };
    static Inputs inputsOf(const json::Value& duAn);
    static bool same(const Inputs& a, const Inputs& b);
    // Drops every sheet when the inputs differ from those they were prepared for.
    void follow(const json::Value& duAn);

    DungSheet dung_;
    std::mutex mutex_;
    std::optional<Inputs> inputs_;
    std::map<std::string, output::SheetInPtr> sheets_;
    unsigned generation_ = 0;
};

// Runs the work on the pool; the future carries its result. The pool's owner waits for the work
// before the things it uses go away.
template <class T, class Work>
QFuture<T> chayNen(QThreadPool& pool, Work work)
{
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    pool.start([promise, work = std::move(work)]() mutable {
        promise->addResult(work());
        promise->finish();
    });
    return future;
}

}  // namespace velor::ui

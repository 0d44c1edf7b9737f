#pragma once

// One print run from the window: the sheets prepared off the interface thread, then the pages
// handed to the host with the progress in the status bar, and the result dialogs. Serves the
// print dialog, "In nhanh" and "In bảng". One run at a time; a second request is refused.

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include "output/render_catalog.h"
#include "output/render_run.h"
#include "output/render_sheet.h"

namespace velor::host {
class DichVuHost;
}

namespace velor::ui {

class DocumentStore;
class PrintProgress;
class SheetCache;

struct PrintServices {
    QWidget* window = nullptr;  // the dialogs' parent
    DocumentStore* store = nullptr;
    host::DichVuHost* host = nullptr;
    SheetCache* cache = nullptr;
    PrintProgress* progress = nullptr;  // may be missing
    QThreadPool* pool = nullptr;        // where sheets are prepared
};

using KhiInXong = std::function<void(const output::KetQuaIn&)>;

class PrintRun : public QObject {
    Q_OBJECT

public:
    explicit PrintRun(PrintServices services, QObject* parent = nullptr);

    const PrintServices& services() const { return services_; }
    bool running() const { return running_; }

    // Prints the entries in order; `done` hears every outcome but a refused start.
    bool inMuc(std::vector<output::MucCatalog> entries, const output::TuyChonIn& options,
               KhiInXong done);
    // Prints sheets the caller prepared (a shown table).
    bool inSheet(std::vector<output::SheetInPtr> sheets, const output::TuyChonIn& options,
                 KhiInXong done);

    // Stops the running print at its next sheet or page: no file is written (an earlier one of
    // that name stays as it was) and nothing is printed; the run ends as cancelled.
    void dung();

    // The options quick print uses: the remembered ones checked against the printer list.
    void tuyChonMacDinh(const std::function<void(const output::TuyChonIn&)>& then);

signals:
    void runningChanged(bool running);

private:
    void print(const std::vector<output::SheetInPtr>& sheets, const output::TuyChonIn& options,
               const KhiInXong& done);
    void say(const QString& text, int done = -1, int total = -1);
    void setRunning(bool running);

    PrintServices services_;
    bool running_ = false;
    std::shared_ptr<std::atomic<bool>> stop_ = std::make_shared<std::atomic<bool>>(false);
};

// The dialog of a finished run: "Đã lưu file PDF" with "Mở thư mục" and "Đóng", or "Đã gửi tới máy
// in", which closes by itself after five seconds.
void showPrintResult(QWidget* window, host::DichVuHost* host, const output::KetQuaIn& result);

// Waits for a host answer while the window keeps painting.
template <class T>
T awaitAnswer(QFuture<T> future)
{
    if (!future.isFinished()) {
        QEventLoop loop;
        QFutureWatcher<T> watcher;
        QObject::connect(&watcher, &QFutureWatcher<T>::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(future);
        if (!future.isFinished()) {
            loop.exec();
        }
    }
    return future.result();
}

}  // namespace velor::ui

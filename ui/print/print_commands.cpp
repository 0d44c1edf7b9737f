/*
 * Connects a window's print and export commands to one print run and one Excel run that live as
 * long as this object and share a single worker thread. Each dialog is open at most once, tracked
 * by a pointer that is cleared when it closes. Quick print and table print skip the dialog: they
 * fetch the default options, start the print run and show a message only on failure. The setup
 * must bring a window, a store and a host; the status bar and the open key callback may be
 * missing.
 */
#include "ui/print/print_commands.h"

#include <QKeySequence>
#include <QShortcut>

#include "output/render_texts.h"
#include "ui/document_store.h"
#include "ui/message_dialog.h"
#include "ui/print/export_dialog.h"
#include "ui/print/print_dialog.h"
#include "ui/print/print_progress.h"
#include "ui/status_bar.h"

namespace velor::ui {

std::string khoaSheetDangMo(const json::Value& duAn, const QString& sheetId,
                            const QString& workItemId)
{
    const std::string id = sheetId.toStdString();
    // With the id "a" and the work item "h1", "a:h1" is returned if the free catalog lists it,
    // otherwise "a". That fallback is not checked, so a later lookup of the key may still find
    // nothing.
    const std::string withItem = id + ":" + workItemId.toStdString();
    for (const output::MucCatalog& entry : output::catalogTuyY(duAn)) {
        if (entry.khoa == withItem) {
            return withItem;
        }
    }
    return id;
}

PrintCommands::PrintCommands(PrintSetup setup, QObject* parent)
    : QObject(parent), setup_(std::move(setup)),
      cache_(std::make_unique<SheetCache>(setup_.dungSheet))
{
    // One worker: a later preparation finds the sheets of the earlier one in the cache.
    pool_.setMaxThreadCount(1);
    if (setup_.statusBar != nullptr) {
        progress_ = new PrintProgress(setup_.statusBar);
    }
    // Made after the cache and the progress display, because it receives their pointers; progress_
    // is null when there is no status bar.
    run_ = new PrintRun(
        PrintServices{setup_.window, setup_.store, setup_.host, cache_.get(), progress_, &pool_},
        this);
    export_ = new ExportRun(*setup_.host, setup_.dungSheetXuat, pool_, this);
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), setup_.window);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &PrintCommands::openPrintDialog);
}

PrintCommands::~PrintCommands() = default;

PrintDialog* PrintCommands::printDialog() const
{
    return printDialog_.data();
}

ExportDialog* PrintCommands::exportDialog() const
{
    return exportDialog_.data();
}

void PrintCommands::openPrintDialog()
{
    if (printDialog_) {
        return;
    }
    // The key is read once, at opening; the dialog keeps it even if another sheet is opened in the
    // window later. Without a callback it is empty.
    const std::string key = setup_.openKey ? setup_.openKey() : std::string();
    printDialog_ = new PrintDialog(*run_, key, [this] { openExportDialog(); });
    // A closed dialog is deleted a moment later; a new one may open at once.
    connect(printDialog_, &DialogFrame::closed, this, [this] { printDialog_ = nullptr; });
    printDialog_->open();
}

void PrintCommands::openExportDialog()
{
    if (exportDialog_) {
        return;
    }
    const std::string key = setup_.openKey ? setup_.openKey() : std::string();
    exportDialog_ = new ExportDialog(setup_.window, *setup_.store, *export_, key);
    connect(exportDialog_, &DialogFrame::closed, this, [this] { exportDialog_ = nullptr; });
    exportDialog_->open();
}

void PrintCommands::failed(const output::KetQuaIn& result)
{
    // Results in other states end silently.
    if (result.trangThai == output::KetQuaIn::TrangThai::Loi) {
        showMessage(setup_.window,
                    QString::fromUtf8(output::kKhongIn.data(),
                                      static_cast<qsizetype>(output::kKhongIn.size())),
                    QString::fromStdString(result.loi));
    }
}

void PrintCommands::quickPrint()
{
    if (run_->running()) {
        return;
    }
    // The document is read inside the callback, so the print takes the ticks as they stand once
    // the options are ready.
    run_->tuyChonMacDinh([this](const output::TuyChonIn& options) {
        run_->inMuc(output::sheetDaTich(setup_.store->hienTai()), options,
                    [this](const output::KetQuaIn& result) { failed(result); });
    });
}

void PrintCommands::printShown(std::vector<output::SheetInPtr> sheets)
{
    if (run_->running()) {
        return;
    }
    // These sheets are already prepared, so they go to inSheet directly, without the catalog or
    // the ticks.
    run_->tuyChonMacDinh([this, sheets = std::move(sheets)](const output::TuyChonIn& options) {
        run_->inSheet(sheets, options, [this](const output::KetQuaIn& result) { failed(result); });
    });
}

}  // namespace velor::ui

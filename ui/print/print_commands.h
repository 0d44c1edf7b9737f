#pragma once

// The window's printing and export commands: the print dialog (also on Ctrl+P), quick print, the
// export dialog and printing a shown table. Holds the prepared-sheet cache they share.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>

#include "output/render_sheet.h"
#include "ui/print/export_run.h"
#include "ui/print/print_run.h"
#include "ui/print/sheet_cache.h"

namespace velor::ui {

class ExportDialog;
class PrintDialog;
class StatusBar;

struct PrintSetup {
    QWidget* window = nullptr;
    DocumentStore* store = nullptr;
    host::DichVuHost* host = nullptr;
    StatusBar* statusBar = nullptr;  // may be missing
    DungSheet dungSheet;
    DungSheetXuat dungSheetXuat;
    // The catalog key of the sheet open in the window.
    std::function<std::string()> openKey;
};

class PrintCommands : public QObject {
    Q_OBJECT

public:
    // Ctrl+P anywhere in the window opens the print dialog.
    explicit PrintCommands(PrintSetup setup, QObject* parent = nullptr);
    ~PrintCommands() override;

    SheetCache& cache() { return *cache_; }
    PrintRun& run() { return *run_; }
    ExportRun& exportRun() { return *export_; }
    PrintProgress* progress() const { return progress_; }
    PrintDialog* printDialog() const;
    ExportDialog* exportDialog() const;

public slots:
    void openPrintDialog();
    void quickPrint();
    void openExportDialog();

public:
    // "In bảng": the pages of a table the caller prepared, with the remembered options.
    void printShown(std::vector<output::SheetInPtr> sheets);

private:
    void failed(const output::KetQuaIn& result);

    PrintSetup setup_;
    std::unique_ptr<SheetCache> cache_;
    // Destroyed first: waits for the sheets being prepared, which use the cache and the norms.
    QThreadPool pool_;
    PrintProgress* progress_ = nullptr;
    PrintRun* run_ = nullptr;
    ExportRun* export_ = nullptr;
    QPointer<PrintDialog> printDialog_;
    QPointer<ExportDialog> exportDialog_;
};

// The catalog key of a sheet shown for a work item: "<sheet id>:<work item id>" for the sheets
// each work item has, the sheet id for the project-wide ones.
std::string khoaSheetDangMo(const json::Value& duAn, const QString& sheetId,
                            const QString& workItemId);

}  // namespace velor::ui

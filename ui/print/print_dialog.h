#pragma once

// The print dialog "In": on the left the print button, the error line, the options and the tick
// list; on the right the page-accurate preview of the print set, or of a sheet outside it.

#include <functional>
#include <string>
#include <vector>

#include <QList>

#include "core/document/json_value.h"
#include "output/render_catalog.h"
#include "output/render_device.h"
#include "output/render_print_set.h"
#include "output/render_run.h"
#include "ui/dialog_frame.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace velor::ui {

class PrintOptions;
class PrintPreview;
class PrintRun;
class TickList;

class PrintDialog : public DialogFrame {
    Q_OBJECT

public:
    // `openKey` is the catalog key of the sheet open in the window, previewed first.
    PrintDialog(PrintRun& run, std::string openKey, std::function<void()> openExport);

    PrintOptions* options() const { return options_; }
    PrintPreview* preview() const { return preview_; }
    TickList* tickList() const { return ticks_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* exportButton() const { return export_; }
    QPushButton* showSetButton() const { return showSet_; }
    QPushButton* printOpenButton() const { return printOpen_; }
    QLabel* errorLine() const { return error_; }
    QLabel* summary() const { return summary_; }
    const std::string& previewed() const { return previewKey_; }
    // The pages of the ticked sheets, once prepared.
    const std::vector<output::TrangBo>& setPages() const { return pages_; }
    bool preparing() const { return preparing_; }

    // Prints the set with the dialog's options.
    void printSet();
    // Prints every page of the sheet open in the window with the dialog's options.
    void printOpenSheet();
    // Shows that entry in the preview.
    void previewEntry(const std::string& key);
    // Back to the ticked sheets, from their first page.
    void previewSet();

signals:
    // After each round of preparation has reached the preview.
    void prepared();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void refresh();
    void printEntries(std::vector<output::MucCatalog> entries, const output::TuyChonIn& options);
    void prepare();
    void showPreview();
    void updateButtons();
    void listPrinters();
    QString describe(const output::TrangBo& page, bool outside) const;

    PrintRun& run_;
    std::string openKey_;
    std::string previewKey_;
    std::function<void()> openExport_;
    std::vector<output::SheetInPtr> sheets_;  // of the ticked entries, in print order
    std::vector<std::string> sheetKeys_;      // their catalog keys
    std::vector<output::TrangBo> pages_;
    output::SheetInPtr alone_;  // a previewed sheet outside the set
    unsigned generation_ = 0;
    bool preparing_ = false;
    bool printersKnown_ = false;
    // The previewed entry was asked for (the open sheet, or a name clicked): it stays in the
    // preview though it is not ticked, until the ticks change.
    bool chosenByName_ = true;

    QPushButton* print_ = nullptr;
    QPushButton* export_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* error_ = nullptr;
    PrintOptions* options_ = nullptr;
    TickList* ticks_ = nullptr;
    QScrollArea* leftScroll_ = nullptr;
    QWidget* leftHolder_ = nullptr;
    PrintPreview* preview_ = nullptr;
    QPushButton* showSet_ = nullptr;
    QPushButton* printOpen_ = nullptr;
};

// The page description: "Hồ sơ chung" or "Hạng mục <i>", the sheet name and "trang p/n", after
// "Chưa có trong bộ in · " for a sheet outside the set.
QString moTaTrang(const json::Value& duAn, const output::TrangBo& page, bool outside);

}  // namespace velor::ui

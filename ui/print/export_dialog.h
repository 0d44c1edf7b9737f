#pragma once

// The export dialog "Xuất Excel": the export mode, the tick list over the free catalog, and the
// buttons that export the ticked sheets or the sheet open in the window, with the result below.

#include <string>

#include <vector>

#include "output/render_catalog.h"
#include "ui/dialog_frame.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace velor::ui {

class DocumentStore;
class ExportRun;
class TickList;

class ExportDialog : public DialogFrame {
    Q_OBJECT

public:
    ExportDialog(QWidget* window, DocumentStore& store, ExportRun& run, std::string openKey);

    TickList* tickList() const { return ticks_; }
    QPushButton* exportButton() const { return export_; }
    QPushButton* exportOpenButton() const { return exportOpen_; }
    QRadioButton* linkedButton() const { return linked_; }
    QRadioButton* plainButton() const { return plain_; }
    QLabel* result() const { return result_; }
    QPushButton* stopButton() const { return stop_; }
    QLabel* progress() const { return progress_; }

    void exportTicked();
    void exportOpenSheet();

signals:
    // Each export that ended, with its result shown.
    void finished();

private:
    void refresh();
    void updateButtons();
    void start(std::vector<output::MucCatalog> entries);

    DocumentStore& store_;
    ExportRun& run_;
    std::string openKey_;
    QRadioButton* linked_ = nullptr;
    QRadioButton* plain_ = nullptr;
    TickList* ticks_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* exportOpen_ = nullptr;
    QPushButton* stop_ = nullptr;
    QLabel* progress_ = nullptr;
    QLabel* result_ = nullptr;
};

}  // namespace velor::ui

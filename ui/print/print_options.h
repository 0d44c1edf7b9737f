#pragma once

// The settings column of the print dialog: print mode, printer, page range, copies, two-sided and
// grey-scale printing, paper, margins with their recommended ranges, and page numbers.

#include <array>
#include <string>

#include <QList>
#include <QWidget>

#include "core/document/json_value.h"
#include "output/render_device.h"
#include "output/render_run.h"
#include "sheets/margins.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace velor::ui {

class PrintOptions : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMostCopies = 99;

    explicit PrintOptions(QWidget* parent = nullptr);

    // The mode, margins and numbering stored in the document.
    void showDocument(const json::Value& duAn);
    // "Lưu thành PDF" first, then the printers; `chosen` empty picks PDF.
    void setPrinters(const QList<output::MayIn>& printers, const QString& chosen, bool haiMat,
                     bool denTrang);
    // Marks the range box when its text is no valid range of that many pages.
    void markRange(bool valid);

    output::TuyChonIn options() const;
    QString rangeText() const;

    QComboBox* printerBox() const { return printer_; }
    QLineEdit* rangeBox() const { return range_; }
    QSpinBox* copiesBox() const { return copies_; }
    QLineEdit* marginBox(std::size_t i) const { return margins_[i]; }
    QComboBox* numberingBox() const { return numbering_; }
    QRadioButton* freeModeButton() const { return free_; }
    QRadioButton* treeModeButton() const { return tree_; }
    QLabel* virtualPdfNote() const { return virtualNote_; }
    QLabel* marginWarning() const { return marginWarning_; }
    QLabel* numberingNote() const { return numberingNote_; }
    QLabel* numberingRoomNote() const { return roomNote_; }
    QPushButton* resetMarginsButton() const { return reset_; }

signals:
    void modeRequested(bool tuyY);
    void marginsRequested(const sheets::Le& le);
    void numberingRequested(const std::string& viTri);
    // Printer, range, copies, two-sided or grey scale changed.
    void optionsChanged();

private:
    void applyMargin(std::size_t i);
    void printerChanged();

    sheets::Le le_;
    QRadioButton* tree_ = nullptr;
    QRadioButton* free_ = nullptr;
    QComboBox* printer_ = nullptr;
    QLabel* virtualNote_ = nullptr;
    QLineEdit* range_ = nullptr;
    QWidget* printerOnly_ = nullptr;
    QSpinBox* copies_ = nullptr;
    QCheckBox* duplex_ = nullptr;
    QCheckBox* grey_ = nullptr;
    std::array<QLineEdit*, 4> margins_{};
    QPushButton* reset_ = nullptr;
    QLabel* marginWarning_ = nullptr;
    QComboBox* numbering_ = nullptr;
    QLabel* numberingNote_ = nullptr;
    QLabel* roomNote_ = nullptr;
};

}  // namespace velor::ui

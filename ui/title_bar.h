#pragma once

// The header, which is also the window's title bar: dragging it moves the window. It carries the
// file, undo, output and price commands, the norms set, the price table label, the settings
// button and the window buttons.

#include <QWidget>

#include "core/document/json.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace velor::ui {

struct ThemeColours;

class TitleBar : public QWidget {
    Q_OBJECT

public:
    explicit TitleBar(QWidget* parent = nullptr);

    void showDocument(const json::Value& duAn);
    // The price periods in use, shown as the "Bảng giá" box's tooltip.
    void setPriceTablesTip(const QString& tip);
    void setUndoState(bool canUndo, bool canRedo);
    void setMaximised(bool maximised);
    void setColours(const ThemeColours& colours);
    // A newer version is known (its number), or none (empty): the settings button's mark and tip.
    void setUpdateOffer(const QString& version);
    QToolButton* settingsButton() const { return settings_; }

    QLineEdit* priceTableBox() const { return bangGia_; }

signals:
    void newRequested();
    void openRequested();
    void saveRequested();
    void undoRequested();
    void redoRequested();
    void settingsRequested();
    // "In", "In nhanh" and "Xuất Excel".
    void printRequested();
    void quickPrintRequested();
    void exportRequested();
    // "Thông tin công trình".
    void projectInfoRequested();
    // "Giá tỉnh": the province price dialog.
    void provincePricesRequested();
    // Each keystroke in the "Bảng giá" box.
    void priceTableEdited(const QString& text);
    void minimiseRequested();
    void maximiseToggled();
    void closeRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QToolButton* command(const QString& text, const QString& tip, const char* name);
    // On a narrow window the product name, the captions and the longest label give way first.
    void fitWidth();
    void showSettingsButton();

    QLabel* logo_ = nullptr;
    QLabel* product_ = nullptr;
    QLabel* normsCaption_ = nullptr;
    QLabel* priceCaption_ = nullptr;
    QToolButton* projectInfo_ = nullptr;
    QToolButton* export_ = nullptr;
    QToolButton* undo_ = nullptr;
    QToolButton* redo_ = nullptr;
    QToolButton* settings_ = nullptr;
    QToolButton* minimise_ = nullptr;
    QToolButton* maximise_ = nullptr;
    QToolButton* close_ = nullptr;
    QComboBox* boDinhMuc_ = nullptr;
    QLineEdit* bangGia_ = nullptr;
    bool maximised_ = false;
    QColor iconColour_;
    QColor markColour_;
    QString updateOffer_;
};

}  // namespace velor::ui

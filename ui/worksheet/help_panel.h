#pragma once

// "Hướng dẫn bảng Công trình": how to type in the worksheet, its keys and its text colours, in a
// panel that closes on a press outside it or on Escape.

#include <QFrame>

class QScrollArea;

namespace velor::ui {

class HelpPanel : public QFrame {
    Q_OBJECT

public:
    explicit HelpPanel(QWidget* parent);

    // Shows the panel under `anchor`, kept inside the anchor's screen area and window.
    void openAt(QWidget* anchor);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QScrollArea* scroll_ = nullptr;
};

// Opens the panel under the toolbar button `anchor`; it deletes itself once closed.
HelpPanel* moHuongDan(QWidget* anchor);

}  // namespace velor::ui

#pragma once

// The print and export progress in the window's status bar: the step being done, a bar, and the
// final sentence for twenty seconds.

#include <QTimer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace velor::ui {

class StatusBar;

class PrintProgress : public QWidget {
    Q_OBJECT

public:
    static constexpr int kResultMs = 20000;

    // Placed in the status bar, before its total.
    explicit PrintProgress(StatusBar* statusBar);

    // A step with its count (done of total); total 0 runs the bar without an end.
    void showStep(const QString& text, int done = -1, int total = -1);
    // The result sentence, cleared after twenty seconds.
    void showResult(const QString& text);
    void clear();

    QString text() const;
    // "Dừng", shown with each step while a run can still be stopped.
    QPushButton* stopButton() const { return stop_; }

signals:
    void stopRequested();

private:
    QLabel* text_ = nullptr;
    QPushButton* stop_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QTimer clearTimer_;
};

}  // namespace velor::ui

#pragma once

// The bottom line: the norms state (or a failure of the saved copies in its place), "Tự lưu trên
// máy", the undo message for a few seconds, and on the right the project's direct cost.

#include <optional>

#include <QTimer>
#include <QWidget>

#include "core/number/decimal.h"

class QLabel;

namespace velor::ui {

class ElidedLabel;

class StatusBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kUndoMessageMs = 6000;

    explicit StatusBar(QWidget* parent = nullptr);

    void setNorms(const QString& text, bool error);
    // A failure of saving or of reading the saved copy; it takes the norms state's place until
    // cleared with an empty text.
    void setFailure(const QString& text);
    // The price periods in use (after "Tự lưu trên máy"); nothing shown for an empty text.
    void setPrices(const QString& text, bool error);
    // Shown for six seconds; a new message starts the time again.
    void showUndoMessage(const QString& text);
    // The sum of the work items' VL + NC + M; zero shows "Chưa có giá".
    void setTotal(const Decimal& total);

    QString leftText() const;
    QString totalText() const;
    bool showsError() const;

private:
    void refresh();

    QLabel* state_ = nullptr;
    QLabel* autosave_ = nullptr;
    QLabel* pricesSeparator_ = nullptr;
    ElidedLabel* prices_ = nullptr;
    QLabel* undoSeparator_ = nullptr;
    QLabel* undo_ = nullptr;
    QLabel* total_ = nullptr;
    QString norms_;
    bool normsError_ = false;
    QString failure_;
    QTimer undoTimer_;
};

// "TT38/2026: 18.260 mã định mức".
QString normsSummary(const QString& boDinhMuc, std::size_t soMa);

}  // namespace velor::ui

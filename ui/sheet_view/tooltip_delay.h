#pragma once

// Cell tips of a grid after a delay of the view's own choosing rather than the platform's: the
// system's tip request is taken over, and the tip of the cell under the pointer shown once the
// pointer has rested on it that long.

#include <QObject>
#include <QPersistentModelIndex>
#include <QPoint>

class QAbstractItemView;
class QTimer;

namespace velor::ui {

inline constexpr int kGoiYSauMs = 400;

class GoiYCham : public QObject {
    Q_OBJECT

public:
    GoiYCham(QAbstractItemView* view, int delayMs = kGoiYSauMs);
    int khoang() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show();

    QAbstractItemView* view_;
    QTimer* timer_;
    QPoint at_;
    QPersistentModelIndex cell_;
};

}  // namespace velor::ui

/*
 * Swallows the view's tool tip events and runs a single-shot timer from mouse moves instead. The
 * cell and point last noted are shared between the event filter, which starts or stops the timer,
 * and show, which displays the tip when it fires.
 */
#include "ui/sheet_view/tooltip_delay.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>

namespace velor::ui {

GoiYCham::GoiYCham(QAbstractItemView* view, int delayMs)
    : QObject(view), view_(view), timer_(new QTimer(this))
{
    timer_->setObjectName(QStringLiteral("goiYCham"));
    timer_->setSingleShot(true);
    timer_->setInterval(delayMs);
    connect(timer_, &QTimer::timeout, this, &GoiYCham::show);
    view->viewport()->installEventFilter(this);
}

int GoiYCham::khoang() const
{
    return timer_->interval();
}

bool GoiYCham::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != view_->viewport()) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::ToolTip:
        // The platform's own delay has passed; ours decides.
        return true;
    case QEvent::MouseMove: {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        const QModelIndex cell = view_->indexAt(at);
        if (cell != cell_) {
            // Moving on from a shown tip changes it at once, as tips do elsewhere.
            cell_ = cell;
            at_ = at;
            if (QToolTip::isVisible()) {
                show();
            } else {
                // Entering another cell restarts the full wait: after 300 of 400 ms the count
                // begins again. Moves within the same cell leave a running timer alone.
                timer_->start();
            }
        } else if (!timer_->isActive() && !QToolTip::isVisible()) {
            at_ = at;
            timer_->start();
        }
        break;
    }
    case QEvent::Leave:
        // Forgetting the cell makes a return to it count as a new entry.
        cell_ = QPersistentModelIndex();
        timer_->stop();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        timer_->stop();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void GoiYCham::show()
{
    // The cell is looked up again because the view may have scrolled or changed during the wait.
    const QModelIndex index = view_->indexAt(at_);
    const QString tip = index.isValid() ? index.data(Qt::ToolTipRole).toString() : QString();
    if (tip.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    // The cell's rectangle makes Qt hide the tip once the pointer leaves it.
    QToolTip::showText(view_->viewport()->mapToGlobal(at_), tip, view_->viewport(),
                       view_->visualRect(index));
}

}  // namespace velor::ui

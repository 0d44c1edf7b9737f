/*
 * Gives a window resizable borders through an application-wide event filter, since the pointer is
 * usually over a child widget and not the window itself. Each mouse event for a widget of the
 * window has its global position turned into a set of edges. A move with no button held only
 * changes the cursor, and a left press on an edge hands the drag to the system.
 */
#include "ui/window_edges.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace velor::ui {

namespace {

Qt::CursorShape cursorFor(Qt::Edges edges)
{
    const bool left = edges.testFlag(Qt::LeftEdge);
    const bool right = edges.testFlag(Qt::RightEdge);
    const bool top = edges.testFlag(Qt::TopEdge);
    const bool bottom = edges.testFlag(Qt::BottomEdge);
    // Left with top, or right with bottom, lies on the falling diagonal; the other two corners lie
    // on the rising one.
    if ((left && top) || (right && bottom)) {
        return Qt::SizeFDiagCursor;
    }
    if ((right && top) || (left && bottom)) {
        return Qt::SizeBDiagCursor;
    }
    return left || right ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

}  // namespace

WindowEdges::WindowEdges(QWidget* window) : QObject(window), window_(window)
{
    qApp->installEventFilter(this);
}

Qt::Edges WindowEdges::edgesAt(const QPoint& globalPosition) const
{
    if (window_->isMaximized() || window_->isFullScreen()) {
        return {};
    }
    // Global coordinates are mapped to the window because the event's own position is relative to
    // whichever child received it.
    const QPoint p = window_->mapFromGlobal(globalPosition);
    const QRect r = window_->rect();
    if (!r.contains(p)) {
        return {};
    }
    Qt::Edges edges;
    if (p.x() < kBorder) {
        edges |= Qt::LeftEdge;
    }
    // With a width of 800 and a border of 5, x from 0 to 4 is the left edge and 795 to 799 the
    // right.
    if (p.x() >= r.width() - kBorder) {
        edges |= Qt::RightEdge;
    }
    if (p.y() < kBorder) {
        edges |= Qt::TopEdge;
    }
    if (p.y() >= r.height() - kBorder) {
        edges |= Qt::BottomEdge;
    }
    return edges;
}

bool WindowEdges::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::MouseMove && type != QEvent::MouseButtonPress) ||
        !watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != window_) {
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const Qt::Edges edges = edgesAt(mouse->globalPosition().toPoint());
    if (type == QEvent::MouseMove && mouse->buttons() == Qt::NoButton) {
        if (edges) {
            window_->setCursor(cursorFor(edges));
            cursorSet_ = true;
        } else if (cursorSet_) {
            // The flag limits this to a cursor set above, so one that other code gave the window
            // is left alone.
            window_->unsetCursor();
            cursorSet_ = false;
        }
        return false;
    }
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton && edges &&
        window_->windowHandle() != nullptr) {
        window_->windowHandle()->startSystemResize(edges);
        // Consumed, so the widget under the border does not take the press as a click.
        return true;
    }
    return false;
}

}  // namespace velor::ui

#include "ui/sheet_view/grid_table.h"

#include <QKeyEvent>
#include <QPainter>

namespace velor::ui {

// Steps over the whole height of a merged cell: from row 4 with a span of 3 the focus goes to row
// 7. On the last row it stays.
void BangLuoi::moveDown()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        return;
    }
    const int below = current.row() + std::max(1, rowSpan(current.row(), current.column()));
    if (below < model()->rowCount()) {
        setCurrentIndex(model()->index(below, current.column()));
    }
}

void BangLuoi::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (state() != EditingState) {
        if (enter && event->modifiers() == Qt::NoModifier) {
            if (!(onEnter && onEnter())) {
                moveDown();
            }
            return;
        }
        if (event->key() == Qt::Key_Delete && onXoa) {
            onXoa();
            return;
        }
        if (event->matches(QKeySequence::Copy) && onChep) {
            onChep();
            return;
        }
        if (event->matches(QKeySequence::Cut) && onCat) {
            onCat();
            return;
        }
        if (event->matches(QKeySequence::Paste) && onDan) {
            onDan();
            return;
        }
        const bool menuKey =
            event->key() == Qt::Key_Menu ||
            (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
        if (menuKey) {
            // The cell menu of the focused cell, opened where the cell is, as a right click on
            // it would (viewport coordinates, as a scroll area's menu request carries).
            const QModelIndex current = currentIndex();
            const QRect cell = current.isValid() ? visualRect(current) : QRect();
            const QPoint at = cell.isValid() && viewport()->rect().intersects(cell)
                                  ? cell.intersected(viewport()->rect()).center()
                                  : viewport()->rect().center();
            emit customContextMenuRequested(at);
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void BangLuoi::keyboardSearch(const QString&)
{
    // Typing on a cell that takes no text (a locked or linked figure) must change nothing; the
    // type-ahead search would jump to another cell beginning with the typed letter and start an
    // edit there.
}

void BangLuoi::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, hint);
    // Qt's stock delegates send this hint when Enter commits; leaving the editor by losing focus
    // sends another, and the focus then stays.
    if (hint == QAbstractItemDelegate::SubmitModelCache) {
        moveDown();
    }
}

QModelIndex BangLuoi::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    if (!(modifiers & Qt::ShiftModifier) || !next.isValid() || next.row() >= pinnedRows_) {
        return next;
    }
    // Extending stops at the first body row; from a pinned cell there is no range to extend.
    const QModelIndex current = currentIndex();
    if (!current.isValid() || current.row() < pinnedRows_ || pinnedRows_ >= model()->rowCount()) {
        return current;
    }
    // With 3 pinned rows, Shift+Page Up from row 5 that would reach row 0 ends at row 3.
    return model()->index(pinnedRows_, next.column());
}

void BangLuoi::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags)
{
    QRect clamped = rect.normalized();
    if (pinnedRows_ > 0 && pinnedRows_ < model()->rowCount()) {
        const int firstBody = rowViewportPosition(pinnedRows_);
        // A drag or Shift+click reaching from the body up never pulls the pinned rows in.
        if (clamped.top() < firstBody && clamped.bottom() >= firstBody) {
            clamped.setTop(firstBody);
        }
    }
    QTableView::setSelection(clamped, flags);
}

void BangLuoi::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (onVePhu) {
        // The painter is opened after the base class has finished, so its drawing lies on top of
        // the cells.
        QPainter painter(viewport());
        onVePhu(painter);
    }
}

}  // namespace velor::ui

#include "ui/sheet_view/grid_table.h"

#include <QKeyEvent>

namespace velor::ui {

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
    }
    QTableView::keyPressEvent(event);
}

void BangLuoi::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache) {
        moveDown();
    }
}

}  // namespace velor::ui

#pragma once

// The table the sheet is drawn in: Enter confirms and moves down, Delete clears, plain arrows
// collapse the range, and a confirmed edit moves the focus one row down. Shift+F10 and the Menu key
// ask for the focused cell's menu; typing on a cell that takes no text does nothing. A range never
// reaches into the pinned header rows, and what the view lays over the cells is painted last.

#include <functional>

#include <QTableView>

class QPainter;

namespace velor::ui {

class BangLuoi : public QTableView {
    Q_OBJECT

public:
    using QTableView::QTableView;

    std::function<void()> onXoa;    // Delete
    std::function<bool()> onEnter;  // Enter on a cell not being typed in; true when handled
    std::function<void()> onChep;   // Ctrl+C
    std::function<void()> onCat;    // Ctrl+X
    std::function<void()> onDan;    // Ctrl+V
    // Paints over the cells, in viewport coordinates.
    std::function<void(QPainter&)> onVePhu;

    void moveDown();
    void keyboardSearch(const QString& search) override;
    // Rows from the top that are pinned and never part of a range.
    void datSoDongGhim(int rows) { pinnedRows_ = rows; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int pinnedRows_ = 0;
};

}  // namespace velor::ui

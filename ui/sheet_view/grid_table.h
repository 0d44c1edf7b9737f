#pragma once

// The table the sheet is drawn in: Enter confirms and moves down, Delete clears, plain arrows
// collapse the range, and a confirmed edit moves the focus one row down.

#include <functional>

#include <QTableView>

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

    void moveDown();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
};

}  // namespace velor::ui

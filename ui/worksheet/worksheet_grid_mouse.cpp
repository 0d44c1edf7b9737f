// What the worksheet grid does with the mouse: selecting cells, rows and columns, dragging the
// row heights and column widths, the context menus, and tooltips after 400 ms.

#include <algorithm>

#include <QMouseEvent>
#include <QToolTip>

#include "sheets/change_badge.h"
#include "sheets/change_mark_texts.h"
#include "ui/worksheet/worksheet_grid.h"
#include "ui/worksheet/worksheet_grid_drag.h"
#include "ui/worksheet/worksheet_model.h"

namespace velor::ui {

// Returns the row whose lower edge is within kVungKeo of the pointer in the number strip, or -1.
// With a kVungKeo of 4 and a row from y 100 to 126, y 123 gives that row, y 102 gives the row
// above and y 112 gives -1.
int WorksheetGrid::handleRow(QPoint at) const
{
    if (at.x() >= kRongSoDong || at.y() < kCaoChuCot) {
        return -1;
    }
    const int row = rowAtY(at.y());
    if (row < 0) {
        return -1;
    }
    const int bottom = visualY(row) + caoDongHien(row);
    if (bottom - at.y() <= kVungKeo) {
        return row;
    }
    // The row above counts only if both rows are pinned or both scrolled. Under the pinned rows,
    // the row drawn just above the first scrolled one needn't be its neighbour in the model.
    if (at.y() - visualY(row) <= kVungKeo && row > 0 &&
        (row < pinnedRows()) == (row - 1 < pinnedRows())) {
        return row - 1;
    }
    return -1;
}

// The same test for column edges, in the letter strip only: near the right edge it gives this
// column, near the left edge the previous one.
int WorksheetGrid::handleColumn(QPoint at) const
{
    if (at.y() >= kCaoChuCot) {
        return -1;
    }
    const int column = columnAtX(at.x());
    if (column < 0) {
        return -1;
    }
    if (visualX(column) + rongCot(column) - at.x() <= kVungKeo) {
        return column;
    }
    if (at.x() - visualX(column) <= kVungKeo && column > 0) {
        return column - 1;
    }
    return -1;
}

// Decides from the place and the button what the press selects and which kind of drag it starts.
// The moves that follow read only drag_, so kind, index and start must be set here.
void WorksheetGrid::mousePressEvent(QMouseEvent* event)
{
    QToolTip::hideText();
    tooltip_.stop();
    if (codeOpen_) {
        return;
    }
    // Taking the focus ends an open line edit through its FocusOut. This happens before rows and
    // cells are looked up, so the click is resolved against the grid as it is after the
    // confirmation.
    setFocus();
    const QPoint at = event->position().toPoint();
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    const bool left = event->button() == Qt::LeftButton;
    // Reset first, so that a press which starts nothing leaves no earlier drag behind.
    drag_->kind = Drag::Kind::None;
    drag_->start = at;
    if (at.y() < kCaoChuCot) {
        const int column = columnAtX(at.x());
        // The edge is tested before the letter, as a point near an edge also lies inside a column.
        // The column resized can be the one to the left of the pointer.
        if (left && handleColumn(at) >= 0) {
            drag_->kind = Drag::Kind::ColumnWidth;
            drag_->index = handleColumn(at);
            drag_->startSize = rongCot(drag_->index);
        } else if (column >= 0 && !left && xuLy_.menuCot) {
            xuLy_.menuCot(column, event->globalPosition().toPoint());
        } else if (column >= 0 && left) {
            // A plain click only selects the column. The move is merely prepared: dropBefore stays
            // -1 until the pointer has gone far enough, and release then does nothing.
            chonCaCot(column);
            drag_->kind = Drag::Kind::ColumnMove;
            drag_->index = column;
            drag_->dropBefore = -1;
        }
        return;
    }
    if (at.x() < kRongSoDong) {
        const int row = rowAtY(at.y());
        if (left && handleRow(at) >= 0) {
            drag_->kind = Drag::Kind::RowHeight;
            drag_->index = handleRow(at);
            const std::optional<int> hand = model_.caoTay(drag_->index);
            drag_->startSize = hand.value_or(26);
        } else if (row >= 0) {
            // Only the left button extends the rows with Shift. Other buttons select the row, so
            // that the menu opened next applies to it.
            chonDong(row, shift && left);
            drag_->kind = left ? Drag::Kind::Rows : Drag::Kind::None;
            if (!left && xuLy_.menu) {
                xuLy_.menu(event->globalPosition().toPoint(), focus_);
            }
        }
        return;
    }
    const std::optional<OLuoiChon> cell = oTai(at);
    if (!left) {
        // A right click inside a block of several cells keeps the block, so the menu can act on
        // all of it. Outside the block, the clicked cell becomes the selection.
        if (cell && !(laKhoi() && khoi().chua(cell->dong, cell->cot))) {
            chonO(*cell);
        }
        if (event->button() == Qt::RightButton && xuLy_.menu) {
            // The cell may be absent here, when the click fell on the empty space beside or below
            // the table.
            xuLy_.menu(event->globalPosition().toPoint(), cell);
        }
        return;
    }
    if (cell) {
        chonO(*cell, shift);
        drag_->kind = Drag::Kind::Cells;
    }
}

void WorksheetGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    switch (drag_->kind) {
    case Drag::Kind::ColumnWidth: {
        // Measured from the press, not from the last move, so rounding or a stop at the limit
        // never adds up. A width of 90 pressed at x 300 becomes 120 at x 330, and 20 at x 200.
        const int width = std::max(20, drag_->startSize + at.x() - drag_->start.x());
        widths_[static_cast<std::size_t>(drag_->index)] = width;
        relayout();
        return;
    }
    case Drag::Kind::ColumnMove:
        // Less than 8 pixels still counts as a click, so a slightly shaky one doesn't reorder
        // columns.
        if (std::abs(at.x() - drag_->start.x()) >= 8) {
            // The pointer is held at the left end of the letters, so dragging over the row numbers
            // still finds the first column shown there. With a column at x 200 and 100 wide, x 230
            // drops before it and x 270 after it; beyond the last column the target is the column
            // count.
            const int over = columnAtX(std::max(at.x(), kRongSoDong));
            const int count = model_.columnCount();
            int before = over < 0 ? count : over;
            if (over >= 0 && at.x() > visualX(over) + rongCot(over) / 2) {
                before = over + 1;
            }
            drag_->dropBefore = before;
            viewport()->setCursor(Qt::ClosedHandCursor);
            viewport()->update();
        }
        return;
    case Drag::Kind::RowHeight:
        // Without vertical movement no height is held, so a mere click on the edge reports nothing
        // on release.
        if (at.y() != drag_->start.y()) {
            // Held beside the model while dragging, with a floor of 8. The caoDong callback hears
            // of the height only on release.
            drag_->heldHeights[drag_->index] =
                std::max(8, drag_->startSize + at.y() - drag_->start.y());
            updateRows();
        }
        return;
    case Drag::Kind::Cells:
        // Skipping the cell already focused avoids selecting it again at every pixel of movement.
        if (const std::optional<OLuoiChon> cell = oTai(at); cell && *cell != focus_) {
            chonO(*cell, true);
        }
        return;
    case Drag::Kind::Rows:
        if (const int row = rowAtY(at.y()); row >= 0 && row != focus_.dong) {
            chonDong(row, true);
        }
        return;
    case Drag::Kind::None:
        break;
    }
    // Reached only when nothing is being dragged: cursor shape, tooltip and row highlight belong
    // to hovering.
    if (handleRow(at) >= 0) {
        viewport()->setCursor(Qt::SplitVCursor);
    } else if (handleColumn(at) >= 0) {
        viewport()->setCursor(Qt::SplitHCursor);
    } else {
        viewport()->unsetCursor();
    }
    if (QToolTip::isVisible() && (oTai(at) != oTai(tooltipAt_) || handleRow(at) >= 0)) {
        QToolTip::hideText();
    }
    // Each move restarts the timer, so the tooltip waits until the pointer rests. showTooltip
    // reads the place back from tooltipAt_.
    tooltipAt_ = at;
    tooltip_.start();
    pointAtRow(at.y() >= kCaoChuCot ? rowAtY(at.y()) : -1);
}

void WorksheetGrid::mouseReleaseEvent(QMouseEvent*)
{
    // The drag is ended before any callback runs, so code called from here doesn't find one still
    // in progress.
    const Drag::Kind kind = std::exchange(drag_->kind, Drag::Kind::None);
    if (kind == Drag::Kind::ColumnMove) {
        viewport()->unsetCursor();
        const int before = std::exchange(drag_->dropBefore, -1);
        viewport()->update();
        // Dropping column 3 before 3 or before 4 leaves it where it is, so doiCho isn't called for
        // either. A value of -1 means the drag never passed its threshold.
        if (before >= 0 && before != drag_->index && before != drag_->index + 1 && xuLy_.doiCho) {
            xuLy_.doiCho(drag_->index, before);
        }
        return;
    }
    if (kind == Drag::Kind::ColumnWidth && xuLy_.rongCot) {
        xuLy_.rongCot(drag_->index, widths_[static_cast<std::size_t>(drag_->index)]);
    }
    if (kind == Drag::Kind::RowHeight) {
        const auto held = drag_->heldHeights.find(drag_->index);
        if (held != drag_->heldHeights.end()) {
            const int height = held->second;
            // The held height is removed before caoDong is called, so that updateRows lays the row
            // out without the temporary value.
            drag_->heldHeights.erase(held);
            if (xuLy_.caoDong) {
                xuLy_.caoDong(drag_->index, height);
            }
            updateRows();
        }
    }
}

// On a row edge this asks for the automatic height by passing no value to caoDong. On a cell it
// selects first, because batDauSua works on the focused cell.
void WorksheetGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (const int row = handleRow(at); row >= 0) {
        drag_->kind = Drag::Kind::None;
        if (xuLy_.caoDong) {
            xuLy_.caoDong(row, std::nullopt);
        }
        return;
    }
    if (const std::optional<OLuoiChon> cell = oTai(at); cell && event->button() == Qt::LeftButton) {
        chonO(*cell);
        batDauSua();
    }
}

bool WorksheetGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        // Tooltips come from the grid's own 400 ms timer.
        return true;
    }
    if (event->type() == QEvent::Leave) {
        tooltip_.stop();
        pointAtRow(-1);
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// The edge of a row is tested before the cells and letters. The area passed to QToolTip makes Qt
// hide the tip once the pointer leaves it; for a row edge it stays empty, which sets no such
// limit.
void WorksheetGrid::showTooltip()
{
    const QPoint at = tooltipAt_;
    QString text;
    QRect area;
    if (handleRow(at) >= 0) {
        text = QStringLiteral("Kéo để đổi chiều cao dòng, nháy đúp để về tự động");
    } else if (at.y() < kCaoChuCot) {
        if (const int column = columnAtX(at.x()); column >= 0) {
            text = model_.headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString();
            area = QRect(visualX(column), 0, rongCot(column), kCaoChuCot);
        }
    } else if (const std::optional<OLuoiChon> cell = oTai(at)) {
        text = model_.data(model_.index(cell->dong, cell->cot), Qt::ToolTipRole).toString();
        area = hinhO(*cell);
        // Only amount columns look for a change record. The change is shown above the cell's own
        // tooltip, with a blank line between them.
        const std::optional<SoDoi> changed =
            sheets::laCotThanhTien(model_.cot()[static_cast<std::size_t>(cell->cot)])
                ? dauDoi(cell->dong)
                : std::nullopt;
        if (changed) {
            const QString mark =
                QString::fromStdString(std::string(sheets::kTieuDeDau) + "\n" + changed->nhan +
                                       "\n" + sheets::cuMoi(*changed));
            text = text.isEmpty() ? mark : mark + QStringLiteral("\n\n") + text;
        }
    }
    if (!text.isEmpty()) {
        QToolTip::showText(viewport()->mapToGlobal(at), text, viewport(), area);
    }
}

void WorksheetGrid::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

// When this returns false, Qt passes Tab and Backtab on to keyPressEvent, which moves the
// selection.
bool WorksheetGrid::focusNextPrevChild(bool)
{
    // Tab moves between cells, not out of the grid.
    return false;
}

}  // namespace velor::ui

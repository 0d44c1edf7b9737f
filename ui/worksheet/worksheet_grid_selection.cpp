// The worksheet grid's selection: the focused cell, the block (never over the title rows), whole
// rows and columns, moving with the keys and keeping the focus in sight.

#include <algorithm>

#include <QScrollBar>

#include "ui/worksheet/worksheet_grid.h"
#include "ui/worksheet/worksheet_model.h"

namespace velor::ui {

// The selection is two cells, anchor_ where it began and focus_ where it is now, and the block is
// worked out from them on each call, not stored. chonO, chonDong and chonCaCot set the pair,
// scroll, repaint and announce it with tieuDiemDoi. move only finds a target and leaves merges and
// the title limit to chonO. A negative row in focus_ means that nothing is selected. After the
// model changes, clampSelection has to bring both cells into range before the block is used to
// index rows.
KhoiChon WorksheetGrid::khoi() const
{
    if (focus_.dong < 0 || focus_.cot < 0) {
        return {};
    }
    const int first = firstBodyRow();
    // If either end is in the title rows, the block shrinks to the focused cell. Otherwise an
    // anchor at row 9, column 4 and a focus at row 6, column 2 give rows 6 to 9 and columns 2 to
    // 4.
    if (anchor_.dong < first || focus_.dong < first || anchor_.cot < 0) {
        return {focus_.dong, focus_.dong, focus_.cot, focus_.cot};
    }
    return {std::min(anchor_.dong, focus_.dong), std::max(anchor_.dong, focus_.dong),
            std::min(anchor_.cot, focus_.cot), std::max(anchor_.cot, focus_.cot)};
}

bool WorksheetGrid::laKhoi() const
{
    const KhoiChon block = khoi();
    return !block.rong() && (block.dongCuoi > block.dongDau || block.cotCuoi > block.cotDau);
}

void WorksheetGrid::clampSelection()
{
    const int rows = model_.soDong();
    const int columns = model_.columnCount();
    const auto clamp = [&](OLuoiChon& o) {
        if (rows == 0 || columns == 0) {
            o = {-1, -1};
            return;
        }
        o.dong = std::clamp(o.dong, 0, rows - 1);
        o.cot = std::clamp(o.cot, 0, columns - 1);
    };
    if (focus_.dong < 0) {
        // The first focus goes to the first body row in column "ten", or column 0 if there is
        // none. With no rows this yields -1, which the clamp below turns into no selection.
        focus_ = {std::min(firstBodyRow(), rows - 1), std::max(0, model_.cotCua("ten"))};
        anchor_ = focus_;
    }
    clamp(focus_);
    clamp(anchor_);
}

void WorksheetGrid::chonO(OLuoiChon o, bool keoDai)
{
    if (o.dong < 0 || o.cot < 0 || o.dong >= model_.soDong() || o.cot >= model_.columnCount()) {
        return;
    }
    if (const std::optional<std::pair<int, int>> owner = model_.chuGop(o.dong, o.cot)) {
        // A merged cell is selected through its first cell.
        o = {owner->first, owner->second};
    }
    const int first = firstBodyRow();
    const OLuoiChon before = focus_;
    const KhoiChon blockBefore = khoi();
    if (keoDai && anchor_.dong >= first && o.dong >= first) {
        focus_ = o;
    } else if (keoDai && anchor_.dong >= first) {
        // Extending into the title rows stops at the first body row: if that is row 5, dragging
        // from row 8 up to row 2 selects 5 to 8.
        focus_ = {first, o.cot};
    } else {
        focus_ = o;
        anchor_ = o;
    }
    cuonToi(focus_);
    viewport()->update();
    const KhoiChon blockAfter = khoi();
    // The block is compared too, because collapsing it can leave the focus where it was.
    if (before != focus_ || blockBefore.dongDau != blockAfter.dongDau ||
        blockBefore.dongCuoi != blockAfter.dongCuoi || blockBefore.cotDau != blockAfter.cotDau ||
        blockBefore.cotCuoi != blockAfter.cotCuoi) {
        emit tieuDiemDoi();
    }
}

void WorksheetGrid::chonDong(int dong, bool keoDai)
{
    const int last = model_.columnCount() - 1;
    const int first = firstBodyRow();
    if (dong < 0 || dong >= model_.soDong() || last < 0) {
        return;
    }
    // Title rows cannot be selected as whole rows, so only their first cell is.
    if (dong < first) {
        chonO({dong, 0});
        return;
    }
    const int from = keoDai && anchor_.dong >= first ? anchor_.dong : dong;
    anchor_ = {from, 0};
    focus_ = {dong, last};
    // Scrolls to the first column that is not fixed. Scrolling to focus_ would jump to the far
    // right end of the row.
    cuonToi({dong, std::max(0, std::min(focus_.cot, frozen_))});
    viewport()->update();
    emit tieuDiemDoi();
}

void WorksheetGrid::chonCaCot(int cot)
{
    const int first = firstBodyRow();
    if (cot < 0 || cot >= model_.columnCount() || first >= model_.soDong()) {
        return;
    }
    // The focus stays at the top of the column, where a paste would start.
    anchor_ = {model_.soDong() - 1, cot};
    focus_ = {first, cot};
    cuonToi(focus_);
    viewport()->update();
    emit tieuDiemDoi();
}

void WorksheetGrid::denO(const std::string& dongId, const std::string& cotId)
{
    const int row = model_.dongCua(dongId);
    int column = model_.cotCua(cotId);
    // An unknown column id keeps the current column, while an unknown row id leaves the selection
    // as it was.
    if (column < 0) {
        column = std::max(0, focus_.cot);
    }
    if (row >= 0) {
        chonO({row, column});
    }
    setFocus();
}

void WorksheetGrid::cuonToi(OLuoiChon o)
{
    // Fewer than two row tops means that no row has been laid out yet.
    if (o.dong < 0 || o.cot < 0 || tops_.size() < 2) {
        return;
    }
    if (o.dong >= pinnedRows()) {
        const int room = viewport()->height() - kCaoChuCot - titleHeight();
        const int top = rowTop(o.dong) - titleHeight();
        const int bottom = rowTop(o.dong + 1) - titleHeight();
        QScrollBar* bar = verticalScrollBar();
        if (top < bar->value()) {
            bar->setValue(top);
        } else if (bottom > bar->value() + room) {
            // With room 400 and the bar at 100, a row from 520 to 560 moves the bar to 160. A row
            // taller than the room, 520 to 1020, gives 520, so its top stays visible.
            bar->setValue(std::min(top, bottom - room));
        }
    }
    if (o.cot >= frozen_) {
        const int room = viewport()->width() - kRongSoDong - frozenWidth();
        const int left = columnLeft(o.cot) - frozenWidth();
        const int right = columnLeft(o.cot + 1) - frozenWidth();
        QScrollBar* bar = horizontalScrollBar();
        if (left < bar->value()) {
            bar->setValue(left);
        } else if (right > bar->value() + room) {
            bar->setValue(std::min(left, right - room));
        }
    }
}

int WorksheetGrid::nextShownRow(int from, int step) const
{
    return std::clamp(from + step, 0, model_.soDong() - 1);
}

void WorksheetGrid::move(int dRow, int dColumn, bool extend)
{
    if (focus_.dong < 0) {
        return;
    }
    OLuoiChon to{nextShownRow(focus_.dong, dRow),
                 std::clamp(focus_.cot + dColumn, 0, model_.columnCount() - 1)};
    // Out of a merged cell in one step, whatever its size.
    const auto owner = model_.chuGop(focus_.dong, focus_.cot);
    // With columns 2 to 4 merged and the focus on 2, Right tries 3 and 4, finds the same owner and
    // lands on 5. At the edge of the grid the target stops changing, and the break prevents an
    // endless loop.
    while (owner && model_.chuGop(to.dong, to.cot) == owner && (dRow != 0 || dColumn != 0)) {
        const OLuoiChon next{nextShownRow(to.dong, dRow),
                             std::clamp(to.cot + dColumn, 0, model_.columnCount() - 1)};
        if (next == to) {
            break;
        }
        to = next;
    }
    chonO(to, extend);
}

}  // namespace velor::ui

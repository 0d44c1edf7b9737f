// Painting the worksheet grid: four areas (the pinned title rows and the scrolled rows, each
// split into the fixed columns and the scrolled ones), then the row numbers and the letters.

#include <algorithm>

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "sheets/change_badge.h"
#include "ui/sheet_view/cell_painter.h"
#include "ui/worksheet/worksheet_grid.h"
#include "ui/worksheet/worksheet_grid_drag.h"
#include "ui/worksheet/worksheet_model.h"

namespace velor::ui {

// The rectangle a cell covers with its merge. The place comes from the visual positions, the size
// from differences between layout positions.
QRect WorksheetGrid::spanRect(int dong, int cot) const
{
    const OLuoi& o = model_.o(dong)[static_cast<std::size_t>(cot)];
    // The span is cut at the edge of the grid: with 5 columns, a cell in column 3 that claims 4
    // covers 2.
    const int across = std::clamp(o.gop, 1, model_.columnCount() - cot);
    int down = std::clamp(o.gopDoc, 1, model_.soDong() - dong);
    // A column name without a lower name fills both name rows.
    if (model_.kieu(dong) == KieuDongLuoi::TenCot && dong + 1 < model_.soDong() &&
        model_.kieu(dong + 1) == KieuDongLuoi::TenCot &&
        model_.o(dong + 1)[static_cast<std::size_t>(cot)].biGop && across == 1) {
        down = 2;
    }
    const int x = visualX(cot);
    // For a merge that reaches the last column, columnLeft is asked for the column count itself,
    // and rowTop likewise for the row count. Both must answer with the far edge there.
    const int width = columnLeft(cot + across) - columnLeft(cot);
    const int y = visualY(dong);
    const int height = rowTop(dong + down) - rowTop(dong);
    return {x, y, width, height};
}

// Draws one cell at the full size of its merge, so callers pass the first cell of a merge and
// never a covered one.
void WorksheetGrid::paintCell(QPainter& painter, int dong, int cot, const KhoiChon& block,
                              bool isBlock) const
{
    const OLuoi& o = model_.o(dong)[static_cast<std::size_t>(cot)];
    const int across = std::max(1, o.gop);
    const int down = std::max(1, o.gopDoc);
    WorksheetDelegate::TrangThaiO state;
    // The focus may sit on any cell the merge covers: one starting in column 1 with a gop of 3
    // shows it for columns 1 to 3. The selection is tested on the first cell alone.
    state.tieuDiem = focus_.dong >= dong && focus_.dong < dong + down && focus_.cot >= cot &&
                     focus_.cot < cot + across;
    state.chon = isBlock && block.chua(dong, cot);
    const std::vector<std::string>& columns = model_.cot();
    const std::string_view id = columns[static_cast<std::size_t>(cot)];
    if (!sheets::laCotThanhTien(id) || !dauDoi(dong)) {
        delegate_.ve(painter, spanRect(dong, cot), o, model_.kieu(dong), id, state);
        return;
    }
    // An amount another sheet's edit changed: in the warning colour, the first amount column
    // shown with the badge.
    OLuoi marked = o;
    // The style is changed on a copy, because the cell itself belongs to the model and must stay
    // as it is.
    marked.kieu = KieuChu::Doi;
    const QRect rect = spanRect(dong, cot);
    delegate_.ve(painter, rect, marked, model_.kieu(dong), id, state);
    // The first amount column is searched in the model's order, so a row with several of them gets
    // a single badge.
    const auto first = std::find_if(columns.begin(), columns.end(),
                                    [](const std::string& c) { return sheets::laCotThanhTien(c); });
    if (first - columns.begin() == cot) {
        veDauDoi(painter, hopDau(rect));
    }
}

// Paints rows first to last within one of the four areas. The columns follow from the clip
// rectangle, so the same code serves fixed and scrolled columns. A negative first row means there
// is nothing to paint.
void WorksheetGrid::paintRows(QPainter& painter, int first, int last, QRect clip) const
{
    const int columns = model_.columnCount();
    if (columns == 0 || first < 0) {
        return;
    }
    painter.save();
    // A merge is drawn at its full size even when it starts outside this area. The clip keeps it
    // from spilling over the neighbouring ones.
    painter.setClipRect(clip);
    const int firstColumn = std::max(0, columnAtX(clip.left()));
    int lastColumn = columnAtX(clip.right());
    // No column at the right edge means that the table ends before it, so painting goes on to the
    // last column.
    if (lastColumn < 0) {
        lastColumn = columns - 1;
    }
    const KhoiChon block = khoi();
    const bool isBlock = laKhoi();
    // Several visible cells can belong to one merge. Remembering the owners drawn in this call
    // keeps it from being painted once for each of them.
    std::vector<std::pair<int, int>> ownersDrawn;
    for (int r = first; r <= last; ++r) {
        const std::vector<OLuoi>& cells = model_.o(r);
        const KieuDongLuoi kind = model_.kieu(r);
        int c = firstColumn;
        // A cell covered from the left is drawn by the cell that spans it.
        const bool coveredFromAbove =
            kind == KieuDongLuoi::TenCot && model_.dong(r).id != dongTieuDe()[4];
        // Steps back to the cell where the merge starts: if painting begins at column 4 and
        // columns 3 and 4 are covered, it begins at 2 instead. A cell covered from above has its
        // owner in another row, so stepping left would not find it; chuGop handles that below.
        while (c > 0 && cells[static_cast<std::size_t>(c)].biGop && !coveredFromAbove) {
            --c;
        }
        for (; c <= lastColumn; ++c) {
            const OLuoi& o = cells[static_cast<std::size_t>(c)];
            if (o.biGop) {
                // A merge whose first cell is above or left of the painted area is drawn once
                // from here.
                const std::optional<std::pair<int, int>> owner = model_.chuGop(r, c);
                // An owner inside the painted range is drawn in its own turn. Only one above the
                // first row or left of the first column has to be fetched.
                if (owner && (owner->first < first || owner->second < firstColumn) &&
                    std::find(ownersDrawn.begin(), ownersDrawn.end(), *owner) ==
                        ownersDrawn.end()) {
                    ownersDrawn.push_back(*owner);
                    paintCell(painter, owner->first, owner->second, block, isBlock);
                }
                continue;
            }
            paintCell(painter, r, c, block, isBlock);
            // Skips the columns just covered: a gop of 3 at column 2 adds 2 here, and the loop's
            // own step then goes to 5.
            c += std::max(1, o.gop) - 1;
        }
    }
    painter.restore();
}

// Runs after the cells and shades the numbers and letters that the selected block crosses.
void WorksheetGrid::paintHeaders(QPainter& painter) const
{
    const MauLuoi& colours = delegate_.mau();
    const int width = viewport()->width();
    const int height = viewport()->height();
    const KhoiChon block = khoi();
    painter.setFont(font());
    // Row numbers: pinned ones, then the scrolled ones.
    const auto rowNumbers = [&](int first, int last, int top, int bottom) {
        painter.save();
        painter.setClipRect(QRect(0, top, kRongSoDong, bottom - top));
        for (int r = first; r >= 0 && r <= last; ++r) {
            const QRect rect(0, visualY(r), kRongSoDong, caoDongHien(r));
            const bool selected = !block.rong() && r >= block.dongDau && r <= block.dongCuoi;
            painter.fillRect(rect, selected ? colours.dauChon : colours.dau);
            painter.setPen(colours.vach);
            painter.drawLine(rect.bottomLeft(), rect.bottomRight());
            painter.drawLine(rect.topRight(), rect.bottomRight());
            if (dauDoi(r)) {
                // The row holds a changed amount.
                painter.fillRect(QRect(rect.left(), rect.top(), 4, rect.height()), QColor(kMauDau));
            }
            painter.setPen(colours.mo);
            // The number shown is the one stored with the row, not its index in the model.
            painter.drawText(rect.adjusted(2, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(model_.dong(r).soDong));
        }
        painter.restore();
    };
    const int body = pinnedRows();
    const int pinnedBottom = kCaoChuCot + titleHeight();
    rowNumbers(0, body - 1, kCaoChuCot, pinnedBottom);
    const int firstVisible = rowAtY(pinnedBottom);
    int lastVisible = rowAtY(height - 1);
    // No row at the bottom of the viewport means the table ends above it, so the numbers run to
    // the last row.
    if (lastVisible < 0) {
        lastVisible = model_.soDong() - 1;
    }
    rowNumbers(firstVisible, lastVisible, pinnedBottom, height);

    // Letters.
    const auto letters = [&](int first, int last, int left, int right) {
        painter.save();
        painter.setClipRect(QRect(left, 0, right - left, kCaoChuCot));
        for (int c = first; c >= 0 && c <= last; ++c) {
            const QRect rect(visualX(c), 0, rongCot(c), kCaoChuCot);
            const bool selected = !block.rong() && c >= block.cotDau && c <= block.cotCuoi;
            painter.fillRect(rect, selected ? colours.dauChon : colours.dau);
            painter.setPen(colours.vach);
            painter.drawLine(rect.topRight(), rect.bottomRight());
            painter.drawLine(rect.bottomLeft(), rect.bottomRight());
            painter.setPen(colours.mo);
            painter.drawText(rect, Qt::AlignCenter, chuCotLuoi(c));
        }
        painter.restore();
    };
    const int fixedRight = kRongSoDong + frozenWidth();
    letters(0, frozen_ - 1, kRongSoDong, fixedRight);
    // The max keeps fixed columns out of the scrolled strip, and also turns a -1 from columnAtX
    // into a usable start.
    const int firstScrolled = std::max(frozen_, columnAtX(fixedRight));
    int lastScrolled = columnAtX(width - 1);
    if (lastScrolled < 0) {
        lastScrolled = model_.columnCount() - 1;
    }
    letters(firstScrolled, lastScrolled, fixedRight, width);
    const QRect corner(0, 0, kRongSoDong, kCaoChuCot);
    // The corner is filled after both strips, so neither the numbers nor the letters show in it.
    painter.fillRect(corner, colours.dau);
    painter.setPen(colours.vach);
    painter.drawLine(corner.bottomLeft(), corner.bottomRight());
    painter.drawLine(corner.topRight(), corner.bottomRight());

    // The edges of the fixed areas.
    painter.setPen(QPen(colours.mo, 1));
    if (frozen_ > 0) {
        painter.drawLine(fixedRight - 1, 0, fixedRight - 1, height);
    }
    painter.drawLine(0, pinnedBottom - 1, width, pinnedBottom - 1);
}

// Taken from the laid-out row tops, so for the last row rowTop is asked for the row count.
int WorksheetGrid::caoDongHien(int dong) const
{
    return rowTop(dong + 1) - rowTop(dong);
}

// Repaints the whole viewport on each event, from back to front: background, cells, numbers and
// letters, and the drop marker on top. An empty table still gets its header strips.
void WorksheetGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const int width = viewport()->width();
    const int height = viewport()->height();
    painter.fillRect(QRect(0, 0, width, height), delegate_.mau().nen);
    if (model_.soDong() == 0 || model_.columnCount() == 0) {
        paintHeaders(painter);
        return;
    }
    const int fixedRight = kRongSoDong + frozenWidth();
    const int pinnedBottom = kCaoChuCot + titleHeight();
    const int body = pinnedRows();
    const int firstVisible = rowAtY(pinnedBottom);
    int lastVisible = rowAtY(height - 1);
    if (lastVisible < 0) {
        lastVisible = model_.soDong() - 1;
    }
    // The four rectangles meet at fixedRight and pinnedBottom without overlapping, so the order in
    // which they are painted doesn't matter.
    const QRect scrolledBody(fixedRight, pinnedBottom, width - fixedRight, height - pinnedBottom);
    const QRect fixedBody(kRongSoDong, pinnedBottom, frozenWidth(), height - pinnedBottom);
    const QRect scrolledTitle(fixedRight, kCaoChuCot, width - fixedRight, titleHeight());
    const QRect fixedTitle(kRongSoDong, kCaoChuCot, frozenWidth(), titleHeight());
    // Fails both for -1, when no row lies below the title, and for a pinned row, which is painted
    // separately further down.
    if (firstVisible >= body) {
        paintRows(painter, firstVisible, lastVisible, scrolledBody);
        if (frozen_ > 0) {
            paintRows(painter, firstVisible, lastVisible, fixedBody);
        }
    }
    if (body > 0) {
        paintRows(painter, 0, body - 1, scrolledTitle);
        if (frozen_ > 0) {
            paintRows(painter, 0, body - 1, fixedTitle);
        }
    }
    paintHeaders(painter);
    if (drag_->dropBefore >= 0) {
        const int count = model_.columnCount();
        // The marker stands on the left edge of the column the dragged one would go before. A
        // target equal to the column count has no such column, so the right edge of the last one
        // is used.
        const int x = drag_->dropBefore < count ? visualX(drag_->dropBefore)
                                                : visualX(count - 1) + rongCot(count - 1);
        painter.fillRect(QRect(x - 1, 0, 3, height), delegate_.mau().chon);
    }
}

}  // namespace velor::ui

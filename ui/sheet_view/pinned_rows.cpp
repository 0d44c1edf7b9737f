/*
 * Lays a second table view over the top of a grid so that its first rows stay visible while the
 * rest scrolls. Both views use one model, one selection model and one delegate, so the constructor
 * needs a grid that already has them. Signal connections made there carry later scrolling and
 * resizing across. Pinning copies spans and section sizes from the grid, then places the overlay
 * and shows it, so it has to run again when the grid's spans change.
 */
#include "ui/sheet_view/pinned_rows.h"

#include <algorithm>
#include <vector>

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

namespace velor::ui {

DongGhim::DongGhim(QTableView* grid) : QTableView(grid), grid_(grid)
{
    setModel(grid->model());
    // Must follow setModel, which gives the view a fresh selection model of its own; sharing the
    // grid's makes a click here move the grid's current cell.
    setSelectionModel(grid->selectionModel());
    setItemDelegate(grid->itemDelegate());
    setShowGrid(false);
    setWordWrap(false);
    // A press here selects one cell: the pinned rows are never part of a range.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(grid->editTriggers());
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->hide();
    verticalHeader()->setFixedWidth(grid->verticalHeader()->width());
    // The pinned rows' own numbers carry the height handles, as the grid's would.
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Heights travel both ways: a drag here resizes the grid's row, whose own signal comes back
    // below. The loop ends there because resizeSection emits nothing when the size is unchanged.
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int size) { grid_->verticalHeader()->resizeSection(row, size); });
    verticalHeader()->setHighlightSections(true);
    horizontalHeader()->setMinimumSectionSize(grid->horizontalHeader()->minimumSectionSize());
    verticalHeader()->setMinimumSectionSize(grid->verticalHeader()->minimumSectionSize());
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int size) { horizontalHeader()->resizeSection(column, size); });
    connect(grid->verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int size) {
                // Rows below the pinned ones don't affect the overlay. For a pinned row its total
                // height changes too, hence the new placement.
                if (row < rows_) {
                    verticalHeader()->resizeSection(row, size);
                    place();
                }
            });
    // Setting 0 fires this signal once more, and the test stops it there.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value != 0) {
            verticalScrollBar()->setValue(0);
        }
    });
    setAutoScroll(false);
    grid->installEventFilter(this);
    hide();
}

// Left empty because the shared selection reports the grid's current cell here too, and following
// it would shift the pinned rows out of line with the grid.
void DongGhim::scrollTo(const QModelIndex&, ScrollHint) {}

void DongGhim::ghim(int rows)
{
    rows_ = std::max(0, std::min(rows, model()->rowCount()));
    if (rows_ == 0) {
        hide();
        return;
    }
    // Spans from an earlier call would otherwise remain beside the new ones.
    clearSpans();
    // The grid reports a span's size at every cell it covers: a header merged down over two
    // pinned rows is taken once, at its top-left cell.
    const int columns = model()->columnCount();
    std::vector<bool> covered(static_cast<std::size_t>(rows_ * columns), false);
    const auto at = [columns](int r, int c) { return static_cast<std::size_t>(r * columns + c); };
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (covered[at(r, c)]) {
                continue;
            }
            const int down = grid_->rowSpan(r, c);
            const int across = grid_->columnSpan(r, c);
            if ((down > 1 || across > 1) && grid_->model()->index(r, c).isValid()) {
                setSpan(r, c, down, across);
                // Marking stops at the pinned rows and the last column, as `covered` has no
                // entries beyond them. With two pinned rows, a span of 3 down from row 0 marks
                // rows 0 and 1.
                for (int rr = r; rr < std::min(rows_, r + down); ++rr) {
                    for (int cc = c; cc < std::min(columns, c + across); ++cc) {
                        covered[at(rr, cc)] = true;
                    }
                }
                // The loop's own increment adds the last step: a span of 3 at column 1 sets c to
                // 3, and the next cell read is column 4.
                c += across - 1;
            }
        }
    }
    for (int c = 0; c < model()->columnCount(); ++c) {
        horizontalHeader()->resizeSection(c, grid_->horizontalHeader()->sectionSize(c));
    }
    for (int r = 0; r < rows_; ++r) {
        verticalHeader()->resizeSection(r, grid_->verticalHeader()->sectionSize(r));
    }
    horizontalScrollBar()->setValue(grid_->horizontalScrollBar()->value());
    place();
    show();
    raise();
}

void DongGhim::place()
{
    int height = 0;
    for (int r = 0; r < rows_; ++r) {
        height += grid_->verticalHeader()->sectionSize(r);
    }
    const int frame = grid_->frameWidth();
    // The origin skips the grid's frame and column header, and the width leaves a vertical scroll
    // bar uncovered. Rows of 30 and 20 give a height of 50, cut to 40 in a viewport that high.
    setGeometry(frame, frame + grid_->horizontalHeader()->height(),
                grid_->verticalHeader()->width() + grid_->viewport()->width(),
                std::min(height, grid_->viewport()->height()));
}

bool DongGhim::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::Resize && rows_ > 0) {
        place();
    }
    return QTableView::eventFilter(watched, event);
}

}  // namespace velor::ui

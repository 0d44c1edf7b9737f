/*
 * Lays out the worksheet grid and converts between model cells and viewport pixels. relayout turns
 * the wanted column widths into shown widths and running sums in lefts_; updateRows does the same
 * for row heights in tops_, then refreshes the selection, scroll ranges and editor. Drawing
 * positions and hit tests read those sums, so a change of width, height, font or model has to pass
 * through one of the two. The selection is carried over a model reset by row id, and a
 * changed-value mark counts as seen once its row is focused or pointed at long enough.
 */
#include "ui/worksheet/worksheet_grid.h"

#include <algorithm>
#include <numeric>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

#include "sheets/change_badge.h"
#include "ui/sheet_view/change_badges.h"
#include "ui/worksheet/worksheet_grid_drag.h"
#include "ui/worksheet/worksheet_model.h"

namespace velor::ui {

WorksheetGrid::WorksheetGrid(WorksheetModel& model, XuLyBang xuLy, QWidget* parent)
    : QAbstractScrollArea(parent), model_(model), xuLy_(std::move(xuLy)), delegate_(font()),
      drag_(std::make_unique<Drag>())
{
    setObjectName(QStringLiteral("luoiCongTrinh"));
    setFocusPolicy(Qt::StrongFocus);
    // Without this attribute Qt sends the widget no input method events, so composed text could
    // not be typed straight into a cell.
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setFrameShape(QFrame::NoFrame);
    tooltip_.setSingleShot(true);
    tooltip_.setInterval(400);
    connect(&tooltip_, &QTimer::timeout, this, &WorksheetGrid::showTooltip);
    // Repeats, unlike the tooltip timer: checkPointedRow polls the clock on each tick and stops
    // the timer itself.
    seenTimer_.setInterval(50);
    connect(&seenTimer_, &QTimer::timeout, this, &WorksheetGrid::checkPointedRow);
    // Selecting a cell of a row with a changed amount is looking at it.
    connect(this, &WorksheetGrid::tieuDiemDoi, this, [this] {
        if (focus_.dong >= 0 && dauDoi(focus_.dong)) {
            markSeen(focus_.dong);
        }
    });
    // Ids have to be taken while the old rows are still there; after the reset the same row number
    // can mean another row.
    connect(&model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        const auto idOf = [this](OLuoiChon o) -> std::pair<std::string, int> {
            if (o.dong < 0 || o.dong >= model_.soDong()) {
                return {{}, o.cot};
            }
            return {model_.dong(o.dong).id, o.cot};
        };
        drag_->focusId = idOf(focus_);
        drag_->anchorId = idOf(anchor_);
        drag_->focusRow = focus_.dong;
    });
    // A row whose id is gone falls back to the focus's old row number, capped at the last row: old
    // row 12 in a model that now has 10 rows becomes row 9. In an empty model this gives -1.
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
        const auto back = [this](const std::pair<std::string, int>& saved, int fallback) {
            int row = saved.first.empty() ? -1 : model_.dongCua(saved.first);
            if (row < 0) {
                row = std::min(fallback, model_.soDong() - 1);
            }
            return OLuoiChon{row, std::min(saved.second, model_.columnCount() - 1)};
        };
        focus_ = back(drag_->focusId, drag_->focusRow);
        anchor_ = back(drag_->anchorId, drag_->focusRow);
        relayout();
    });
    connect(&model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                // Only a changed description can change a row's height.
                bool taller = false;
                // Compares each fresh height with the one held in tops_, where neighbours 100 and
                // 124 mean 24. Despite its name, the flag is also set when a row got shorter. One
                // difference is enough, because updateRows rebuilds every position.
                for (int r = from.row(); r <= to.row() && !taller; ++r) {
                    taller = caoDong(r) != tops_[static_cast<std::size_t>(r) + 1] -
                                               tops_[static_cast<std::size_t>(r)];
                }
                if (taller) {
                    updateRows();
                }
                viewport()->update();
            });
}

// Defined here because unique_ptr needs the complete Drag type to destroy it, and the class header
// only declares it.
WorksheetGrid::~WorksheetGrid() = default;

void WorksheetGrid::datCot(std::vector<int> rong, int soCotGhim)
{
    widths_ = std::move(rong);
    frozenWanted_ = std::clamp(soCotGhim, 0, static_cast<int>(widths_.size()));
    relayout();
}

int WorksheetGrid::rongCot(int cot) const
{
    return cot >= 0 && cot < static_cast<int>(shownWidths_.size())
               ? shownWidths_[static_cast<std::size_t>(cot)]
               : 0;
}

void WorksheetGrid::relayout()
{
    const int columns = model_.columnCount();
    // The widths and fixed columns asked for outlive a model that has no columns yet (the view
    // sets them before its first document): cutting them to the model's count lost them all.
    if (widths_.size() < static_cast<std::size_t>(columns)) {
        widths_.resize(static_cast<std::size_t>(columns), 80);
    }
    frozen_ = std::min(frozenWanted_, columns);
    shownWidths_.assign(widths_.begin(), widths_.begin() + columns);
    const int description = model_.cotCua("ten");
    if (description >= 0) {
        // The description column takes what the others leave. With a viewport of 1000, 44 for row
        // numbers and 500 for the others, 456 is left, so a wanted 300 becomes 456. In a viewport
        // of 600 only 56 is left and it stays 300, with the grid scrolling sideways.
        const int others = std::accumulate(shownWidths_.begin(), shownWidths_.end(), 0) -
                           shownWidths_[static_cast<std::size_t>(description)];
        const int rest = viewport()->width() - kRongSoDong - others;
        int& ten = shownWidths_[static_cast<std::size_t>(description)];
        ten = std::max({ten, rest, 260});
    }
    // Has one entry more than there are columns: widths 80, 260 and 100 give 0, 80, 340 and 440,
    // the last being the total width.
    lefts_.assign(static_cast<std::size_t>(columns) + 1, 0);
    for (int c = 0; c < columns; ++c) {
        lefts_[static_cast<std::size_t>(c) + 1] =
            lefts_[static_cast<std::size_t>(c)] + shownWidths_[static_cast<std::size_t>(c)];
    }
    // Comes last because the height of a wrapped description depends on the column width just set.
    updateRows();
}

// The first source that applies wins: the height being dragged, then the hand height, then the
// row's kind. Only work item rows without a hand height are measured from their text.
int WorksheetGrid::caoDong(int dong) const
{
    if (const auto held = drag_->heldHeights.find(dong); held != drag_->heldHeights.end()) {
        return held->second;
    }
    if (const std::optional<int> hand = model_.caoTay(dong)) {
        return std::max(8, *hand);
    }
    const DongLuoi& row = model_.dong(dong);
    const int one = delegate_.caoMotDong();
    if (row.loai == LoaiDongLuoi::TieuDe) {
        // With a line height of 24, a TieuDe row gets 30, the TenCot row with the id at index 4
        // gets 28 and other TenCot rows 48.
        switch (model_.kieu(dong)) {
        case KieuDongLuoi::TieuDe:
            return std::max(30, one + 6);
        case KieuDongLuoi::TenCot:
            return row.id == dongTieuDe()[4] ? std::max(28, one) : std::max(46, one * 2);
        default:
            return one;
        }
    }
    if (row.loai != LoaiDongLuoi::HangMuc) {
        return one;
    }
    const int description = model_.cotCua("ten");
    if (description < 0) {
        return one;
    }
    return model_.caoTuDong(dong, rongCot(description), [this](const OLuoi& o, int width) {
        return delegate_.doCao(o, width);
    });
}

// Rebuilds all row positions. The scroll ranges are set before the editor is placed, since a
// smaller range can change the scroll value that cell positions depend on.
void WorksheetGrid::updateRows()
{
    const int rows = model_.soDong();
    tops_.assign(static_cast<std::size_t>(rows) + 1, 0);
    for (int r = 0; r < rows; ++r) {
        tops_[static_cast<std::size_t>(r) + 1] = tops_[static_cast<std::size_t>(r)] + caoDong(r);
    }
    clampSelection();
    updateScrollBars();
    placeEditor();
    viewport()->update();
}

int WorksheetGrid::firstBodyRow() const
{
    int first = 0;
    while (first < model_.soDong() && model_.dong(first).loai == LoaiDongLuoi::TieuDe) {
        ++first;
    }
    return first;
}

int WorksheetGrid::pinnedRows() const
{
    // Title rows taller than the window leaves room for are scrolled with the rest: a frozen
    // area that hides every work item row helps nobody.
    const int titles = firstBodyRow();
    // The sums can lag behind the model, as before the first layout; nothing is pinned until they
    // cover the title rows.
    if (tops_.size() <= static_cast<std::size_t>(titles)) {
        return 0;
    }
    const int room = viewport()->height() - kCaoChuCot;
    // At least four plain lines must fit below the titles. With 200 of titles and lines of 24, 296
    // is needed: a viewport of 320 leaves exactly that under the 24 header, while one of 300
    // leaves 276 and pins nothing.
    const int needed = tops_[static_cast<std::size_t>(titles)] + 4 * delegate_.caoMotDong();
    return room >= needed ? titles : 0;
}

int WorksheetGrid::titleHeight() const
{
    return tops_.empty() ? 0 : tops_[static_cast<std::size_t>(pinnedRows())];
}

int WorksheetGrid::frozenWidth() const
{
    return lefts_.empty() ? 0 : lefts_[static_cast<std::size_t>(frozen_)];
}

int WorksheetGrid::columnLeft(int cot) const
{
    return lefts_[static_cast<std::size_t>(cot)];
}

int WorksheetGrid::rowTop(int dong) const
{
    return tops_[static_cast<std::size_t>(dong)];
}

// Only the part that moves counts, so pinned rows and fixed columns are taken off both the content
// and the room. A body of 1000 in a room of 400 scrolls from 0 to 600.
void WorksheetGrid::updateScrollBars()
{
    const int bodyHeight = tops_.empty() ? 0 : tops_.back() - titleHeight();
    const int roomY = std::max(0, viewport()->height() - kCaoChuCot - titleHeight());
    verticalScrollBar()->setRange(0, std::max(0, bodyHeight - roomY));
    verticalScrollBar()->setPageStep(std::max(1, roomY));
    verticalScrollBar()->setSingleStep(delegate_.caoMotDong());
    const int scrollWidth = lefts_.empty() ? 0 : lefts_.back() - frozenWidth();
    const int roomX = std::max(0, viewport()->width() - kRongSoDong - frozenWidth());
    horizontalScrollBar()->setRange(0, std::max(0, scrollWidth - roomX));
    horizontalScrollBar()->setPageStep(std::max(1, roomX));
    horizontalScrollBar()->setSingleStep(40);
}

// Fixed columns ignore the scroll value; visualY treats pinned rows the same way.
int WorksheetGrid::visualX(int cot) const
{
    const int x = kRongSoDong + columnLeft(cot);
    return cot < frozen_ ? x : x - horizontalScrollBar()->value();
}

int WorksheetGrid::visualY(int dong) const
{
    const int y = kCaoChuCot + rowTop(dong);
    return dong < pinnedRows() ? y : y - verticalScrollBar()->value();
}

int WorksheetGrid::rowAtY(int y) const
{
    if (y < kCaoChuCot || tops_.size() < 2) {
        return -1;
    }
    int content = y - kCaoChuCot;
    // Below the pinned rows the content is shifted by scrolling, so the offset is added back
    // before the search.
    if (content >= titleHeight()) {
        content += verticalScrollBar()->value();
    }
    // Finds the last top at or above the point. With tops 0, 24 and 48, content 24 to 47 gives row
    // 1, while 48 gives 2, which is past the last row and becomes -1.
    const auto after = std::upper_bound(tops_.begin(), tops_.end(), content);
    const auto row = static_cast<int>(after - tops_.begin()) - 1;
    return row >= 0 && row < model_.soDong() ? row : -1;
}

int WorksheetGrid::columnAtX(int x) const
{
    if (x < kRongSoDong) {
        return -2;
    }
    int content = x - kRongSoDong;
    if (content >= frozenWidth()) {
        content += horizontalScrollBar()->value();
    }
    const auto after = std::upper_bound(lefts_.begin(), lefts_.end(), content);
    const auto column = static_cast<int>(after - lefts_.begin()) - 1;
    return column >= 0 && column < model_.columnCount() ? column : -1;
}

QRect WorksheetGrid::hinhO(OLuoiChon o) const
{
    if (o.dong < 0 || o.cot < 0 || o.dong >= model_.soDong() || o.cot >= model_.columnCount()) {
        return {};
    }
    return spanRect(o.dong, o.cot);
}

std::optional<OLuoiChon> WorksheetGrid::oTai(QPoint at) const
{
    const int row = rowAtY(at.y());
    const int column = columnAtX(at.x());
    // Also turns away the row-number column, which columnAtX reports as -2.
    if (row < 0 || column < 0) {
        return std::nullopt;
    }
    return OLuoiChon{row, column};
}

void WorksheetGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The description width depends on the viewport's width and the pinned rows on its height, so
    // either can change here.
    relayout();
}

void WorksheetGrid::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The text size chosen in the settings: the cells are drawn and their heights measured in
        // it, every row measured again.
        delegate_.datFont(font());
        model_.quenDoCao();
        if (editor_ != nullptr && edited_.dong >= 0) {
            editor_->setFont(delegate_.font(model_.kieu(edited_.dong)));
        }
        relayout();
    }
}

// The deltas are not needed, as positions are worked out from the scroll bars' values. Everything
// is repainted because headers, pinned rows and fixed columns stay put while the rest moves.
void WorksheetGrid::scrollContentsBy(int, int)
{
    placeEditor();
    viewport()->update();
}

std::int64_t WorksheetGrid::now() const
{
    return xuLy_.dongHo ? xuLy_.dongHo() : dongHoMacDinh();
}

// Accepts any row number, -1 included, so callers need no check of their own. Only CongTac and
// TamTinh rows are looked up with the owner.
std::optional<SoDoi> WorksheetGrid::dauDoi(int dong) const
{
    if (!xuLy_.dauDoi || dong < 0 || dong >= model_.soDong()) {
        return std::nullopt;
    }
    const KieuDongLuoi kind = model_.kieu(dong);
    if (kind != KieuDongLuoi::CongTac && kind != KieuDongLuoi::TamTinh) {
        return std::nullopt;
    }
    return xuLy_.dauDoi(model_.dong(dong).id);
}

void WorksheetGrid::pointAtRow(int dong)
{
    // Moving within the same row must not restart the waiting time.
    if (dong == pointedRow_) {
        return;
    }
    pointedRow_ = dong;
    pointedSince_ = now();
    if (dauDoi(dong)) {
        seenTimer_.start();
    } else {
        seenTimer_.stop();
    }
}

void WorksheetGrid::checkPointedRow()
{
    // The mark can disappear between two ticks, so it is looked up again each time.
    if (!dauDoi(pointedRow_)) {
        seenTimer_.stop();
        return;
    }
    // Tested only on ticks, so the mark is cleared slightly after the limit rather than exactly on
    // it.
    if (now() - pointedSince_ >= sheets::kXemDongMs) {
        seenTimer_.stop();
        markSeen(pointedRow_);
    }
}

// Needs an existing row; both callers make sure of that by finding a mark through dauDoi first.
void WorksheetGrid::markSeen(int dong)
{
    if (xuLy_.daXemDau) {
        xuLy_.daXemDau(model_.dong(dong).id);
    }
    viewport()->update();
}

}  // namespace velor::ui

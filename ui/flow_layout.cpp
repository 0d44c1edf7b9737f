/*
 * Arranges items from left to right and goes on in a new line when the width runs out. Both
 * heightForWidth() and setGeometry() run arrange(), the first only to measure and the second to
 * place as well, so the height promised for a width is the height the lines then take. The size
 * hint assumes a single line, the minimum size one item per line. Hidden items, which report
 * themselves empty, take neither room nor gap.
 */
#include "ui/flow_layout.h"

#include <QWidget>
#include <QWidgetItem>

#include <algorithm>
#include <vector>

namespace velor::ui {

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent), gap_(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // The items belong to the layout, and takeAt(0) gives null once the list is empty, which ends
    // the loop.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void FlowLayout::addItem(QLayoutItem* item)
{
    items_.append(item);
}

void FlowLayout::insertWidget(int index, QWidget* widget)
{
    addChildWidget(widget);
    // The index is clamped, so in a list of three -1 puts the widget first and 99 puts it last.
    items_.insert(std::clamp(index, 0, static_cast<int>(items_.size())), new QWidgetItem(widget));
    invalidate();
}

int FlowLayout::count() const
{
    return static_cast<int>(items_.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

QSize FlowLayout::sizeHint() const
{
    // All on one line.
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : items_) {
        if (!item->isEmpty()) {
            // The gap goes only between visible items: widths 80 and 100 with a gap of 6 give 186.
            width += (width > 0 ? gap_ : 0) + item->sizeHint().width();
            height = std::max(height, item->sizeHint().height());
        }
    }
    const QMargins margins = contentsMargins();
    return QSize(width + margins.left() + margins.right(),
                 height + margins.top() + margins.bottom());
}

QSize FlowLayout::minimumSize() const
{
    // One item a line: as narrow as the widest button, a text at its least width.
    QSize least;
    for (const QLayoutItem* item : items_) {
        if (!item->isEmpty()) {
            const int width = item->hasHeightForWidth()
                                  ? std::min(kLeastTextWidth, item->sizeHint().width())
                                  : item->sizeHint().width();
            // Keeps the larger width and the larger height, so heights are not summed here;
            // heightForWidth() gives the height of the wrapped lines.
            least = least.expandedTo(QSize(width, item->minimumSize().height()));
        }
    }
    const QMargins margins = contentsMargins();
    return least + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// Places the items line by line (when `move`) and gives the height they take.
int FlowLayout::arrange(const QRect& rect, bool move) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int left = area.x();
    const int right = area.x() + std::max(area.width(), 1);
    int x = left;
    int y = area.y();
    int lineHeight = 0;
    // The items of the line being filled, centred on its height once it is full.
    std::vector<std::pair<QLayoutItem*, QRect>> line;
    const auto endLine = [&] {
        if (move) {
            for (auto& [placed, at] : line) {
                at.translate(0, (lineHeight - at.height()) / 2);
                placed->setGeometry(at);
            }
        }
        line.clear();
    };
    const auto newLine = [&] {
        endLine();
        x = left;
        y += lineHeight + gap_;
        lineHeight = 0;
    };
    for (int i = 0; i < items_.size(); ++i) {
        QLayoutItem* item = items_[i];
        if (item->isEmpty()) {
            continue;
        }
        int width = std::min(item->sizeHint().width(), right - left);
        int height = item->sizeHint().height();
        if (item->hasHeightForWidth()) {
            // What follows it keeps its place at the end of the line when there is room.
            int after = 0;
            for (int k = i + 1; k < items_.size(); ++k) {
                if (!items_[k]->isEmpty()) {
                    after += gap_ + items_[k]->sizeHint().width();
                }
            }
            const int least = std::min(kLeastTextWidth, item->sizeHint().width());
            // An item that starts a line never breaks it, or a blank gap would come before it.
            if (x > left && right - x < least) {
                newLine();
            }
            const int room = right - x;
            // With 600 left and 86 needed after it, a long text gets 514; with 300 left only 214
            // would remain, under the least 280, so it takes all 300 and the rest wraps.
            width = room - after >= least ? room - after : room;
            height = item->heightForWidth(width);
        } else if (x > left && x + width > right) {
            newLine();
        }
        line.emplace_back(item, QRect(x, y, width, height));
        x += width + gap_;
        lineHeight = std::max(lineHeight, height);
    }
    endLine();
    return y + lineHeight - rect.y() + contentsMargins().bottom();
}

}  // namespace velor::ui

/*
 * Draws a print catalog as tick boxes, name buttons and small commands, and reports clicks without
 * acting on them. showState copies the given state and rebuilds the whole content from it, so what
 * is on screen follows from state_. A click leaves state_ as it is: it emits a signal with the
 * keys captured when the widget was built, and the picture settles when showState is called again.
 * Group boxes, single boxes and the tick-all commands share one signal, tickRequested, which
 * carries the keys and the wanted value.
 */
#include "ui/print/tick_list.h"

#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace velor::ui {

namespace {

// fromStdString reads the bytes as UTF-8, so accented names come through whole.
QString fromText(const std::string& text)
{
    return QString::fromStdString(text);
}

// A tick box with its print position drawn small in its corner.
class OrderedTick final : public QCheckBox {
public:
    // One fixed size with or without a number, so a box does not shift its row or column when it
    // gains a print position.
    explicit OrderedTick(QWidget* parent) : QCheckBox(parent) { setFixedSize(30, 22); }
    void setOrder(int order)
    {
        order_ = order;
        // The number is drawn by hand in paintEvent, so Qt has to be told that the box needs
        // painting again.
        update();
    }
    int order() const { return order_; }

protected:
    // The whole box answers, the corner number included.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void paintEvent(QPaintEvent* event) override
    {
        // The ordinary box goes first; painted after the number, it could cover it.
        QCheckBox::paintEvent(event);
        // Zero, the starting value, stands for no position and leaves a plain tick box.
        if (order_ <= 0) {
            return;
        }
        QPainter painter(this);
        QFont small = font();
        small.setPixelSize(9);
        small.setBold(true);
        painter.setFont(small);
        painter.setPen(palette().color(QPalette::Highlight));
        painter.drawText(rect().adjusted(0, 0, -1, 0), Qt::AlignRight | Qt::AlignTop,
                         QString::number(order_));
    }

private:
    int order_ = 0;
};

QLabel* mutedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("ghiChuIn"));
    label->setWordWrap(true);
    return label;
}

QPushButton* linkButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QStringLiteral("lenhNho"));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // Inside a dialog a push button is auto-default unless told otherwise, and Enter could then
    // press it.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> cotHangMuc(const json::Value& duAn)
{
    std::vector<std::pair<std::string, std::string>> items;
    // A null from asArray skips the loop, so the result is an empty list and the table is left
    // out.
    if (const json::Array* list = duAn.get("hangMuc").asArray()) {
        for (const json::Value& item : *list) {
            // Entries are neither filtered nor merged: the place in this list gives the HM number,
            // so dropping one would renumber those after it.
            items.emplace_back(std::string(item.get("id").stringOr()),
                               std::string(item.get("ten").stringOr()));
        }
    }
    return items;
}

TickList::TickList(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("danhSachTich"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
}

void TickList::showState(const TickState& state)
{
    // The copy must stay unchanged while rebuild runs, because rebuild holds pointers into
    // state_.catalog. Widgets got from widgetFor before this call belong to the old content and
    // must not be used after it.
    state_ = state;
    rebuild();
}

QWidget* TickList::widgetFor(const std::string& key) const
{
    // Null for a key without a widget in the latest content, such as an entry whose work item has
    // no column in the table.
    const auto found = widgets_.find(key);
    return found == widgets_.end() ? nullptr : found->second;
}

QWidget* TickList::commandsRow(const QString& title, const std::vector<std::string>& keys)
{
    auto* row = new QWidget(content_);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 8, 0, 2);
    line->setSpacing(4);
    auto* label = new QLabel(title, row);
    label->setObjectName(QStringLiteral("nhanDong"));
    line->addWidget(label);
    line->addStretch(1);
    QPushButton* all = linkButton(QStringLiteral("Tích hết"), row);
    // The handler owns a copy of the keys, since the vector passed in is local to rebuild and gone
    // by the time of a click.
    connect(all, &QPushButton::clicked, this, [this, keys] { emit tickRequested(keys, true); });
    line->addWidget(all);
    QPushButton* none = linkButton(QStringLiteral("Bỏ tích hết"), row);
    connect(none, &QPushButton::clicked, this, [this, keys] { emit tickRequested(keys, false); });
    line->addWidget(none);
    return row;
}

// Shows the combined state of several entries and ticks or clears them together. With three keys,
// one ticked gives the partial mark and a click asks for all three to be ticked; with three ticked
// the box is checked and a click asks for all three to be cleared. Without keys it stays
// unchecked, although zero ticked equals zero keys.
QWidget* TickList::groupBox(const std::vector<std::string>& keys, const QString& tip,
                            QWidget* parent)
{
    auto* box = new OrderedTick(parent);
    box->setTristate(true);
    box->setToolTip(tip);
    box->setAccessibleName(tip);
    const auto ticked = static_cast<std::size_t>(
        std::count_if(keys.begin(), keys.end(),
                      [this](const std::string& key) { return state_.ticked.contains(key); }));
    const bool all = !keys.empty() && ticked == keys.size();
    box->setCheckState(all ? Qt::Checked : ticked == 0 ? Qt::Unchecked : Qt::PartiallyChecked);
    // The wanted value comes from the captured flag, not from the box: by the time clicked arrives
    // Qt has moved a tristate box to its next state, which may be the partial one.
    connect(box, &QCheckBox::clicked, this, [this, keys, all] { emit tickRequested(keys, !all); });
    return box;
}

QWidget* TickList::entryBox(const output::MucCatalog& entry, const QString& tip, QWidget* parent)
{
    auto* box = new OrderedTick(parent);
    const bool ticked = state_.ticked.contains(entry.khoa);
    box->setChecked(ticked);
    box->setToolTip(tip);
    box->setAccessibleName(tip);
    // A position is shown only for a ticked entry in free mode while pages are shown. An entry
    // with position 3 gets a 3 in the corner and a tooltip ending in "Thứ tự in 3".
    if (state_.freeMode && state_.showPages && ticked) {
        const auto found = state_.order.find(entry.khoa);
        box->setOrder(found != state_.order.end() ? found->second : 0);
        box->setToolTip(tip + QStringLiteral(" · Thứ tự in ") + QString::number(box->order()));
    }
    // Asks for the opposite of the state the box was built with, whatever the box itself shows
    // after the click.
    connect(box, &QCheckBox::clicked, this,
            [this, key = entry.khoa, ticked] { emit tickRequested({key}, !ticked); });
    // Registers the box as the widget to find for this key; for a project-wide sheet rebuild then
    // puts the whole line in its place.
    widgets_[entry.khoa] = box;
    return box;
}

QWidget* TickList::nameButton(const QString& text, const std::string& key, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QStringLiteral("tenSheetIn"));
    button->setFlat(true);
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    // A dynamic property lets a style sheet mark the name being previewed. Style rules are applied
    // when the button is first shown, so setting it here needs no restyling.
    button->setProperty("dangXem", key == state_.previewed);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(button, &QPushButton::clicked, this, [this, key] { emit nameClicked(key); });
    return button;
}

void TickList::rebuild()
{
    // Emptied before anything else, so that no key leads to a widget of the content about to go.
    widgets_.clear();
    if (content_ != nullptr) {
        // The clicked box may be the sender still being served.
        content_->hide();
        // Deletion waits for the event loop, so a click handler that led here can still return
        // into its button. Hiding first takes the old content out of the layout's space meanwhile.
        content_->deleteLater();
    }
    content_ = new QWidget(this);
    column_->addWidget(content_);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // These pointers, and those in cells, point into state_.catalog and are used only within this
    // call; handlers that outlive it capture keys by value.
    std::vector<const output::MucCatalog*> common;
    std::vector<std::string> commonKeys;
    std::vector<std::string> itemKeys;
    std::vector<std::pair<std::string, std::string>> kinds;  // sheet id, name, in catalog order
    std::map<std::pair<std::string, std::string>, const output::MucCatalog*> cells;
    for (const output::MucCatalog& entry : state_.catalog) {
        // An empty hmId marks a project-wide sheet, which gets a line of its own and stays out of
        // the table.
        if (entry.hmId.empty()) {
            common.push_back(&entry);
            commonKeys.push_back(entry.khoa);
            continue;
        }
        itemKeys.push_back(entry.khoa);
        // Kind and work item together name one cell; a later entry with the same pair takes the
        // place of an earlier one.
        cells[{entry.loai, entry.hmId}] = &entry;
        // The first entry of a kind fixes both the place of its row and the name shown there.
        if (std::none_of(kinds.begin(), kinds.end(),
                         [&entry](const auto& kind) { return kind.first == entry.loai; })) {
            kinds.emplace_back(entry.loai, entry.ten);
        }
    }
    // The page text of a project-wide line: a dash when the entry is not ticked, even if its count
    // is known, dots when it is ticked but not yet counted, and "5 tr" for five pages.
    const auto pagesText = [this](const std::string& key) {
        const auto found = state_.pages.find(key);
        if (!state_.ticked.contains(key)) {
            return QStringLiteral("—");
        }
        return found == state_.pages.end() ? QStringLiteral("…")
                                           : QString::number(found->second) + QStringLiteral(" tr");
    };

    column->addWidget(commandsRow(QStringLiteral("Hồ sơ chung"), commonKeys));
    for (const output::MucCatalog* entry : common) {
        auto* line = new QWidget(content_);
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        row->addWidget(entryBox(*entry, fromText(entry->ten), line));
        row->addWidget(nameButton(fromText(entry->ten), entry->khoa, line), 1);
        if (state_.showPages) {
            auto* count = new QLabel(pagesText(entry->khoa), line);
            count->setObjectName(QStringLiteral("soTrangSheet"));
            count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            count->setMinimumWidth(44);
            row->addWidget(count);
        }
        // Replaces the box that entryBox registered, so that widgetFor gives the whole line to
        // scroll to.
        widgets_[entry->khoa] = line;
        column->addWidget(line);
    }

    if (!state_.workItems.empty()) {
        column->addWidget(commandsRow(QStringLiteral("Sheet của các hạng mục"), itemKeys));
        auto* table = new QWidget(content_);
        table->setObjectName(QStringLiteral("bangTichHangMuc"));
        auto* grid = new QGridLayout(table);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(0);
        grid->setColumnStretch(1, 1);
        for (std::size_t c = 0; c < state_.workItems.size(); ++c) {
            const QString head = QStringLiteral("HM") + QString::number(c + 1);
            // Columns 0 and 1 hold the row's group box and name, and rows 0 and 1 the heading and
            // the column's group box. The third work item has c = 2, so it is headed HM3 and
            // stands in grid column 4.
            const int at = static_cast<int>(c) + 2;
            auto* label = new QLabel(head, table);
            label->setAlignment(Qt::AlignCenter);
            label->setObjectName(QStringLiteral("dauCotHangMuc"));
            grid->addWidget(label, 0, at, Qt::AlignCenter);
            // Collects only sheets this work item has. A missing kind must not count, or the
            // column's box could never become fully checked.
            std::vector<std::string> set;
            for (const auto& kind : kinds) {
                if (const auto found = cells.find({kind.first, state_.workItems[c].first});
                    found != cells.end()) {
                    set.push_back(found->second->khoa);
                }
            }
            grid->addWidget(groupBox(set, QStringLiteral("Cả bộ ") + head, table), 1, at,
                            Qt::AlignCenter);
        }
        for (std::size_t r = 0; r < kinds.size(); ++r) {
            const int row = static_cast<int>(r) + 2;
            const QString name = fromText(kinds[r].second);
            std::vector<std::string> all;
            // Empty until a ticked entry is met; work items are walked in column order, so the
            // leftmost ticked one wins.
            std::string firstTicked;
            for (const auto& item : state_.workItems) {
                if (const auto found = cells.find({kinds[r].first, item.first});
                    found != cells.end()) {
                    all.push_back(found->second->khoa);
                    if (firstTicked.empty() && state_.ticked.contains(found->second->khoa)) {
                        firstTicked = found->second->khoa;
                    }
                }
            }
            grid->addWidget(groupBox(all, name + QStringLiteral(" của mọi hạng mục"), table), row,
                            0);
            // With sheets in HM1, HM2 and HM3 and ticks on the last two, the name opens the one of
            // HM2; with no ticks it opens the one of HM1.
            const std::string shown = !firstTicked.empty() ? firstTicked
                                      : all.empty()        ? std::string()
                                                           : all.front();
            auto* button = qobject_cast<QPushButton*>(nameButton(name, shown, table));
            // The row counts as previewed when any of its cells is, so the mark set by nameButton,
            // which compares just the one shown key, is overwritten. If HM1 is what a click would
            // open but HM3 is in preview, the row is still marked.
            const bool previewedHere =
                std::find(all.begin(), all.end(), state_.previewed) != all.end();
            button->setProperty("dangXem", previewedHere);
            grid->addWidget(button, row, 1);
            for (std::size_t c = 0; c < state_.workItems.size(); ++c) {
                const auto found = cells.find({kinds[r].first, state_.workItems[c].first});
                // A kind this work item lacks leaves its cell blank, and the columns after it keep
                // their places.
                if (found == cells.end()) {
                    continue;
                }
                const output::MucCatalog& entry = *found->second;
                QString tip =
                    QStringLiteral("HM") + QString::number(c + 1) + QStringLiteral(" · ") + name;
                if (state_.showPages) {
                    const auto pages = state_.pages.find(entry.khoa);
                    tip += QStringLiteral(" · ") +
                           (pages != state_.pages.end() ? QString::number(pages->second)
                                                        : QStringLiteral("…")) +
                           QStringLiteral(" trang");
                }
                grid->addWidget(entryBox(entry, tip, table), row, static_cast<int>(c) + 2,
                                Qt::AlignCenter);
            }
        }
        column->addWidget(table);
        for (std::size_t c = 0; c < state_.workItems.size(); ++c) {
            auto* legend =
                mutedLabel(QStringLiteral("HM") + QString::number(c + 1) + QStringLiteral(": ") +
                               fromText(state_.workItems[c].second),
                           content_);
            legend->setObjectName(QStringLiteral("chuGiaiHangMuc"));
            column->addWidget(legend);
        }
    }

    // The footer depends on the mode: free mode explains the corner numbers and offers sorting,
    // the other mode offers the way to free mode when that has more entries. With pages hidden
    // neither appears.
    if (state_.showPages && state_.freeMode) {
        column->addSpacing(6);
        column->addWidget(mutedLabel(
            QStringLiteral("Số nhỏ ở góc ô tích là thứ tự in, theo thứ tự bạn tích."), content_));
        QPushButton* sort = linkButton(QStringLiteral("Xếp theo cây thư mục"), content_);
        connect(sort, &QPushButton::clicked, this, &TickList::sortRequested);
        column->addWidget(sort, 0, Qt::AlignLeft);
    } else if (state_.showPages && state_.moreInFree > 0) {
        column->addSpacing(6);
        auto* line = new QWidget(content_);
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(mutedLabel(QStringLiteral("Còn ") + QString::number(state_.moreInFree) +
                                      QStringLiteral(" sheet khác (hao phí, đơn giá chi tiết, "
                                                     "cước vận chuyển…) ở cách in "),
                                  line),
                       1);
        QPushButton* free = linkButton(QStringLiteral("Tùy ý"), line);
        connect(free, &QPushButton::clicked, this, &TickList::freeModeRequested);
        row->addWidget(free, 0, Qt::AlignBottom);
        column->addWidget(line);
    }
    // Takes up the spare height, so the lines stay together at the top.
    column->addStretch(1);
    // A child added to a parent already on screen stays hidden until shown, which is the case on
    // each rebuild of a visible list.
    content_->show();
}

}  // namespace velor::ui

/*
 * Builds a read-only panel once in the constructor and refills it on each hien() call: a bold
 * title, a two-column table of steps and figures, and a note below. The panel starts hidden and
 * appears only when hien() receives a value. Its vertical size policy is fixed, so hien() works
 * out the table's height from the rows it has just filled.
 */
#include "ui/cach_tinh_panel.h"

#include <algorithm>

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velor::ui {

CachTinhPanel::CachTinhPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cachTinh"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    title_ = new QLabel(this);
    title_->setTextFormat(Qt::PlainText);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    layout->addWidget(title_);
    table_ = new QTableWidget(0, 2, this);
    table_->setHorizontalHeaderLabels({QStringLiteral("Bước"), QStringLiteral("Số liệu")});
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setFocusPolicy(Qt::NoFocus);
    // A horizontal scroll bar would take height that the sum in hien() does not count.
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(table_);
    note_ = new QLabel(this);
    note_->setTextFormat(Qt::PlainText);
    note_->setWordWrap(true);
    layout->addWidget(note_);
    // As tall as what it says, so that the sheet above keeps the rest; a long explanation
    // scrolls within the table.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    hide();
}

void CachTinhPanel::hien(const std::optional<CachTinh>& cachTinh)
{
    // Without a value only the visibility changes; the old texts stay in the hidden widgets until
    // the next value overwrites them.
    setVisible(cachTinh.has_value());
    if (!cachTinh) {
        return;
    }
    title_->setText(QString::fromStdString(cachTinh->tieuDe));
    // Drops the surplus rows of a longer earlier explanation; for rows that stay, setItem()
    // deletes the item it replaces.
    table_->setRowCount(static_cast<int>(cachTinh->buoc.size()));
    for (int i = 0; i < static_cast<int>(cachTinh->buoc.size()); ++i) {
        const auto& [step, figures] = cachTinh->buoc[static_cast<std::size_t>(i)];
        table_->setItem(i, 0, new QTableWidgetItem(QString::fromStdString(step)));
        table_->setItem(i, 1, new QTableWidgetItem(QString::fromStdString(figures)));
    }
    // The rows shown whole up to `kMostRows`, the rest reached by scrolling.
    const int shownRows = std::min(table_->rowCount(), kMostRows);
    // With 9 steps the first 6 section heights are summed; with 2 steps, just those 2.
    int rowsHeight = 0;
    for (int i = 0; i < shownRows; ++i) {
        rowsHeight += table_->verticalHeader()->sectionSize(i);
    }
    // The frame counts twice, for its top and bottom edges.
    table_->setFixedHeight(table_->horizontalHeader()->sizeHint().height() + rowsHeight +
                           2 * table_->frameWidth());
    table_->setVisible(!cachTinh->buoc.empty());
    note_->setText(QString::fromStdString(cachTinh->ghiChu));
    note_->setVisible(!cachTinh->ghiChu.empty());
}

}  // namespace velor::ui

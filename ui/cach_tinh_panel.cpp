#include "ui/cach_tinh_panel.h"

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
    table_->setMaximumHeight(150);
    layout->addWidget(table_);
    note_ = new QLabel(this);
    note_->setTextFormat(Qt::PlainText);
    note_->setWordWrap(true);
    layout->addWidget(note_);
    hide();
}

void CachTinhPanel::hien(const std::optional<CachTinh>& cachTinh)
{
    setVisible(cachTinh.has_value());
    if (!cachTinh) {
        return;
    }
    title_->setText(QString::fromStdString(cachTinh->tieuDe));
    table_->setRowCount(static_cast<int>(cachTinh->buoc.size()));
    for (int i = 0; i < static_cast<int>(cachTinh->buoc.size()); ++i) {
        const auto& [step, figures] = cachTinh->buoc[static_cast<std::size_t>(i)];
        table_->setItem(i, 0, new QTableWidgetItem(QString::fromStdString(step)));
        table_->setItem(i, 1, new QTableWidgetItem(QString::fromStdString(figures)));
    }
    table_->setVisible(!cachTinh->buoc.empty());
    note_->setText(QString::fromStdString(cachTinh->ghiChu));
    note_->setVisible(!cachTinh->ghiChu.empty());
}

}  // namespace velor::ui

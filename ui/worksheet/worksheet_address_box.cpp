/*
 * Shows the address, column name and content of the grid's focus cell in three fields that only
 * display. hien fills them all from the grid, model and edits and keeps no reference to these, so
 * it has to be called again after each change that should show. The getters read back what the
 * fields hold.
 */
#include "ui/worksheet/worksheet_address_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/elided_label.h"
#include "ui/worksheet/worksheet_cells.h"
#include "ui/worksheet/worksheet_edits.h"
#include "ui/worksheet/worksheet_grid.h"
#include "ui/worksheet/worksheet_model.h"

namespace velor::ui {
namespace {

// The length is passed because a string_view need not end in a zero byte.
QString fromText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

WorksheetAddressBox::WorksheetAddressBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("hopDiaChi"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(8);
    address_ = new QLineEdit(this);
    address_->setObjectName(QStringLiteral("diaChiO"));
    address_->setReadOnly(true);
    address_->setFixedWidth(96);
    address_->setAlignment(Qt::AlignCenter);
    // Without focus the field cannot take the keyboard away by a click or Tab.
    address_->setFocusPolicy(Qt::NoFocus);
    name_ = new ElidedLabel(this);
    name_->setObjectName(QStringLiteral("tenCotO"));
    // Room for the longer column names before they give way to "…".
    name_->setMinimumWidth(
        name_->fontMetrics().horizontalAdvance(QStringLiteral("Danh mục công tác")) + 8);
    name_->setMaximumWidth(260);
    name_->setStyleSheet(QStringLiteral("color: #5f6b7a;"));
    content_ = new QLineEdit(this);
    content_->setObjectName(QStringLiteral("noiDungO"));
    content_->setReadOnly(true);
    content_->setFocusPolicy(Qt::NoFocus);
    content_->setMinimumWidth(80);
    row->addWidget(address_);
    // Spare width is shared 1 to 3 between name and content until the name reaches its 260 px; the
    // address stays at 96.
    row->addWidget(name_, 1);
    row->addWidget(content_, 3);
}

void WorksheetAddressBox::hien(const WorksheetModel& model, const WorksheetGrid& grid,
                               const WorksheetEdits& edits)
{
    const OLuoiChon focus = grid.tieuDiem();
    // Keeps the row and column lookups below in range, including the casts to size_t, where a
    // negative column would become huge.
    if (focus.dong < 0 || focus.dong >= model.soDong() || focus.cot < 0 ||
        focus.cot >= model.columnCount()) {
        address_->clear();
        name_->setFullText({});
        content_->clear();
        content_->setPlaceholderText({});
        return;
    }
    const KhoiChon block = grid.khoi();
    QString address = model.diaChiO(focus.dong, focus.cot);
    // Only the address covers the whole block; the name and content stay those of the focus cell.
    if (grid.laKhoi()) {
        address = model.diaChiO(block.dongDau, block.cotDau) + QLatin1Char(':') +
                  model.diaChiO(block.dongCuoi, block.cotCuoi);
    }
    address_->setText(address);
    const std::string& column = model.cot()[static_cast<std::size_t>(focus.cot)];
    name_->setFullText(fromText(tenDayDuCot(column)));
    const DongLuoi& row = model.dong(focus.dong);
    QString typed;
    if (row.loai == LoaiDongLuoi::HangMuc) {
        typed = edits.chuDangGo(focus);
    } else if (row.loai == LoaiDongLuoi::TieuDe) {
        typed = fromText(model.o(focus.dong)[static_cast<std::size_t>(focus.cot)].chu);
    }
    content_->setText(typed);
    // setText leaves the cursor at the end, which would show the tail of a long text.
    content_->setCursorPosition(0);
    // The ui:: is needed because the member choTrong() hides the free function. Rows other than
    // HangMuc and TieuDe leave `typed` empty and come here too.
    content_->setPlaceholderText(
        typed.isEmpty() ? fromText(ui::choTrong(model.nguon(), row, column)) : QString());
}

void WorksheetAddressBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // On a narrow window the column's name gives way to the content; the address stays.
    name_->setVisible(width() >= 420);
}

QString WorksheetAddressBox::diaChi() const
{
    return address_->text();
}

QString WorksheetAddressBox::tenCot() const
{
    return name_->text();
}

QString WorksheetAddressBox::noiDung() const
{
    return content_->text();
}

// Empty whenever the content has text, as hien clears it then.
QString WorksheetAddressBox::choTrong() const
{
    return content_->placeholderText();
}

}  // namespace velor::ui

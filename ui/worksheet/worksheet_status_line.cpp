/*
 * Lays out one row of notices and totals and turns the values handed to it into text and
 * visibility. The constructor builds the widgets once; after that hien rewrites the texts and
 * shows or hides the notices, so the widgets themselves are the only state. chuDongAn and chuTong
 * read their answers back from those widgets, and datDauTong feeds the badge separately from hien.
 */
#include "ui/worksheet/worksheet_status_line.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "core/number/number_text.h"
#include "core/worksheet/ket_qua.h"
#include "ui/sheet_view/change_badges.h"

namespace velor::ui {
namespace {

QString amount(const Decimal& value)
{
    const std::string text = formatNumberOrZero(value, 0);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

WorksheetStatusLine::WorksheetStatusLine(std::function<std::int64_t()> clock,
                                         std::function<void()> seen, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dongDuoiBang"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 3, 8, 3);
    row->setSpacing(14);
    hidden_ = new QLabel(this);
    lines_ = new QLabel(QStringLiteral("Đang ẩn diễn giải khối lượng."), this);
    loop_ = new QLabel(
        QStringLiteral(
            "Có công thức tham chiếu vòng (ô trỏ ngược về chính nó), số liệu chưa đúng."),
        this);
    loop_->setStyleSheet(QStringLiteral("color: #c62828; font-weight: bold;"));
    showNorms_ = new QPushButton(QStringLiteral("Hiện định mức"), this);
    showNorms_->setToolTip(QStringLiteral("Hiện khung định mức (F3)"));
    // Without this a click would take keyboard focus away from the grid.
    showNorms_->setFocusPolicy(Qt::NoFocus);
    total_ = new QLabel(this);
    total_->setTextFormat(Qt::RichText);
    row->addWidget(hidden_);
    row->addWidget(lines_);
    row->addWidget(loop_);
    row->addStretch(1);
    row->addWidget(showNorms_);
    totalBadge_ = new DauRieng(std::move(clock), std::move(seen), this);
    row->addWidget(totalBadge_);
    row->addWidget(total_);
    connect(showNorms_, &QPushButton::clicked, this, &WorksheetStatusLine::showNormsRequested);
}

void WorksheetStatusLine::hien(int soDongAn, bool anDienGiai, const KetQuaHangMuc& ketQua,
                               bool hienDinhMuc)
{
    hidden_->setText(QStringLiteral("Đang ẩn %1 dòng (chuột phải › Hiện dòng).").arg(soDongAn));
    // The text is rewritten even for 0 rows; visibility alone decides whether it counts, and
    // chuDongAn relies on that.
    hidden_->setVisible(soDongAn > 0);
    lines_->setVisible(anDienGiai);
    loop_->setVisible(ketQua.vongLap);
    showNorms_->setVisible(!hienDinhMuc);
    total_->setText(
        QStringLiteral("Tổng hạng mục: VL <b>%1</b> · NC <b>%2</b> · Máy <b>%3</b> đ")
            .arg(amount(ketQua.tong.vl), amount(ketQua.tong.nc), amount(ketQua.tong.m)));
}

QString WorksheetStatusLine::chuDongAn() const
{
    // isVisibleTo asks whether the label would show if this widget did, so the answer holds while
    // the window itself is not on screen.
    return hidden_->isVisibleTo(this) ? hidden_->text() : QString();
}

QString WorksheetStatusLine::chuTong() const
{
    QString text = total_->text();
    // Only the bold tags that hien puts round the amounts need removing to get plain text.
    text.remove(QStringLiteral("<b>"));
    text.remove(QStringLiteral("</b>"));
    return text;
}

void WorksheetStatusLine::datDauTong(std::optional<SoDoi> entry)
{
    totalBadge_->datMuc(std::move(entry));
}

}  // namespace velor::ui

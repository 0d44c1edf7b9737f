/*
 * Builds the bottom line as one row of labels and keeps their texts, visibility and error look in
 * step with what the setters are given. The norms text and the failure text are stored apart, and
 * refresh() decides which of them the first label shows. The prices and the undo message each hide
 * together with the separator before them, so an empty one leaves no stray dot.
 */
#include "ui/status_bar.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

#include "core/number/number_text.h"
#include "ui/elided_label.h"

namespace velor::ui {

namespace {

constexpr const char* kTotalLabel = "Công trình (chưa thuế, theo giá đã nhập): ";

QLabel* addLabel(QHBoxLayout* row, QWidget* parent, const QString& text = {})
{
    auto* label = new QLabel(text, parent);
    row->addWidget(label);
    return label;
}

}  // namespace

QString normsSummary(const QString& boDinhMuc, std::size_t soMa)
{
    const std::string count = groupDigits(std::to_string(soMa));
    return boDinhMuc + QStringLiteral(": ") + QString::fromStdString(count) +
           QStringLiteral(" mã định mức");
}

StatusBar::StatusBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("thanhTrangThai"));
    setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 4, 12, 4);
    row->setSpacing(0);
    state_ = addLabel(row, this);
    state_->setObjectName(QStringLiteral("trangThai"));
    addLabel(row, this, QStringLiteral(" · "));
    autosave_ = addLabel(row, this, QStringLiteral("Tự lưu trên máy"));
    pricesSeparator_ = addLabel(row, this, QStringLiteral(" · "));
    // A long wage description gives way with "…" (the whole of it as tooltip) rather than pushing
    // the total out of the window; it takes nearly all the free room, the stretch the rest.
    prices_ = new ElidedLabel(this);
    prices_->setObjectName(QStringLiteral("giaDangDung"));
    row->addWidget(prices_, 1000);
    undoSeparator_ = addLabel(row, this, QStringLiteral(" · "));
    undo_ = addLabel(row, this);
    undo_->setObjectName(QStringLiteral("thongBaoHoanTac"));
    undo_->setAccessibleName(QStringLiteral("Thông báo"));
    row->addStretch(1);
    row->addSpacing(12);
    total_ = addLabel(row, this);
    total_->setObjectName(QStringLiteral("tongTien"));
    total_->setTextFormat(Qt::RichText);
    undoTimer_.setSingleShot(true);
    undoTimer_.setInterval(kUndoMessageMs);
    // The timeout goes through the same path as clearing by hand, so label and separator vanish
    // together.
    connect(&undoTimer_, &QTimer::timeout, this, [this] { showUndoMessage({}); });
    // These calls bring the finished labels into their empty state, so they must come after every
    // label and the timer are set up.
    setTotal(Decimal());
    showUndoMessage({});
    setPrices({}, false);
    refresh();
}

void StatusBar::setPrices(const QString& text, bool error)
{
    prices_->setFullText(text);
    prices_->setVisible(!text.isEmpty());
    pricesSeparator_->setVisible(!text.isEmpty());
    // The style sheet picks its colour by this property, but a changed property alone does not
    // restyle a widget: it has to be unpolished and polished again. That is done only on a real
    // change; a property never set reads as false.
    if (prices_->property("loi").toBool() != error) {
        prices_->setProperty("loi", error);
        prices_->style()->unpolish(prices_);
        prices_->style()->polish(prices_);
    }
}

void StatusBar::setNorms(const QString& text, bool error)
{
    norms_ = text;
    normsError_ = error;
    refresh();
}

void StatusBar::setFailure(const QString& text)
{
    failure_ = text;
    refresh();
}

void StatusBar::showUndoMessage(const QString& text)
{
    undo_->setText(text);
    undo_->setVisible(!text.isEmpty());
    undoSeparator_->setVisible(!text.isEmpty());
    if (text.isEmpty()) {
        undoTimer_.stop();
        return;
    }
    undoTimer_.start();
    // Sent after the new text is in place, so that a screen reader announces this message and not
    // the one before; clearing returns earlier and is not announced.
    QAccessibleEvent announce(undo_, QAccessible::Alert);
    QAccessible::updateAccessibility(&announce);
}

void StatusBar::setTotal(const Decimal& total)
{
    const QString value = total.isZero()
                              ? QStringLiteral("Chưa có giá")
                              : QString::fromStdString(formatNumber(total)) + QStringLiteral(" đ");
    // The label is rich text for the bold amount, so both parts are escaped. The accessible name
    // holds the same words without markup, and totalText() reads them from there.
    total_->setText(QString::fromUtf8(kTotalLabel).toHtmlEscaped() + QStringLiteral("<b>") +
                    value.toHtmlEscaped() + QStringLiteral("</b>"));
    total_->setAccessibleName(QString::fromUtf8(kTotalLabel) + value);
}

void StatusBar::refresh()
{
    // A failure counts as an error even while the norms are fine; once it is cleared, the stored
    // norms text and its own flag show again.
    const bool error = !failure_.isEmpty() || normsError_;
    state_->setText(failure_.isEmpty() ? norms_ : failure_);
    if (state_->property("loi").toBool() != error) {
        state_->setProperty("loi", error);
        state_->style()->unpolish(state_);
        state_->style()->polish(state_);
    }
}

QString StatusBar::leftText() const
{
    QString text = state_->text() + QStringLiteral(" · ") + autosave_->text();
    // Decided by the texts and not by visibility, as a child widget does not count as visible
    // until its window is shown. The full prices text is used, not the shortened one.
    if (!prices_->fullText().isEmpty()) {
        text += QStringLiteral(" · ") + prices_->fullText();
    }
    if (!undo_->text().isEmpty()) {
        text += QStringLiteral(" · ") + undo_->text();
    }
    return text;
}

QString StatusBar::totalText() const
{
    return total_->accessibleName();
}

bool StatusBar::showsError() const
{
    // Covers the norms or failure label only; an error in the prices does not count.
    return state_->property("loi").toBool();
}

}  // namespace velor::ui

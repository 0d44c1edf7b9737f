#include "ui/apply_button.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTimer>

#include "ui/effects.h"

namespace velor::ui {

namespace {

constexpr int kMark = 12;    // the ring's or the check mark's size, px
constexpr int kTurnMs = 60;  // one step of the ring
constexpr int kStep = 30;    // degrees a step

}  // namespace

ApplyButton::ApplyButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    turn_ = new QTimer(this);
    turn_->setInterval(kTurnMs);
    connect(turn_, &QTimer::timeout, this, [this] {
        angle_ = (angle_ + kStep) % 360;
        drawMark();
    });
    datTrangThai(NutApDung::Tat, {});
}

void ApplyButton::datTrangThai(NutApDung state, const QString& tooltip)
{
    state_ = state;
    setEnabled(state == NutApDung::Cho);
    setToolTip(tooltip);
    const std::string_view code = maNut(state);
    setProperty("trangThai", QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size())));
    // A still ring says the same where motion is not wanted.
    if (state == NutApDung::Cho && motionAllowed()) {
        turn_->start();
    } else {
        turn_->stop();
    }
    drawMark();
}

// The mark is the button's icon, drawn again at each step of the ring.
void ApplyButton::drawMark()
{
    if (state_ == NutApDung::Tat) {
        setIcon(QIcon());
        return;
    }
    const qreal ratio = devicePixelRatioF();
    QPixmap picture(QSize(kMark, kMark) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF mark(1, 1, kMark - 2, kMark - 2);
    if (state_ == NutApDung::Cho) {
        painter.setPen(QPen(QColor(0xe0, 0x7b, 0x00), 2));
        painter.drawArc(mark, -angle_ * 16, 270 * 16);
    } else {
        painter.setPen(
            QPen(QColor(0x2e, 0x7d, 0x32), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(mark.left(), mark.center().y());
        tick.lineTo(mark.left() + mark.width() * 0.4, mark.bottom() - 1);
        tick.lineTo(mark.right(), mark.top() + 1);
        painter.drawPath(tick);
    }
    painter.end();
    QIcon icon;
    // A disabled button (done) keeps its green check rather than a greyed one.
    icon.addPixmap(picture, QIcon::Normal);
    icon.addPixmap(picture, QIcon::Disabled);
    setIcon(icon);
}

}  // namespace velor::ui

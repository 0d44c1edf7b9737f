/*
 * Paints one clickable row whose name gives way to the rest: the count and the warning mark take
 * the width they need at the right, and the name is elided to what remains. The setters store
 * state and schedule a repaint; a click changes nothing here until the owner calls setOpen().
 */
#include "ui/group_header.h"

#include <QPainter>
#include <QPainterPath>

namespace velor::ui {

GroupHeader::GroupHeader(const QString& name, int available, int total, QWidget* parent)
    : QAbstractButton(parent), count_(QStringLiteral("%1/%2").arg(available).arg(total))
{
    setText(name);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(name);
    setToolTip(QStringLiteral("Số bảng đã dùng được / số bảng của nhóm"));
}

void GroupHeader::setOpen(bool open)
{
    open_ = open;
    update();
}

void GroupHeader::setChangedInside(bool changed)
{
    changed_ = changed;
    // The tooltip depends on open_ but is chosen only here, so setOpen() has to be called first.
    setToolTip(changed_ && !open_ ? QStringLiteral("Có bảng trong nhóm bị thay đổi, mở nhóm để xem")
                                  : QStringLiteral("Số bảng đã dùng được / số bảng của nhóm"));
    update();
}

QSize GroupHeader::sizeHint() const
{
    return {200, fontMetrics().height() + 12};
}

void GroupHeader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::WindowText);
    QColor muted = ink;
    muted.setAlphaF(0.6f);
    if (underMouse() || hasFocus()) {
        QColor hover = ink;
        hover.setAlphaF(0.06f);
        p.fillRect(rect(), hover);
    }
    const qreal mid = height() / 2.0;
    QPainterPath arrow;
    if (open_) {
        arrow.moveTo(6, mid - 2.5);
        arrow.lineTo(14, mid - 2.5);
        arrow.lineTo(10, mid + 2.5);
    } else {
        arrow.moveTo(8, mid - 4);
        arrow.lineTo(13, mid);
        arrow.lineTo(8, mid + 4);
    }
    arrow.closeSubpath();
    p.fillPath(arrow, muted);

    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(ink);
    const QFontMetrics metrics(bold);
    // The count is measured in the normal font and the name in bold, each in the font it's drawn
    // with.
    const int countWidth = fontMetrics().horizontalAdvance(count_) + 10;
    const int markWidth = changed_ && !open_ ? metrics.horizontalAdvance(u'!') + 8 : 0;
    // In a row 240 wide, a count taking 40 and a mark taking 14 leave the name 240 - 20 - 40 - 14
    // = 166 pixels. Without the mark its width is 0 and the name gets 180.
    const QRect nameRect(20, 0, width() - 20 - countWidth - markWidth, height());
    p.drawText(nameRect, Qt::AlignVCenter | Qt::AlignLeft,
               metrics.elidedText(text(), Qt::ElideRight, nameRect.width()));
    if (markWidth > 0) {
        p.setPen(QColor(0xd9, 0x2d, 0x20));
        p.drawText(QRect(width() - countWidth - markWidth, 0, markWidth, height()), Qt::AlignCenter,
                   QStringLiteral("!"));
    }
    p.setFont(font());
    p.setPen(muted);
    // Of the 10 pixels added to the count's width, 6 stay free at the right edge and 4 separate it
    // from what stands before it.
    p.drawText(QRect(width() - countWidth, 0, countWidth - 6, height()),
               Qt::AlignVCenter | Qt::AlignRight, count_);
}

}  // namespace velor::ui

/*
 * Draws the icons as vector shapes on a 16-unit grid in the caller's colour. icon() prepares a
 * transparent pixmap and a round-ended pen, then strokes the lines of the chosen picture; the gear
 * alone drops the pen and is filled. logo() works the same way, but its coordinates are fractions
 * of the size asked for.
 */
#include "ui/icons.h"

#include <cmath>
#include <numbers>

#include <QPainter>
#include <QPainterPath>

namespace velor::ui {

namespace {

constexpr int kSize = 16;
constexpr qreal kScale = 2.0;  // drawn at twice the size, so it stays sharp on dense screens

void drawArrow(QPainter& p, bool mirrored)
{
    // Maps x to 16 - x, so the arrow's tip at 3.5 lands at 12.5 and the same path serves for the
    // opposite direction. The shift must come before the flip, or the arrow would fall outside the
    // pixmap.
    if (mirrored) {
        p.translate(kSize, 0);
        p.scale(-1, 1);
    }
    QPainterPath curve;
    curve.moveTo(4, 6.5);
    curve.lineTo(10, 6.5);
    curve.cubicTo(15, 6.5, 15, 13.5, 10, 13.5);
    curve.lineTo(6, 13.5);
    p.drawPath(curve);
    QPainterPath head;
    head.moveTo(6.5, 3.5);
    head.lineTo(3.5, 6.5);
    head.lineTo(6.5, 9.5);
    p.drawPath(head);
}

void drawGear(QPainter& p, const QColor& colour)
{
    const QPointF centre(8, 8);
    QPainterPath gear;
    constexpr int teeth = 8;
    // Sixteen steps of 22.5 degrees alternate between radius 7.2 for a tooth and 5.4 for a gap.
    // Each step adds an edge whose ends lie 0.2 radians to either side of its angle.
    for (int i = 0; i < teeth * 2; ++i) {
        const double angle = std::numbers::pi * i / teeth;
        const double radius = i % 2 == 0 ? 7.2 : 5.4;
        const QPointF a =
            centre + QPointF(radius * std::cos(angle - 0.2), radius * std::sin(angle - 0.2));
        const QPointF b =
            centre + QPointF(radius * std::cos(angle + 0.2), radius * std::sin(angle + 0.2));
        if (i == 0) {
            gear.moveTo(a);
        } else {
            gear.lineTo(a);
        }
        gear.lineTo(b);
    }
    gear.closeSubpath();
    gear.addEllipse(centre, 2.3, 2.3);
    // With the odd-even rule the inner circle becomes a hole; as part of a plain winding fill it
    // could be painted over.
    gear.setFillRule(Qt::OddEvenFill);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(gear);
}

void drawFolder(QPainter& p)
{
    QPainterPath path;
    path.moveTo(1.5, 4);
    path.lineTo(6, 4);
    path.lineTo(7.5, 5.5);
    path.lineTo(14.5, 5.5);
    path.lineTo(14.5, 13);
    path.lineTo(1.5, 13);
    path.closeSubpath();
    p.drawPath(path);
}

}  // namespace

QIcon icon(Picture picture, const QColor& colour)
{
    QPixmap pixmap(static_cast<int>(kSize * kScale), static_cast<int>(kSize * kScale));
    // The pixmap has 32 x 32 real pixels, but with this ratio the painter still counts 0 to 16. It
    // must be set before the painter starts.
    pixmap.setDevicePixelRatio(kScale);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (picture) {
    case Picture::Undo:
        drawArrow(p, false);
        break;
    case Picture::Redo:
        drawArrow(p, true);
        break;
    case Picture::Settings:
        drawGear(p, colour);
        break;
    case Picture::Minimise:
        p.drawLine(QPointF(4, 8.5), QPointF(12, 8.5));
        break;
    case Picture::Maximise:
        p.drawRect(QRectF(4, 4, 8, 8));
        break;
    case Picture::Restore:
        p.drawRect(QRectF(3.5, 6, 6.5, 6.5));
        // Only the edges of the rear window that the front one leaves visible: the line starts on
        // the front's top edge and ends on its right edge.
        p.drawPolyline(QPolygonF({QPointF(6, 6), QPointF(6, 3.5), QPointF(12.5, 3.5),
                                  QPointF(12.5, 10), QPointF(10, 10)}));
        break;
    case Picture::Close:
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case Picture::Project:
        drawFolder(p);
        break;
    }
    // The painter has to let go of the pixmap before it's handed on.
    p.end();
    return QIcon(pixmap);
}

QPixmap logo(int size, const QColor& background, const QColor& letter)
{
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(background);
    const qreal s = size;
    p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.24, s * 0.24);
    QPen pen(letter, s * 0.13, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    // For size 50 the letter runs from (13.5, 14) down to (25, 37) and up to (36.5, 14), with a
    // pen 6.5 wide.
    p.drawPolyline(QPolygonF(
        {QPointF(s * 0.27, s * 0.28), QPointF(s * 0.5, s * 0.74), QPointF(s * 0.73, s * 0.28)}));
    p.end();
    return pixmap;
}

}  // namespace velor::ui

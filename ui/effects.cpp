#include "ui/effects.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QWidget>

namespace velor::ui {

namespace {

bool enabled = true;

}  // namespace

void setEffectsEnabled(bool on)
{
    enabled = on;
}

bool effectsEnabled()
{
    return enabled;
}

void fadeIn(QWidget* widget)
{
    if (!enabled || widget == nullptr) {
        return;
    }
    auto* effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(0.0);
    widget->setGraphicsEffect(effect);
    auto* animation = new QPropertyAnimation(effect, "opacity", effect);
    animation->setDuration(160);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    // The curve cubic-bezier(.2, .8, .2, 1): fast at first, settling gently.
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.2, 0.8), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
    animation->setEasingCurve(curve);
    // Drawing through the effect costs time, so it goes as soon as the fade is over.
    QObject::connect(animation, &QPropertyAnimation::finished, widget,
                     [widget] { widget->setGraphicsEffect(nullptr); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace velor::ui

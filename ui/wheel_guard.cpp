#include "ui/wheel_guard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QWheelEvent>

namespace velor::ui {

namespace {

// The choice or number box the widget belongs to (itself, or the box whose part it is).
QWidget* guardedBox(QObject* watched)
{
    for (auto* widget = qobject_cast<QWidget*>(watched); widget != nullptr;
         widget = widget->parentWidget()) {
        if (qobject_cast<QComboBox*>(widget) != nullptr ||
            qobject_cast<QAbstractSpinBox*>(widget) != nullptr) {
            return widget;
        }
        if (widget->isWindow()) {
            break;
        }
    }
    return nullptr;
}

}  // namespace

void WheelGuard::install(QObject& application)
{
    application.installEventFilter(new WheelGuard(&application));
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel) {
        return false;
    }
    QWidget* box = guardedBox(watched);
    if (box == nullptr || box->hasFocus() || box->parentWidget() == nullptr) {
        return false;
    }
    // Handed up to what holds the box, as if the box were not there (a sent wheel event does not
    // travel to the parents by itself).
    const auto* wheel = static_cast<QWheelEvent*>(event);
    for (QWidget* holder = box->parentWidget(); holder != nullptr;
         holder = holder->parentWidget()) {
        const QPointF at = holder->mapFromGlobal(wheel->globalPosition());
        QWheelEvent passed(at, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                           wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
                           wheel->source());
        passed.setAccepted(false);
        QApplication::sendEvent(holder, &passed);
        if (passed.isAccepted() || holder->isWindow()) {
            break;
        }
    }
    return true;
}

}  // namespace velor::ui

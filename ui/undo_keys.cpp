/*
 * Turns undo and redo key presses into calls of the two callbacks, through an event filter on the
 * whole application. A press counts when it goes to a widget of the watched window, maps to a
 * known key and involves no text field; the callback then runs and the press is consumed. A press
 * that fails one of these tests goes on to its receiver unchanged.
 */
#include "ui/undo_keys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace velor::ui {

UndoKey undoKeyOf(const QKeyEvent& event)
{
    // Masking drops flags such as the keypad one, while the exact comparisons below turn down
    // extra modifiers: Ctrl+Alt+Z gives None.
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() &
        (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    if (event.key() == Qt::Key_Z && modifiers == Qt::ControlModifier) {
        return UndoKey::Undo;
    }
    if ((event.key() == Qt::Key_Z && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) ||
        (event.key() == Qt::Key_Y && modifiers == Qt::ControlModifier)) {
        return UndoKey::Redo;
    }
    return UndoKey::None;
}

bool isTextField(const QWidget* widget)
{
    if (widget == nullptr) {
        return false;
    }
    // QTextEdit and QPlainTextEdit are unrelated classes, so both are tested. A read-only field
    // counts too.
    if (qobject_cast<const QLineEdit*>(widget) != nullptr ||
        qobject_cast<const QTextEdit*>(widget) != nullptr ||
        qobject_cast<const QPlainTextEdit*>(widget) != nullptr ||
        qobject_cast<const QAbstractSpinBox*>(widget) != nullptr) {
        return true;
    }
    const auto* combo = qobject_cast<const QComboBox*>(widget);
    return combo != nullptr && combo->isEditable();
}

UndoKeys::UndoKeys(QWidget* window, std::function<void()> undo, std::function<void()> redo)
    : QObject(window), window_(window), undo_(std::move(undo)), redo_(std::move(redo))
{
    qApp->installEventFilter(this);
}

bool UndoKeys::eventFilter(QObject* watched, QEvent* event)
{
    // Qt also sends key presses to window objects that are not widgets; the cast below relies on
    // this test.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
        return false;
    }
    const auto* target = static_cast<QWidget*>(watched);
    if (target->window() != window_) {
        return false;
    }
    const UndoKey key = undoKeyOf(*static_cast<QKeyEvent*>(event));
    if (key == UndoKey::None) {
        return false;
    }
    // A key a text field leaves alone travels on to its parents; it is still the field's.
    const QWidget* focus = QApplication::focusWidget();
    if (isTextField(focus) || isTextField(target)) {
        return false;
    }
    if (key == UndoKey::Undo) {
        undo_();
    } else {
        redo_();
    }
    return true;
}

}  // namespace velor::ui

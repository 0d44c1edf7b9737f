#pragma once

// Ctrl+Z undoes and Ctrl+Y or Ctrl+Shift+Z redo anywhere in the window, except while typing in a
// text field, which keeps its own undo.

#include <functional>

#include <QObject>

class QKeyEvent;
class QWidget;

namespace velor::ui {

enum class UndoKey { None, Undo, Redo };

UndoKey undoKeyOf(const QKeyEvent& event);

// Line edits, text areas, spin boxes and editable combo boxes (their line edit has the focus),
// cell editors included.
bool isTextField(const QWidget* widget);

class UndoKeys : public QObject {
    Q_OBJECT

public:
    // Watches the keys pressed anywhere in the window.
    UndoKeys(QWidget* window, std::function<void()> undo, std::function<void()> redo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::function<void()> undo_;
    std::function<void()> redo_;
};

}  // namespace velor::ui

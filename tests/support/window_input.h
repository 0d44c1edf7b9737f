#pragma once

// Keys and clicks sent the way a person's keyboard and mouse send them: to the window (QWindow), so
// that they pass through shortcut handling, the focus widget and the propagation to its parents,
// with the modifier keys pressed and released around the letters that need them; a right click
// becomes a context menu request as it does on a desktop.

#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace velor::test {

inline QWindow* windowOf(const QWidget* widget)
{
    return widget->window()->windowHandle();
}

// Whether a US keyboard needs Shift for this character.
inline bool needsShift(QChar letter)
{
    static const QString shifted = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?");
    return letter.isUpper() || shifted.contains(letter);
}

inline void typeInto(QWindow* window, const QString& typed)
{
    for (const QChar letter : typed) {
        const Qt::KeyboardModifiers modifiers =
            needsShift(letter) ? Qt::ShiftModifier : Qt::NoModifier;
        const Qt::Key key = letter.unicode() < 128
                                ? static_cast<Qt::Key>(letter.toUpper().unicode())
                                : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, window, key, QString(letter), modifiers);
    }
}

inline void press(QWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::sendKeyEvent(QTest::Click, window, key, QString(), modifiers);
}

// The entries of the one menu that opens while `open` runs, closed again at once; "<0 menus>" or
// "<2 menus>" when not exactly one opened.
inline QStringList menuOpenedBy(const std::function<void()>& open)
{
    QStringList seen;
    int opened = 0;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            ++opened;
            for (QAction* action : menu->actions()) {
                seen << action->text();
            }
            menu->close();
        }
    });
    closer.start();
    open();
    QTest::qWait(100);
    if (opened != 1) {
        seen = QStringList{QStringLiteral("<%1 menus>").arg(opened)};
    }
    return seen;
}

// A left click on the middle of the widget, sent to its window.
inline void clickThroughWindow(QWidget* widget)
{
    QTest::mouseClick(windowOf(widget), Qt::LeftButton, {},
                      widget->mapTo(widget->window(), widget->rect().center()));
}

// A right click at a point of the widget, sent to its window.
inline void rightClick(QWidget* widget, QPoint at)
{
    QTest::mouseClick(windowOf(widget), Qt::RightButton, {}, widget->mapTo(widget->window(), at));
}

}  // namespace velor::test

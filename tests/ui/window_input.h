#pragma once

// Keys sent the way a person's keyboard sends them: to the window (QWindow), so that they pass
// through shortcut handling, the focus widget and the propagation to its parents, with the
// modifier keys pressed and released around the letters that need them.

#include <QTest>
#include <QWidget>
#include <QWindow>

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

}  // namespace velor::test

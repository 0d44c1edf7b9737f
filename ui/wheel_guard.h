#pragma once

// A mouse wheel turned over a choice box or a number box that the user has not clicked into
// scrolls what holds it (a panel, a dialog) instead of silently changing its value: scrolling
// down a long panel must not switch an option off on the way.

#include <QObject>

namespace velor::ui {

class WheelGuard : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Guards every choice and number box of the application.
    static void install(QObject& application);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace velor::ui

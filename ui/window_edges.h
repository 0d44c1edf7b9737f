#pragma once

// Resizing a window that has no system frame: a press near its border starts the system's resize
// in that direction, and the pointer shows the direction while it is there.

#include <QObject>

class QWidget;

namespace velor::ui {

class WindowEdges : public QObject {
    Q_OBJECT

public:
    static constexpr int kBorder = 5;

    explicit WindowEdges(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Qt::Edges edgesAt(const QPoint& globalPosition) const;

    QWidget* window_;
    bool cursorSet_ = false;
};

}  // namespace velor::ui

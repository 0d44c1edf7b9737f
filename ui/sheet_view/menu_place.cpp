/*
 * Runs a context menu at the requested point, first shifting it so that it lies inside the owner's
 * window.
 */
#include "ui/sheet_view/menu_place.h"

#include <algorithm>

#include <QMenu>
#include <QWidget>

namespace velor::ui {

void moMenuTrongCuaSo(QMenu& menu, const QWidget& owner, const QPoint& globalAt)
{
    constexpr int kCach = 4;
    const QWidget& window = *owner.window();
    const QRect inside = QRect(window.mapToGlobal(QPoint(0, 0)), window.size())
                             .adjusted(kCach, kCach, -kCach, -kCach);
    const QSize size = menu.sizeHint();
    QPoint at = globalAt;
    // The upper limit is applied first, so a menu larger than the window keeps its left and top
    // edges inside.
    at.setX(std::max(inside.left(), std::min(at.x(), inside.right() + 1 - size.width())));
    at.setY(std::max(inside.top(), std::min(at.y(), inside.bottom() + 1 - size.height())));
    menu.exec(at);
}

}  // namespace velor::ui

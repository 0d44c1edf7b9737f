#pragma once

// Context menus of the sheet view open at the pointer but stay inside the window, 4 pixels from
// its edges, so that a menu opened near the bottom or right never hangs off the program.

class QMenu;
class QPoint;
class QWidget;

namespace velor::ui {

// Runs the menu at the pointer (global), moved inside the window of `owner`.
void moMenuTrongCuaSo(QMenu& menu, const QWidget& owner, const QPoint& globalAt);

}  // namespace velor::ui

#pragma once

// What the worksheet grid remembers while the mouse is held down, and across a model reset.

#include <map>
#include <string>
#include <utility>

#include <QPoint>

#include "ui/worksheet/worksheet_grid.h"

namespace velor::ui {

struct WorksheetGrid::Drag {
    enum class Kind { None, Cells, Rows, RowHeight, ColumnWidth, ColumnMove };
    Kind kind = Kind::None;
    QPoint start;
    int index = -1;       // the row or column being resized
    int startSize = 0;    // its size when the drag began
    int dropBefore = -1;  // a dragged column's place, while it is dragged far enough
    // Heights shown while a row's handle is dragged, before the document has the new one.
    std::map<int, int> heldHeights;
    // The focus and anchor by row id, kept over a model reset.
    std::pair<std::string, int> focusId;
    std::pair<std::string, int> anchorId;
    int focusRow = 0;
};

// Within this many pixels of a row's bottom edge or a column's right edge, the mouse resizes.
inline constexpr int kVungKeo = 3;

}  // namespace velor::ui

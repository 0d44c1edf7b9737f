#pragma once

// The program's small pictures, drawn in the colour of the place they sit in.

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace velor::ui {

enum class Picture { Undo, Redo, Settings, Minimise, Maximise, Restore, Close, Project };

QIcon icon(Picture picture, const QColor& colour);

// The logo: a rounded square in the accent colour with the letter V.
QPixmap logo(int size, const QColor& background, const QColor& letter);

}  // namespace velor::ui

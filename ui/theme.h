#pragma once

// How the settings look: the colours of a theme and the style sheet of the whole window. Sheet
// grids keep a white, paper-like background in every theme.

#include <QColor>
#include <QString>

#include "ui/settings.h"

class QApplication;

namespace velor::ui {

struct ThemeColours {
    bool dark = false;
    QColor accent;
    QColor window;  // behind everything
    QColor panel;   // boxes, dialogs
    QColor column;  // the left column
    QColor text;
    QColor muted;
    QColor border;
    QColor header;  // the title bar
    QColor headerText;
    QColor selected;  // the selected sheet's background
    QColor status;
    QColor error;
};

// Whether the system asked for dark windows when the program started.
bool systemPrefersDark();

ThemeColours coloursFor(const CaiDat& caiDat, bool systemDark);
QString styleSheetFor(const ThemeColours& colours, int fontPx);

// Palette, style sheet and base font size of the application.
void applyTheme(QApplication& app, const CaiDat& caiDat);

}  // namespace velor::ui

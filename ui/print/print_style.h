#pragma once

// The looks the print and export dialogs add to the window's style sheet: muted notes, warnings,
// the error line, small link-like commands, the previewed sheet's name and a wrong page range.

#include <QString>

namespace velor::ui {

QString printStyleSheet();

}  // namespace velor::ui

#pragma once

// Whether the desktop asks programs to keep motion on screen to a minimum.

namespace velor::ui {

// Reads the system's setting each time: on Windows the client-area animation setting, elsewhere
// GTK_ENABLE_ANIMATIONS or, when gsettings is installed, GNOME's enable-animations. May start a
// short process, so callers keep the answer.
bool systemAsksForReducedMotion();

}  // namespace velor::ui

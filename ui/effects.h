#pragma once

// The small motions of the window (a sheet or dialog fading in), switched by the effects setting.

class QWidget;

namespace velor::ui {

void setEffectsEnabled(bool enabled);
bool effectsEnabled();

// Fades the widget in over 160 ms when effects are on; does nothing otherwise.
void fadeIn(QWidget* widget);

}  // namespace velor::ui

#pragma once

// The small motions of the window (a sheet growing in, a dialog fading in), switched by the
// effects setting and by the system's request for reduced motion.

class QEasingCurve;
class QWidget;

namespace velor::ui {

void setEffectsEnabled(bool enabled);
bool effectsEnabled();

// Overrides the system's answer (read once, at the first motion) on whether motion is reduced.
void setReducedMotion(bool reduced);
// Effects on and the system not asking for reduced motion.
bool motionAllowed();

// cubic-bezier(.2, .8, .2, 1): fast at first, settling gently.
QEasingCurve settlingCurve();

inline constexpr int kMotionMs = 160;
inline constexpr double kGrowFrom = 0.985;

// Fades the widget in when motion is allowed; does nothing otherwise.
void fadeIn(QWidget* widget);

// Shows a freshly laid-out child widget fading in and growing from 98.5 % to its full size about
// its centre, when motion is allowed. A picture of it moves on top (the object named
// "lopLonDan") while the widget itself stays in place, unseen, so the layout never shifts; the
// picture goes when the motion ends or the widget goes.
void growIn(QWidget* widget);

}  // namespace velor::ui

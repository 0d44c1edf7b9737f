#pragma once

// Who the program is to the system: the names that pick the per-user folders and the settings
// file, and the build's name and version.

#include <QString>

namespace velor::host {

inline constexpr const char* kOrganisation = "Velor";
inline constexpr const char* kApplication = "velor-pro";
inline constexpr const char* kWindowTitle = "Velor Pro";
// The name of the menu entry, the icon and the AppStream description (desktop/).
inline constexpr const char* kDesktopId = "vn.velor.VelorPro";

// Gives the running application its names; call once, right after the application object exists.
void applyIdentity();

// "Velor Pro - Phần mềm lập dự toán xây dựng" and "0.2.2", as built.
QString applicationName();
QString applicationVersion();

// The per-user data folder (roaming application data on Windows, $XDG_DATA_HOME/Velor/velor-pro
// elsewhere). Needs applyIdentity() first.
QString perUserDataFolder();

}  // namespace velor::host

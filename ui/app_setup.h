#pragma once

// What the program does before its window appears.

#include <optional>

#include <QString>

class QApplication;
class QWidget;

namespace velor::host {
struct SaveDialog;
}

namespace velor::ui {

// The application's names, its interface font and the font substitutions for Vietnamese text.
void prepareApplication(QApplication& app);

// The save dialog the host shows for "chon_noi_luu_pdf" and "chon_noi_luu_excel".
std::optional<QString> chooseSaveLocation(QWidget* window, const host::SaveDialog& dialog);

// "không khởi động được ứng dụng: " and the cause.
QString startupFailureText(const QString& cause);

}  // namespace velor::ui

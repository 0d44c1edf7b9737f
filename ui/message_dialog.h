#pragma once

#include <QString>

class QWidget;

namespace velor::ui {

class DialogFrame;

// A small dialog with a title, the message and one button "Đóng".
DialogFrame* showMessage(QWidget* window, const QString& title, const QString& message);

}  // namespace velor::ui

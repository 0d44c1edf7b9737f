#pragma once

// The small text pieces the lookup dialogs build with: core texts as Qt strings and labels that
// wrap.

#include <string_view>

#include <QLabel>
#include <QString>

namespace velor::ui {

inline QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QLabel* nhanXuongDong(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace velor::ui

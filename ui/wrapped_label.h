#pragma once

// A label of plain text that wraps at the width it is given: for texts that come from data or from
// outside, which must never be read as markup.

#include <QLabel>
#include <QString>

namespace velor::ui {

inline QLabel* wrappedPlainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace velor::ui

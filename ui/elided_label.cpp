/*
 * Keeps the whole text in full_ and cuts the shown text from it anew at each text change and
 * resize.
 */
#include "ui/elided_label.h"

#include <algorithm>

namespace velor::ui {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent)
{
    // An ignored width hint lets the layout shrink the label below its text.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::setFullText(const QString& text)
{
    full_ = text;
    setToolTip(text);
    elide();
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::elide()
{
    setText(fontMetrics().elidedText(full_, Qt::ElideRight, std::max(0, width())));
}

}  // namespace velor::ui

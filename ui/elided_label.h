#pragma once

// A one-line label that shortens its text with "…" to the room it is given instead of widening its
// row; the whole text is its tooltip.

#include <QLabel>

namespace velor::ui {

class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return full_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void elide();

    QString full_;
};

}  // namespace velor::ui

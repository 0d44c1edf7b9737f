#pragma once

// The button of one sheet group in the left column: an arrow (down when open), the group's name,
// the count of usable sheets over all sheets of the group, and "!" when a closed group holds a
// changed sheet.

#include <QAbstractButton>

namespace velor::ui {

class GroupHeader : public QAbstractButton {
    Q_OBJECT

public:
    GroupHeader(const QString& name, int available, int total, QWidget* parent = nullptr);

    void setOpen(bool open);
    bool isOpen() const { return open_; }
    void setChangedInside(bool changed);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString count_;
    bool open_ = false;
    bool changed_ = false;
};

}  // namespace velor::ui

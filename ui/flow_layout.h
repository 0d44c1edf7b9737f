#pragma once

#include <QLayout>
#include <QList>

namespace velor::ui {

// A row of buttons that goes on in a new line when the width runs out, instead of squeezing each
// button below its text. A wrapping text among them (a label that words-wraps) takes the rest of
// its line, leaving room for the buttons after it, and starts a line of its own when less than
// `kLeastTextWidth` would be left for it, so that it never shrinks into a column of single words.
class FlowLayout : public QLayout {
public:
    static constexpr int kLeastTextWidth = 280;

    explicit FlowLayout(QWidget* parent = nullptr, int spacing = 6);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    void insertWidget(int index, QWidget* widget);
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect& rect) override;

private:
    int arrange(const QRect& rect, bool move) const;

    QList<QLayoutItem*> items_;
    int gap_;
};

}  // namespace velor::ui

#pragma once

// The pieces of the code lookup panel that carry no behaviour: its widgets and their layout, the
// tick box delegate, the colours and style sheet taken from the theme, and the placement rule.

#include <QColor>
#include <QRect>
#include <QSize>
#include <QStyledItemDelegate>

class QAbstractItemModel;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace velor::ui {

// The tick box of the first column drawn in the middle of its cell in the theme's colours (the
// platform's box nearly vanishes on a dark panel), and the tint of ticked rows.
class TraMaDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setColours(const QColor& accent, const QColor& edge, const QColor& panel, bool dark);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    QColor accent_ = QColor(0x1f, 0x5f, 0xae);
    QColor edge_ = QColor(0x8a, 0x94, 0xa3);
    QColor panel_ = QColor(Qt::white);
    QColor tint_;
};

struct TraMaWidgets {
    TraMaDelegate* delegate = nullptr;
    QLabel* icon = nullptr;
    QLineEdit* hoi = nullptr;
    QLabel* dem = nullptr;
    QTableView* bang = nullptr;
    QLabel* dongTrong = nullptr;  // the line of an empty table
    QPushButton* chen = nullptr;
    QPushButton* dong = nullptr;
    QCheckBox* chinhXac = nullptr;
    QCheckBox* chiDaChon = nullptr;
};

// Header, result table over `model`, footer, laid out inside `panel`.
TraMaWidgets dungTraMa(QFrame* panel, QAbstractItemModel* model);

// The theme's colours, fonts, row height and column widths, read again at every opening so that a
// change of theme or font size shows.
void apMauTraMa(QFrame* panel, const TraMaWidgets& w);

// The height the panel wants: header, twelve result rows, footer.
int caoTraMa(QFrame* panel, const TraMaWidgets& w);

// Where a panel of `size` goes: under `cell`, moved up and left rather than cut so that it stays
// `margin` px inside `window`, and made smaller when the window is.
QRect viTriTraMa(QRect cell, QSize size, QRect window, int margin = 6);

}  // namespace velor::ui

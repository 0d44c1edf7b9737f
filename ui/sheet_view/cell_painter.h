#pragma once

// Draws the cells of a shown page: the cell's own style, the looks of input, typed-elsewhere,
// chooser and outside cells, the table borders, the page breaks and the printed-area edges; and
// the line editor of a typed cell.

#include <map>

#include <QFont>
#include <QRect>
#include <QStyledItemDelegate>

class QPainter;

namespace velor::ui {

class MoHinhTrang;

class VeO : public QStyledItemDelegate {
    Q_OBJECT

public:
    VeO(const MoHinhTrang& model, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

private:
    const QFont& font(const QString& family, int size, bool bold, bool italic,
                      bool underline) const;

    const MoHinhTrang& model_;
    mutable std::map<QString, QFont> fonts_;
};

// The looks the view gives cells beyond their own style.
inline constexpr const char* kNenNhap = "#fff8dc";       // input cell
inline constexpr const char* kChuNhap = "#0b3d91";       // input cell text
inline constexpr const char* kNenSuaTay = "#fde9d9";     // typed elsewhere
inline constexpr const char* kNenNgoai = "#f1f3f5";      // outside the printed area
inline constexpr const char* kMauVien = "#5f6b7a";       // table borders
inline constexpr const char* kMauMepIn = "#3b7ddd";      // printed-area edges and page breaks
inline constexpr const char* kMauNhanTrang = "#7a8594";  // page labels
inline constexpr const char* kMauDau = "#e67e22";        // changed-value badge
inline constexpr int kCoDau = 12;                        // its diameter

// Where a cell's changed-value badge sits: at the left of its first line, before the text.
QRect hopDau(const QRect& cell);
// The round "!" badge in that box, as opaque as given (it fades once seen).
void veDauDoi(QPainter& painter, const QRect& mark, double opacity = 1.0);

}  // namespace velor::ui

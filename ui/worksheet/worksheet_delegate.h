#pragma once

// How one cell of the worksheet grid is drawn: the row's look (headings, subtotals, the total row,
// title rows), the cell's text class (typed, formula, unknown code), the note corner, alignment,
// wrapping and the selection; and how tall a wrapped description needs its row to be.

#include <array>
#include <string_view>

#include <QColor>
#include <QFont>
#include <QRect>

#include "ui/worksheet/worksheet_cells.h"

class QPainter;

namespace velor::ui {

// The grid's colours. The grid keeps a white, paper-like background in every theme.
struct MauLuoi {
    QColor nen{0xff, 0xff, 0xff};
    QColor vach{0xd5, 0xd9, 0xdf};     // grid lines
    QColor dau{0xf1, 0xf3, 0xf6};      // headers and the row numbers
    QColor dauChon{0xd6, 0xe4, 0xf7};  // headers of the selection
    QColor chu{0x1d, 0x23, 0x2b};
    QColor mo{0x6b, 0x75, 0x80};         // muted (letters, row numbers)
    QColor chon{0x2f, 0x6f, 0xd6};       // the focused cell's border
    QColor nenChon{0xe3, 0xed, 0xfb};    // a selected cell
    QColor goTay{0x9a, 0x4a, 0x00};      // typed over a computed value (brown)
    QColor congThuc{0x1a, 0x5f, 0xc4};   // measurement formulas (blue)
    QColor loi{0xc6, 0x28, 0x28};        // errors (red)
    QColor doi{0xb3, 0x54, 0x00};        // changed by an edit elsewhere (warning)
    QColor dauMuc{0x0d, 0x47, 0xa1};     // headings
    QColor dauMucCon{0x8d, 0x4e, 0x0c};  // sub-headings
    QColor nenTongNhom{0xf4, 0xf7, 0xfb};
    QColor nenTong{0xe8, 0xee, 0xf6};
    QColor nenTamTinh{0xff, 0xf8, 0xe8};
    QColor nenMoi{0xfb, 0xfc, 0xfd};
};

// The left indent of a measurement line's description.
inline constexpr int kThutDienGiai = 22;

class WorksheetDelegate {
public:
    explicit WorksheetDelegate(const QFont& base);

    void datFont(const QFont& base);
    const QFont& font(KieuDongLuoi kieu) const;
    const MauLuoi& mau() const { return mau_; }
    // The height of an unwrapped row: one line and its padding.
    int caoMotDong() const { return caoMotDong_; }

    struct TrangThaiO {
        bool chon = false;      // inside the selection
        bool tieuDiem = false;  // the focused cell
    };
    // `cot` is the column id; `rect` the cell's rectangle (spans included).
    void ve(QPainter& painter, const QRect& rect, const OLuoi& o, KieuDongLuoi kieu,
            std::string_view cot, TrangThaiO trangThai) const;

    // The row height the cell's wrapped text needs in a column that wide.
    int doCao(const OLuoi& o, int width) const;

private:
    void veDinhDang(QPainter& painter, const QRect& rect, const OLuoi& o, KieuDongLuoi kieu,
                    std::string_view cot, TrangThaiO trangThai) const;
    QColor mauChu(const OLuoi& o, KieuDongLuoi kieu) const;
    QColor mauNen(KieuDongLuoi kieu) const;
    Qt::Alignment canChu(const OLuoi& o, KieuDongLuoi kieu, std::string_view cot) const;

    MauLuoi mau_;
    std::array<QFont, 12> fonts_;
    QFont measure_;
    int caoMotDong_ = 24;
};

}  // namespace velor::ui

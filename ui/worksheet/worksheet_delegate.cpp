/*
 * Paints one worksheet cell and works out the height its text needs. datFont prepares a font for
 * each row kind, and colour and alignment are then chosen from the cell's own class, its row kind
 * and its column. ve paints ordinary cells directly and passes cells with a hand format to
 * veDinhDang, which calls ve back for the bare cell and lays the format on top. doCao must use the
 * same padding and indent as the painting, or wrapped text would not fit its row.
 */
#include "ui/worksheet/worksheet_delegate.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

namespace velor::ui {
namespace {

constexpr int kPadX = 5;
constexpr int kPadY = 3;
constexpr int kCorner = 7;

QString fromText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The enum value is the index into fonts_, so a new row kind needs a slot there as well.
std::size_t slot(KieuDongLuoi kieu)
{
    return static_cast<std::size_t>(kieu);
}

bool centred(std::string_view cot)
{
    return cot == "stt" || cot == "kyHieuBV" || cot == "donVi" || cot.starts_with("hs");
}

}  // namespace

WorksheetDelegate::WorksheetDelegate(const QFont& base)
{
    datFont(base);
}

void WorksheetDelegate::datFont(const QFont& base)
{
    // Every slot is reset first, so nothing of an earlier font survives. Tasks, provisional tasks
    // and the new row get no change below and keep the base font.
    for (QFont& font : fonts_) {
        font = base;
    }
    const auto bold = [](QFont font) {
        font.setBold(true);
        return font;
    };
    QFont title = bold(base);
    // pixelSize() is -1 for a font set in points, so the floor of 12 gives a title of 16 pixels. A
    // base of 14 pixels gives 18.
    title.setPixelSize(std::max(base.pixelSize(), 12) + 4);
    fonts_[slot(KieuDongLuoi::TieuDe)] = title;
    fonts_[slot(KieuDongLuoi::ThongTu)].setItalic(true);
    fonts_[slot(KieuDongLuoi::TenDuAn)] = bold(base);
    fonts_[slot(KieuDongLuoi::TenCot)] = bold(base);
    fonts_[slot(KieuDongLuoi::DauMuc)] = bold(base);
    fonts_[slot(KieuDongLuoi::DauMucCon)] = bold(base);
    fonts_[slot(KieuDongLuoi::DauMucCon)].setItalic(true);
    fonts_[slot(KieuDongLuoi::TongNhom)] = bold(base);
    fonts_[slot(KieuDongLuoi::Tong)] = bold(base);
    fonts_[slot(KieuDongLuoi::DienGiai)].setItalic(true);
    measure_ = bold(base);
    // A font height of 16 gives 16 + 6 + 4 = 26; one of 12 gives 22 and is raised to 24.
    caoMotDong_ = std::max(24, QFontMetrics(base).height() + 2 * kPadY + 4);
}

const QFont& WorksheetDelegate::font(KieuDongLuoi kieu) const
{
    return fonts_[slot(kieu)];
}

QColor WorksheetDelegate::mauNen(KieuDongLuoi kieu) const
{
    switch (kieu) {
    case KieuDongLuoi::TenCot:
        return mau_.dau;
    case KieuDongLuoi::TongNhom:
        return mau_.nenTongNhom;
    case KieuDongLuoi::Tong:
        return mau_.nenTong;
    case KieuDongLuoi::TamTinh:
        return mau_.nenTamTinh;
    case KieuDongLuoi::Moi:
        return mau_.nenMoi;
    default:
        return mau_.nen;
    }
}

// The cell's class goes before the row kind, so an error in a heading row is still drawn in the
// error colour. Only plain cells take a heading's colour.
QColor WorksheetDelegate::mauChu(const OLuoi& o, KieuDongLuoi kieu) const
{
    switch (o.kieu) {
    case KieuChu::GoTay:
        return mau_.goTay;
    case KieuChu::CongThuc:
        return mau_.congThuc;
    case KieuChu::Loi:
        return mau_.loi;
    case KieuChu::Doi:
        return mau_.doi;
    case KieuChu::Thuong:
        break;
    }
    if (kieu == KieuDongLuoi::DauMuc) {
        return mau_.dauMuc;
    }
    if (kieu == KieuDongLuoi::DauMucCon) {
        return mau_.dauMucCon;
    }
    return mau_.chu;
}

Qt::Alignment WorksheetDelegate::canChu(const OLuoi& o, KieuDongLuoi kieu,
                                        std::string_view cot) const
{
    if (kieu == KieuDongLuoi::TenCot) {
        return Qt::AlignCenter;
    }
    // The title texts start at the description, where the eye is, not in the middle of a span
    // wider than the screen.
    if (kieu == KieuDongLuoi::TenDuAn || kieu == KieuDongLuoi::TieuDe ||
        kieu == KieuDongLuoi::ThongTu) {
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
    // Tested before the column, so a centred column such as "hs..." is right-aligned once its cell
    // is marked as a number.
    if (o.phai) {
        return Qt::AlignRight | Qt::AlignVCenter;
    }
    return (centred(cot) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
}

void WorksheetDelegate::ve(QPainter& painter, const QRect& rect, const OLuoi& o, KieuDongLuoi kieu,
                           std::string_view cot, TrangThaiO trangThai) const
{
    if (!o.dinhDang.empty()) {
        veDinhDang(painter, rect, o, kieu, cot, trangThai);
        return;
    }
    // The focused cell keeps its row's background even when selected, which sets it apart from the
    // rest of the selection.
    painter.fillRect(rect, trangThai.chon && !trangThai.tieuDiem ? mau_.nenChon : mauNen(kieu));
    painter.setPen(mau_.vach);
    // Only the right and bottom edges are drawn. The left and top lines come from the neighbouring
    // cells, so no line is doubled.
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    if (!o.chu.empty()) {
        QRect text = rect.adjusted(kPadX + (o.thut ? kThutDienGiai : 0), kPadY, -kPadX, -kPadY);
        const QFont& face = font(kieu);
        painter.setFont(face);
        painter.setPen(mauChu(o, kieu));
        const QString shown = fromText(o.chu);
        const Qt::Alignment alignment = canChu(o, kieu, cot);
        if (o.xuong || kieu == KieuDongLuoi::TenCot) {
            painter.drawText(text, static_cast<int>(alignment) | Qt::TextWordWrap, shown);
        } else {
            // A text wider than its cell is cut with an ellipsis, never clipped mid-letter.
            const QFontMetrics metrics(face);
            const QString fitted = metrics.horizontalAdvance(shown) > text.width()
                                       ? metrics.elidedText(shown, Qt::ElideRight, text.width())
                                       : shown;
            painter.drawText(text, static_cast<int>(alignment), fitted);
        }
    }
    if (o.gocDo) {
        const QPoint corner = rect.topRight();
        // Drawn after the text, so a long text cannot hide the note mark.
        const QPolygon triangle(
            {corner + QPoint(-kCorner, 0), corner + QPoint(0, 0), corner + QPoint(0, kCorner)});
        painter.setPen(Qt::NoPen);
        painter.setBrush(mau_.loi);
        painter.drawPolygon(triangle);
        painter.setBrush(Qt::NoBrush);
    }
    if (trangThai.tieuDiem) {
        painter.setPen(QPen(mau_.chon, 2));
        // The pen is 2 pixels wide, and pulling the frame in by 1 keeps it within the cell, where
        // a neighbour's painting does not cut it.
        painter.drawRect(rect.adjusted(1, 1, -1, -1));
    }
}

void WorksheetDelegate::veDinhDang(QPainter& painter, const QRect& rect, const OLuoi& o,
                                   KieuDongLuoi kieu, std::string_view cot,
                                   TrangThaiO trangThai) const
{
    // A hand format: the cell drawn as usual, then its own background, face, colour and
    // alignment on top.
    using sheets::KhoaKieu;
    const sheets::DinhDang& style = o.dinhDang;
    OLuoi plain = o;
    // The format must be emptied, or ve would send the cell straight back here without end. The
    // text is cleared so that it is not drawn twice, once in each face.
    plain.dinhDang = {};
    plain.chu.clear();
    // Focus is passed as false because the background below would cover the frame, which is drawn
    // after it instead.
    ve(painter, rect, plain, kieu, cot, {trangThai.chon, false});
    if (const std::string_view nen = style.get(KhoaKieu::Nen);
        !nen.empty() && nen != "transparent" && !trangThai.chon) {
        // One pixel is left free at the right and bottom so that the grid lines stay visible. A
        // selected cell skips this fill and keeps the selection colour.
        painter.fillRect(rect.adjusted(0, 0, -1, -1), QColor(QString::fromLatin1(nen)));
    }
    if (trangThai.tieuDiem) {
        painter.setPen(QPen(mau_.chon, 2));
        painter.drawRect(rect.adjusted(1, 1, -1, -1));
    }
    if (o.chu.empty()) {
        return;
    }
    QFont face = font(kieu);
    // A missing key keeps the row kind's face, while a key with a value other than "1" turns it
    // off. A heading can lose its bold this way.
    if (style.has(KhoaKieu::Dam)) {
        face.setBold(style.get(KhoaKieu::Dam) == "1");
    }
    if (style.has(KhoaKieu::Nghieng)) {
        face.setItalic(style.get(KhoaKieu::Nghieng) == "1");
    }
    if (style.has(KhoaKieu::GachChan)) {
        face.setUnderline(style.get(KhoaKieu::GachChan) == "1");
    }
    Qt::Alignment alignment = canChu(o, kieu, cot);
    if (const std::string_view across = style.get(KhoaKieu::Ngang); !across.empty()) {
        // Only the horizontal bits are replaced, so the text stays vertically centred. A value
        // other than "giua" or "phai" aligns left.
        alignment &= ~Qt::AlignHorizontal_Mask;
        alignment |= across == "giua"   ? Qt::AlignHCenter
                     : across == "phai" ? Qt::AlignRight
                                        : Qt::AlignLeft;
    }
    painter.setFont(face);
    const std::string_view ink = style.get(KhoaKieu::Chu);
    painter.setPen(ink.empty() ? mauChu(o, kieu) : QColor(QString::fromLatin1(ink)));
    const QRect text = rect.adjusted(kPadX + (o.thut ? kThutDienGiai : 0), kPadY, -kPadX, -kPadY);
    painter.drawText(text, static_cast<int>(alignment) | (o.xuong ? Qt::TextWordWrap : 0),
                     fromText(o.chu));
}

int WorksheetDelegate::doCao(const OLuoi& o, int width) const
{
    // A cell 120 wide leaves 110 for an unindented text. Without any room the height falls back to
    // one line.
    const int room = width - 2 * kPadX - (o.thut ? kThutDienGiai : 0);
    if (o.chu.empty() || room <= 0) {
        return caoMotDong_;
    }
    // Measured in bold for all row kinds, as the method is not told which one it is. Bold usually
    // runs wider, so regular text tends to get enough height.
    const QFontMetrics metrics(measure_);
    const QString text = fromText(o.chu);
    if (metrics.horizontalAdvance(text) <= room) {
        return caoMotDong_;
    }
    // The height of 100'000 is only a bound no text should reach; the width decides where lines
    // break.
    const QRect needed = metrics.boundingRect(QRect(0, 0, room, 100'000), Qt::TextWordWrap, text);
    return std::max(caoMotDong_, needed.height() + 2 * kPadY + 4);
}

}  // namespace velor::ui

/*
 * Turns geometry computed by the sheets code into painter calls: signatures as centred single
 * lines of text, the frame as filled rectangles. Only the signature drawing changes the painter's
 * state, and it restores it afterwards.
 */
#include "output/render_decor.h"

#include <QFontMetricsF>
#include <QRectF>
#include <QString>

#include "output/render_fonts.h"
#include "sheets/page_frame.h"
#include "sheets/signature_blocks.h"
#include "sheets/signature_layout.h"

namespace velor::output {
namespace {

void line(QPainter& painter, const QFont& font, const QRectF& box, const QString& shown)
{
    if (shown.isEmpty()) {
        return;
    }
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    // Text wider than its box ends in an ellipsis, measured with the same font it is drawn in, so
    // it stays within its block.
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine,
                     metrics.elidedText(shown, Qt::ElideRight, box.width()));
}

}  // namespace

void veKhoiKy(QPainter& painter, const json::Value& layout, double width, double top)
{
    const std::vector<sheets::HinhKhoiKy> blocks = sheets::hinhKhoiKy(layout, width, top);
    if (blocks.empty()) {
        return;
    }
    const QFont bold = phongChu(sheets::DinhDang{{sheets::KhoaKieu::Dam, "1"}});
    const QFont italic = phongChu(sheets::DinhDang{{sheets::KhoaKieu::Nghieng, "1"}});
    painter.save();
    painter.setPen(QColor(Qt::black));
    for (const sheets::HinhKhoiKy& block : blocks) {
        for (const sheets::DongKy& at : block.dong) {
            // `tren` counts from the top of the block: a block at y 100 with a line at 20 puts
            // that line's box at 120.
            line(painter, at.loai == sheets::LoaiDongKy::Ngay ? italic : bold,
                 QRectF(block.x, block.y + at.tren, block.rong, sheets::kDongKy),
                 QString::fromStdString(at.chu));
        }
    }
    painter.restore();
}

void veKhung(QPainter& painter, std::string_view code, double width, double height)
{
    for (const sheets::ManhKhung& piece : sheets::hinhKhung(code, width, height)) {
        painter.fillRect(QRectF(piece.x, piece.y, piece.rong, piece.cao), QColor(0x1a, 0x1a, 0x1a));
    }
}

std::string khungCua(const json::Value& duAn)
{
    return sheets::khungHieuLuc(duAn);
}

}  // namespace velor::output

/*
 * Works out where the page frame and the signature blocks lie over a table view, then paints them.
 * tinhPhuLuoi reads section positions and sizes from the grid's headers and turns them into
 * viewport coordinates; vePhuLuoi draws that result without looking at the grid again. A result
 * therefore holds for one scroll position and one set of section sizes, and has to be worked out
 * anew when either changes.
 */
#include "ui/sheet_view/sheet_overlays.h"

#include <cmath>

#include <QFontMetricsF>
#include <QHeaderView>
#include <QPainter>
#include <QTableView>

#include "output/render_fonts.h"
#include "sheets/page_frame.h"
#include "sheets/signature_layout.h"

namespace velor::ui {
namespace {

constexpr const char* kMauGoiY = "#8a94a3";     // hints of empty lines
constexpr const char* kMauKhungKy = "#b9c7dc";  // outline of a block, not printed

double crisp(double value, double ratio)
{
    // Rounds in device pixels and converts back: at ratio 2, 10.3 becomes 20.6, then 21, then
    // 10.5.
    return std::round(value * ratio) / ratio;
}

QRectF crispRect(const QRectF& rect, double ratio)
{
    const double left = crisp(rect.left(), ratio);
    const double top = crisp(rect.top(), ratio);
    // Keeps at least one device pixel, or a thin line could round away: at ratio 1, edges 3.2 and
    // 3.4 both round to 3, and the right one is moved to 4.
    const double right = std::max(left + 1 / ratio, crisp(rect.right(), ratio));
    const double bottom = std::max(top + 1 / ratio, crisp(rect.bottom(), ratio));
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

}  // namespace

PhuLuoi tinhPhuLuoi(const QTableView& grid, const NguonPhu& source)
{
    PhuLuoi result;
    const QHeaderView& columns = *grid.horizontalHeader();
    const QHeaderView& rows = *grid.verticalHeader();
    if (source.soCot == 0 || source.soDong == 0) {
        return result;
    }
    // Viewport positions include the scroll offset, so left and top turn negative once the first
    // column or row is scrolled out.
    const double left = columns.sectionViewportPosition(0);
    const double top = rows.sectionViewportPosition(0);
    double width = 0;
    for (std::size_t c = 0; c < source.soCot; ++c) {
        width += columns.sectionSize(static_cast<int>(c));
    }
    result.trai = left;
    result.rong = width;
    if (!source.khung.empty()) {
        double height = 0;
        for (std::size_t r = 0; r < source.soDong; ++r) {
            height += rows.sectionSize(static_cast<int>(r));
        }
        // The frame is laid out from a corner at 0, 0, so each piece is shifted by the table's own
        // corner.
        for (const sheets::ManhKhung& piece : sheets::hinhKhung(source.khung, width, height)) {
            result.khung.emplace_back(left + piece.x, top + piece.y, piece.rong, piece.cao);
        }
    }
    // A signature row outside the page yields no blocks, and tren then stays 0.
    if (source.dongKy && *source.dongKy < source.soDong) {
        const double signatureTop = rows.sectionViewportPosition(static_cast<int>(*source.dongKy));
        result.tren = signatureTop;
        result.khoi = sheets::hinhKhoiKy(source.chuKy, width, signatureTop);
        for (sheets::HinhKhoiKy& block : result.khoi) {
            // The signature row's top already went into the layout call, so only x still needs the
            // shift.
            block.x += left;
        }
    }
    return result;
}

void vePhuLuoi(QPainter& painter, const PhuLuoi& overlays, double devicePixelRatio)
{
    painter.save();
    for (const QRectF& piece : overlays.khung) {
        painter.fillRect(crispRect(piece, devicePixelRatio), QColor(kMauKhung));
    }
    if (!overlays.khoi.empty()) {
        const QFont bold = output::phongChu(sheets::DinhDang{{sheets::KhoaKieu::Dam, "1"}});
        const QFont italic = output::phongChu(sheets::DinhDang{{sheets::KhoaKieu::Nghieng, "1"}});
        const QFontMetricsF boldMetrics(bold);
        const QFontMetricsF italicMetrics(italic);
        QPen outline{QColor(kMauKhungKy)};
        outline.setStyle(Qt::DashLine);
        for (const sheets::HinhKhoiKy& block : overlays.khoi) {
            const QRectF box(block.x, block.y, block.rong, block.cao);
            painter.setPen(outline);
            painter.setBrush(Qt::NoBrush);
            // Half a unit inwards keeps a pen one unit wide inside the block instead of straddling
            // its edge.
            painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
            for (const sheets::DongKy& line : block.dong) {
                const bool date = line.loai == sheets::LoaiDongKy::Ngay;
                QString shown = QString::fromStdString(line.chu);
                const bool hint = shown.isEmpty();
                if (hint) {
                    shown = line.loai == sheets::LoaiDongKy::ChucDanh ? QStringLiteral("Chức danh")
                                                                      : QStringLiteral("Họ tên");
                }
                const QRectF area(block.x + 2, block.y + line.tren, block.rong - 4,
                                  sheets::kDongKy);
                painter.setFont(date || hint ? italic : bold);
                painter.setPen(QColor(hint ? kMauGoiY : "#000000"));
                // Must be the metrics of the font set above, or the text would be cut for the
                // wrong width.
                const QFontMetricsF& metrics = date || hint ? italicMetrics : boldMetrics;
                painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine,
                                 metrics.elidedText(shown, Qt::ElideRight, area.width()));
            }
        }
    }
    painter.restore();
}

}  // namespace velor::ui

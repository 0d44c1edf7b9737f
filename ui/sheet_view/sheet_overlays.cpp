/*
 * Places and paints what lies over the grid: the page frame and the signature blocks.
 * `tinhPhuLuoi` reads the section positions of the headers and turns the source into rectangles in
 * viewport coordinates; `vePhuLuoi` then paints them without looking at the grid again. The result
 * therefore holds for one scroll position and one set of section sizes, and must be computed anew
 * when these change. Edges of the frame are rounded to device pixels so that they stay sharp on
 * scaled screens.
 */
#include "ui/sheet_view/sheet_overlays.h"

#include <cmath>

#include <QFontMetricsF>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTableView>

#include "output/render_decor.h"
#include "output/render_fonts.h"
#include "sheets/page_frame.h"
#include "sheets/signature_layout.h"

namespace velor::ui {
namespace {

constexpr const char* kMauGoiY = "#8a94a3";     // hints of empty lines
constexpr const char* kMauKhungKy = "#b9c7dc";  // outline of a block, not printed

// Moves a logical coordinate to the nearest device pixel: 10.3 at ratio 1.5 is 15.45 device
// pixels, rounded to 15, which is 10 again.
double crisp(double value, double ratio)
{
    return std::round(value * ratio) / ratio;
}

QRectF crispRect(const QRectF& rect, double ratio)
{
    const double left = crisp(rect.left(), ratio);
    const double top = crisp(rect.top(), ratio);
    const double right = std::max(left + 1 / ratio, crisp(rect.right(), ratio));
    const double bottom = std::max(top + 1 / ratio, crisp(rect.bottom(), ratio));
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// The frame's picture with its faint drop shadow, made once per frame, size and pixel ratio:
// drawing the artwork on every repaint of the grid would slow scrolling.
const QImage& shadedPicture(const std::string& code, QSizeF size, double ratio)
{
    struct Made {
        std::string code;
        QSize pixels;
        double ratio = 0;
        QImage image;
    };
    // A single slot: another frame, size or ratio replaces the picture, and two grids with
    // different frames would redraw it in turn. The returned reference shows the new picture after
    // such a call, so use it at once.
    static Made made;
    const QSize pixels((size * ratio).toSize());
    if (made.code == code && made.pixels == pixels && made.ratio == ratio) {
        return made.image;
    }
    constexpr double kShadow = 1.5;  // offset, in logical pixels
    // Room for the shadow at the right and bottom, rounded up to whole pixels: at ratio 1.25 the
    // offset is 1.875 and the margin 2.
    const int margin = static_cast<int>(std::ceil(kShadow * ratio));
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        // The inner block ends this painter before the picture is copied and drawn below; an image
        // should not be used as a source while it is still being painted.
        QPainter draw(&picture);
        draw.setRenderHint(QPainter::Antialiasing);
        draw.scale(ratio, ratio);
        output::veAnhKhung(draw, code, QRectF(QPointF(0, 0), size));
    }
    QImage shadow = picture;
    {
        QPainter tint(&shadow);
        // `SourceIn` keeps the shape of what is already drawn and replaces its colour, which turns
        // the copy of the picture into a faint black silhouette.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(shadow.rect(), QColor(0, 0, 0, 56));
    }
    QImage shaded(pixels + QSize(margin, margin), QImage::Format_ARGB32_Premultiplied);
    shaded.fill(Qt::transparent);
    {
        QPainter both(&shaded);
        both.drawImage(QPointF(kShadow * ratio, kShadow * ratio), shadow);
        both.drawImage(QPointF(0, 0), picture);
    }
    // Set last: the steps above work in device pixels, and with the ratio set earlier they would
    // be scaled a second time. From here on the image is drawn at its logical size.
    shaded.setDevicePixelRatio(ratio);
    made = Made{code, pixels, ratio, std::move(shaded)};
    return made.image;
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
    // These positions include the scroll offset and are negative once the first column or row has
    // moved out of view, so the overlays travel with the cells.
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
        result.maKhung = source.khung;
        result.anhKhung = QRectF(left, top, width, height);
        // The pieces are given relative to the frame's corner and are shifted to where the page
        // begins in the viewport.
        for (const sheets::ManhKhung& piece : sheets::hinhKhung(source.khung, width, height)) {
            result.khung.emplace_back(left + piece.x, top + piece.y, piece.rong, piece.cao);
        }
    }
    // A signature row beyond the page is ignored. The row's viewport position already goes into
    // the block layout, so only the horizontal offset remains to be added.
    if (source.dongKy && *source.dongKy < source.soDong) {
        const double signatureTop = rows.sectionViewportPosition(static_cast<int>(*source.dongKy));
        result.tren = signatureTop;
        result.khoi = sheets::hinhKhoiKy(source.chuKy, width, signatureTop);
        for (sheets::HinhKhoiKy& block : result.khoi) {
            block.x += left;
        }
    }
    return result;
}

// Paints the frame picture first, then the frame pieces, then the signature blocks, so later ones
// lie on top. The painter's state is saved and restored, since pens, brush and font are changed on
// the way.
void vePhuLuoi(QPainter& painter, const PhuLuoi& overlays, double devicePixelRatio)
{
    painter.save();
    if (!overlays.maKhung.empty() && !overlays.anhKhung.isEmpty()) {
        painter.drawImage(
            QPointF(crisp(overlays.anhKhung.left(), devicePixelRatio),
                    crisp(overlays.anhKhung.top(), devicePixelRatio)),
            shadedPicture(overlays.maKhung, overlays.anhKhung.size(), devicePixelRatio));
    }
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
            // Half a pixel inwards on each side, so that the one pixel wide outline falls inside
            // the block instead of straddling its edge.
            painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
            for (const sheets::DongKy& line : block.dong) {
                const bool date = line.loai == sheets::LoaiDongKy::Ngay;
                QString shown = QString::fromStdString(line.chu);
                // An empty line shows a grey italic hint of what belongs there, so the user can
                // see the place to fill in.
                const bool hint = shown.isEmpty();
                if (hint) {
                    shown = line.loai == sheets::LoaiDongKy::ChucDanh ? QStringLiteral("Chức danh")
                                                                      : QStringLiteral("Họ tên");
                }
                // Two pixels are left free on each side, so a block 200 wide gives its text 196.
                // Longer text is cut with an ellipsis, measured with the same font it is drawn in.
                const QRectF area(block.x + 2, block.y + line.tren, block.rong - 4,
                                  sheets::kDongKy);
                painter.setFont(date || hint ? italic : bold);
                painter.setPen(QColor(hint ? kMauGoiY : "#000000"));
                const QFontMetricsF& metrics = date || hint ? italicMetrics : boldMetrics;
                painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine,
                                 metrics.elidedText(shown, Qt::ElideRight, area.width()));
            }
        }
    }
    painter.restore();
}

}  // namespace velor::ui

/*
 * Draws what lies over a page's table: the signature blocks and the cover frame, the latter either
 * straight onto a page or as a PNG for the workbook. veKhung does the frame drawing for both, and
 * anhKhungPng merely gives it an image to paint on. The frame code comes from khungCua, which
 * weighs the document against a remembered default that callers on several threads share under one
 * mutex.
 */
#include "output/render_decor.h"

#include <cmath>
#include <mutex>
#include <numeric>

#include <QBuffer>
#include <QByteArray>
#include <QFontMetricsF>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QSvgRenderer>

#include "data/embedded.h"
#include "output/render_print_set.h"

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
    // The text is shortened to the box with an ellipsis, so a long name cannot run into the
    // neighbouring block. The metrics must come from the font set on the painter, or the cut would
    // fall in the wrong place.
    const QFontMetricsF metrics(font);
    painter.setFont(font);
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
            line(painter, at.loai == sheets::LoaiDongKy::Ngay ? italic : bold,
                 QRectF(block.x, block.y + at.tren, block.rong, sheets::kDongKy),
                 QString::fromStdString(at.chu));
        }
    }
    painter.restore();
}

void veAnhKhung(QPainter& painter, std::string_view code, const QRectF& box)
{
    // An empty file name means the code has no artwork. It is turned into nullopt here, so both
    // that case and a failed lookup end at the same early return.
    const std::string_view file = sheets::tepAnhKhung(code);
    const std::optional<std::string_view> bytes =
        file.empty() ? std::nullopt : embedded::khungVien(file);
    if (!bytes) {
        return;
    }
    // fromRawData wraps the embedded bytes without copying them, so they must stay alive while the
    // array is in use.
    QSvgRenderer picture(
        QByteArray::fromRawData(bytes->data(), static_cast<qsizetype>(bytes->size())));
    // The artwork asks for no aspect ratio; the renderer is told as well, so a page of any shape
    // gets its corners.
    picture.setAspectRatioMode(Qt::IgnoreAspectRatio);
    picture.render(&painter, box);
}

void veKhung(QPainter& painter, std::string_view code, double width, double height, QColor mauNet)
{
    veAnhKhung(painter, code, QRectF(0, 0, width, height));
    for (const sheets::ManhKhung& piece : sheets::hinhKhung(code, width, height)) {
        painter.fillRect(QRectF(piece.x, piece.y, piece.rong, piece.cao), mauNet);
    }
}

std::string anhKhungPng(std::string_view code, double width, double height)
{
    if (sheets::tepAnhKhung(code).empty() || width <= 0 || height <= 0) {
        return {};
    }
    constexpr double kScale = 2;
    // The size is rounded up so that a fractional table size loses no edge: 500.3 by 300 becomes
    // 1001 by 600 pixels. The painter is scaled by the same factor, so veKhung still works in
    // table units.
    QImage image(static_cast<int>(std::ceil(width * kScale)),
                 static_cast<int>(std::ceil(height * kScale)), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is saved, so all drawing has reached
        // the pixels by then.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(kScale, kScale);
        veKhung(painter, code, width, height, QColor(Qt::black));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toStdString();
}

void ganKhungXuat(xlsx::SheetXuat& sheet, const json::Value& duAn, std::string_view sheetKey)
{
    if (sheetKey != kBiaNgoai) {
        return;
    }
    const std::vector<int>& columns = sheet.trang.cot;
    const double width = std::accumulate(columns.begin(), columns.end(), 0.0);
    // A row without a laid-out height counts as 26, the fallback veBang uses too. Three rows with
    // heights 30 and 40 known give 96.
    double height = 0;
    for (std::size_t r = 0; r < sheet.trang.soDong(); ++r) {
        height += r < sheet.caoDong.size() ? sheet.caoDong[r] : 26;
    }
    sheet.khung = anhKhungPng(khungCua(duAn), width, height);
}

namespace {

std::mutex& rememberedLock()
{
    static std::mutex lock;
    return lock;
}

json::Value& rememberedFrame()
{
    static json::Value remembered;
    return remembered;
}

}  // namespace

void datKhungMacDinh(json::Value remembered)
{
    const std::lock_guard<std::mutex> guard(rememberedLock());
    rememberedFrame() = std::move(remembered);
}

json::Value khungMacDinh()
{
    // The return value is copied while the lock is still held, so a concurrent datKhungMacDinh
    // cannot change it halfway.
    const std::lock_guard<std::mutex> guard(rememberedLock());
    return rememberedFrame();
}

std::string khungCua(const json::Value& duAn)
{
    return sheets::khungHieuLuc(duAn, khungMacDinh());
}

}  // namespace velor::output

#include "output/render_decor.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include <QFontMetricsF>
#include <QRectF>
#include <QString>

#include "output/render_fonts.h"
#include "sheets/signature_layout.h"

namespace velor::output {
namespace {

constexpr std::string_view kNgayMacDinh = "…. , ngày …. tháng …. năm ……";
constexpr double kRongMau = 2770;
constexpr double kCaoMau = 1900;

struct Piece {
    double x, y, w, h;
};

constexpr Piece kK01[] = {
    {12, 12, 2746, 5}, {12, 1883, 2746, 5}, {12, 12, 5, 1876}, {2753, 12, 5, 1876}};
constexpr Piece kK11[] = {
    {224, 38.5, 2322, 5}, {224, 1856.5, 2322, 5}, {38.5, 224, 5, 1452}, {2726.5, 224, 5, 1452}};
constexpr Piece kK17[] = {
    {25.8, 25.8, 106.6, 3.1},     {2637.6, 25.8, 106.6, 3.1},   {25.8, 1871.1, 106.6, 3.1},
    {2637.6, 1871.1, 106.6, 3.1}, {35.8, 36.5, 213.2, 2.3},     {2521.1, 36.5, 213.2, 2.3},
    {35.8, 1861.2, 213.2, 2.3},   {2521.1, 1861.2, 213.2, 2.3}, {35.8, 35.8, 3.1, 203.2},
    {2731.2, 35.8, 3.1, 203.2},   {35.8, 1661, 3.1, 203.2},     {2731.2, 1661, 3.1, 203.2},
    {25.8, 25.8, 3.1, 107.3},     {2741.1, 25.8, 3.1, 107.3},   {25.8, 1766.8, 3.1, 107.3},
    {2741.1, 1766.8, 3.1, 107.3}, {228, 36.5, 752, 2.3},        {228, 1861.2, 752, 2.3},
    {1790, 36.5, 752, 2.3},       {1790, 1861.2, 752, 2.3},     {36.5, 228, 2.3, 1444},
    {2731.2, 228, 2.3, 1444}};
constexpr Piece kK23[] = {
    {169, 15.5, 2432, 5}, {169, 1879.5, 2432, 5}, {15.5, 192, 5, 1516}, {2749.5, 192, 5, 1516}};
constexpr Piece kK25[] = {
    {236, 15.5, 2298, 5}, {236, 1879.5, 2298, 5}, {15.5, 234, 5, 1432}, {2749.5, 234, 5, 1432}};

std::span<const Piece> piecesOf(std::string_view code)
{
    if (code == "k01") {
        return kK01;
    }
    if (code == "k11") {
        return kK11;
    }
    if (code == "k17") {
        return kK17;
    }
    if (code == "k23") {
        return kK23;
    }
    if (code == "k25") {
        return kK25;
    }
    return {};
}

double number(const json::Value& value, double fallback = 0)
{
    const double n = value.numberOr(fallback);
    return std::isfinite(n) ? n : fallback;
}

QString text(const json::Value& value)
{
    const std::string* found = value.asString();
    return found != nullptr ? QString::fromStdString(*found) : QString();
}

void line(QPainter& painter, const QFont& font, const QRectF& box, const QString& shown)
{
    if (shown.isEmpty()) {
        return;
    }
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine,
                     metrics.elidedText(shown, Qt::ElideRight, box.width()));
}

}  // namespace

void veKhoiKy(QPainter& painter, const json::Value& layout, double width, double top)
{
    const json::Array* blocks = layout.get("khoi").asArray();
    if (blocks == nullptr) {
        return;
    }
    QFont bold = phongChu(sheets::DinhDang{{sheets::KhoaKieu::Dam, "1"}});
    QFont italic = phongChu(sheets::DinhDang{{sheets::KhoaKieu::Nghieng, "1"}});
    painter.save();
    painter.setPen(QColor(Qt::black));
    for (const json::Value& block : *blocks) {
        const double x = std::clamp(number(block.get("x")), 0.0, 1.0) * width;
        const double w = std::clamp(number(block.get("rong"), 1), 0.0, 1.0) * width;
        const double room = std::max(0.0, number(block.get("cao")));
        double y = top + number(block.get("y"));
        if (block.get("ngay").boolOr(false)) {
            QString date = text(block.get("chuNgay"));
            if (date.isEmpty()) {
                date = QString::fromUtf8(kNgayMacDinh.data(),
                                         static_cast<qsizetype>(kNgayMacDinh.size()));
            }
            line(painter, italic, QRectF(x, y, w, sheets::kDongKy), date);
            y += sheets::kDongKy;
        }
        line(painter, bold, QRectF(x, y, w, sheets::kDongKy), text(block.get("chucDanh")));
        std::vector<QString> names = {text(block.get("ten"))};
        if (const json::Array* more = block.get("nguoiThem").asArray()) {
            for (const json::Value& signer : *more) {
                names.push_back(text(signer.get("ten")));
            }
        }
        for (const QString& name : names) {
            y += sheets::kDongKy + room;
            line(painter, bold, QRectF(x, y, w, sheets::kDongKy), name);
        }
    }
    painter.restore();
}

void veKhung(QPainter& painter, std::string_view code, double width, double height)
{
    const std::span<const Piece> pieces = piecesOf(code);
    const double sx = width / kRongMau;
    const double sy = height / kCaoMau;
    for (const Piece& piece : pieces) {
        painter.fillRect(QRectF(piece.x * sx, piece.y * sy, piece.w * sx, piece.h * sy),
                         QColor(0x1a, 0x1a, 0x1a));
    }
}

std::string khungCua(const json::Value& duAn)
{
    const std::string* code = duAn.get("khungVien").get("mau").asString();
    if (code != nullptr && (*code == "khong" || !piecesOf(*code).empty())) {
        return *code;
    }
    return "k01";
}

}  // namespace velor::output

/*
 * Draws a list of pages onto a PDF writer or a printer through one shared page loop. Either route
 * sets the same A4 landscape layout, opens a painter, runs the loop and ends the painter before
 * judging the outcome. The returned text is empty on success.
 */
#include "output/render_device.h"

#include <algorithm>

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

namespace velor::output {
namespace {

constexpr int kPdfDpi = 1200;

QPageLayout paperLayout()
{
    // The device margins are zero because `le` is handed to the page drawing instead; margins here
    // would shift the pages a second time.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

// Draws every page on a painter that is already open, the device's resolution given. False when
// the device refused a new page.
bool drawAll(QPainter& painter, QPagedPaintDevice& device, double dpi,
             std::span<const TrangBo> pages, ViTriSo viTri, const LeGiay& le,
             const TienDoTrang& tienDo)
{
    VeTrang drawer;
    for (std::size_t k = 0; k < pages.size(); ++k) {
        // The device already stands on its first page, so a new one is asked for only between
        // pages; asking at k = 0 would leave a blank page in front.
        if (k > 0 && !device.newPage()) {
            return false;
        }
        painter.save();
        // Pages are drawn in units of 1/96 inch, so at 1200 dpi the factor is 12.5. The save and
        // restore around it keep the scale from multiplying page after page.
        painter.scale(dpi / 96.0, dpi / 96.0);
        drawer.veGiay(painter, *pages[k].sheet, pages[k].trang, pages[k].so, viTri, le);
        painter.restore();
        // For 50 pages the progress is reported at 24, 48 and 50.
        if (tienDo && ((k + 1) % kTrangMoiBuoc == 0 || k + 1 == pages.size())) {
            tienDo(k + 1, pages.size());
        }
    }
    return true;
}

}  // namespace

int soBanHopLe(int soBan)
{
    return std::clamp(soBan, 1, 999);
}

QString ghiPdf(const QString& path, std::span<const TrangBo> pages, ViTriSo viTri, const LeGiay& le,
               const TienDoTrang& tienDo)
{
    const QString failed = QString::fromUtf8(kKhongGhiPdf);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return failed;
    }
    {
        // The writer and painter live in an inner block so that both are gone before the commit
        // moves the finished file to `path`.
        QPdfWriter writer(&file);
        writer.setResolution(kPdfDpi);
        writer.setPageLayout(paperLayout());
        writer.setCreator(QStringLiteral("Velor Pro"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            return failed;
        }
        const bool drawn = drawAll(painter, writer, kPdfDpi, pages, viTri, le, tienDo);
        // end() comes first in the test so that it runs even when drawing failed.
        if (!painter.end() || !drawn) {
            file.cancelWriting();
            return failed;
        }
    }
    return file.commit() ? QString() : failed;
}

QString inMay(const LenhIn& lenh, std::span<const TrangBo> pages, ViTriSo viTri,
              const TienDoTrang& tienDo)
{
    if (lenh.may.isEmpty() || !QPrinterInfo::availablePrinterNames().contains(lenh.may)) {
        return QString::fromUtf8(kKhongThayMay);
    }
    QPrinter printer(QPrinterInfo::printerInfo(lenh.may), QPrinter::HighResolution);
    printer.setPrinterName(lenh.may);
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setFullPage(true);
    printer.setPageLayout(paperLayout());
    printer.setCopyCount(soBanHopLe(lenh.soBan));
    printer.setCollateCopies(true);
    printer.setDuplex(lenh.haiMat ? QPrinter::DuplexShortSide : QPrinter::DuplexNone);
    printer.setColorMode(lenh.denTrang ? QPrinter::GrayScale : QPrinter::Color);
    printer.setDocName(QStringLiteral("Velor Pro"));
    if (!printer.isValid()) {
        return QString::fromUtf8(kKhongThayMay);
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        return QString::fromUtf8(kMayKhongNhan);
    }
    const bool drawn =
        drawAll(painter, printer, printer.resolution(), pages, viTri, lenh.le, tienDo);
    if (!painter.end() || !drawn || printer.printerState() == QPrinter::Error) {
        // Pages that were all drawn but not taken by the device give the "not accepted" text; a
        // refused new page gives the "interrupted" one.
        return QString::fromUtf8(drawn ? kMayKhongNhan : kLenhInBiNgat);
    }
    return {};
}

QList<MayIn> dsMayIn()
{
    QList<MayIn> list;
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    for (const QString& name : QPrinterInfo::availablePrinterNames()) {
        list.push_back({name, name == defaultName});
    }
    return list;
}

}  // namespace velor::output

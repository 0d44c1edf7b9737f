/*
 * Sends a run of pages to a PDF file or a printer. ghiPdf and inMay each set up their device and
 * open a painter, then share drawAll, which draws page by page and reports how the run ended. Each
 * caller turns that outcome into a message, with an empty text for success, and discards or aborts
 * the output when the run was stopped.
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
    // The margins are zero because VeTrang::veGiay adds the document's own margins when it draws.
    // Margins here would shift the pages a second time.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

enum class Drawn { All, Refused, Stopped };

// Draws every page on a painter that is already open, the device's resolution given; the device
// takes each page as the next one begins.
Drawn drawAll(QPainter& painter, QPagedPaintDevice& device, double dpi,
              std::span<const TrangBo> pages, ViTriSo viTri, const LeGiay& le,
              const TienDoTrang& tienDo, const std::function<bool()>& dung)
{
    // One drawer serves the whole run, so the fonts it caches for the first page are reused on
    // later ones.
    VeTrang drawer;
    for (std::size_t k = 0; k < pages.size(); ++k) {
        if (dung && dung()) {
            return Drawn::Stopped;
        }
        // Opening the painter has already begun the first page, so a new one is asked for only
        // from the second on.
        if (k > 0 && !device.newPage()) {
            return Drawn::Refused;
        }
        painter.save();
        // Pages are laid out in units of 1/96 inch. At 1200 dpi the factor is 12.5, and the save
        // and restore around it keep the factors from multiplying page after page.
        painter.scale(dpi / 96.0, dpi / 96.0);
        drawer.veGiay(painter, *pages[k].sheet, pages[k].trang, pages[k].so, viTri, le);
        painter.restore();
        // Progress is reported after every 24th page and after the last: a run of 50 pages reports
        // 24, 48 and 50.
        if (tienDo && ((k + 1) % kTrangMoiBuoc == 0 || k + 1 == pages.size())) {
            tienDo(k + 1, pages.size());
        }
    }
    return Drawn::All;
}

}  // namespace

int soBanHopLe(int soBan)
{
    // An order for 0 copies prints one, and 1200 becomes 999.
    return std::clamp(soBan, 1, 999);
}

QString ghiPdf(const QString& path, std::span<const TrangBo> pages, ViTriSo viTri, const LeGiay& le,
               const TienDoTrang& tienDo, const std::function<bool()>& dung)
{
    const QString failed = QString::fromUtf8(kKhongGhiPdf);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return failed;
    }
    {
        // Writer and painter live in this inner scope so that both are finished with the file
        // before commit renames it into place.
        QPdfWriter writer(&file);
        writer.setResolution(kPdfDpi);
        writer.setPageLayout(paperLayout());
        writer.setCreator(QStringLiteral("Velor Pro"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            return failed;
        }
        const Drawn drawn = drawAll(painter, writer, kPdfDpi, pages, viTri, le, tienDo, dung);
        // end() is called first in the condition, so the painter is closed even after a stopped or
        // refused run.
        if (!painter.end() || drawn != Drawn::All) {
            file.cancelWriting();
            return drawn == Drawn::Stopped ? QString::fromUtf8(kDaDungIn) : failed;
        }
    }
    return file.commit() ? QString() : failed;
}

QString inMay(const LenhIn& lenh, std::span<const TrangBo> pages, ViTriSo viTri,
              const TienDoTrang& tienDo)
{
    // The name is checked against the current printer list, since a printer may have been removed
    // after it was chosen. An empty name is refused here too.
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
    const Drawn drawn =
        drawAll(painter, printer, printer.resolution(), pages, viTri, lenh.le, tienDo, lenh.dung);
    if (drawn == Drawn::Stopped) {
        // Nothing of a stopped run reaches the printer.
        printer.abort();
        painter.end();
        return QString::fromUtf8(kDaDungIn);
    }
    if (!painter.end() || drawn != Drawn::All || printer.printerState() == QPrinter::Error) {
        // If every page was drawn, the failure came from closing the job or from the printer's
        // state. Otherwise a new page was refused midway and the order counts as interrupted.
        return QString::fromUtf8(drawn == Drawn::All ? kMayKhongNhan : kLenhInBiNgat);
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

#pragma once

// Printing the pages of a print run: into a PDF file or to a printer, A4 landscape with the
// document's margins, and the list of printers.

#include <functional>
#include <optional>
#include <span>

#include <QList>
#include <QString>

#include "output/print_handover.h"
#include "output/render_page.h"
#include "output/render_print_set.h"

namespace velor::output {

// A print order: the printer (empty: save as PDF into `tep`), copies, two-sided, grey scale.
struct LenhIn {
    QString may;
    std::optional<QString> tep;
    int soBan = 1;
    bool haiMat = false;
    bool denTrang = false;
    LeGiay le;
    // Asked before each page; true stops the run, which then leaves no file and prints nothing.
    std::function<bool()> dung;
};

inline constexpr std::size_t kTrangMoiBuoc = 24;

// Copies limited to 1-999.
int soBanHopLe(int soBan);

// Writes the pages into a PDF file at `path`, through a scratch file beside it that is renamed
// over it only when the whole file is written; fonts are embedded. Each page is drawn and handed
// to the writer before the next, so only one page's drawing is held at a time. The empty text on
// success, kDaDungIn when `dung` stopped it (an earlier file at the path stays as it was), else
// the ready-to-show failure.
QString ghiPdf(const QString& path, std::span<const TrangBo> pages, ViTriSo viTri, const LeGiay& le,
               const TienDoTrang& tienDo = {}, const std::function<bool()>& dung = {});

// Sends the pages to the printer named in the order.
QString inMay(const LenhIn& lenh, std::span<const TrangBo> pages, ViTriSo viTri,
              const TienDoTrang& tienDo = {});

// The printers of this computer, the default one marked.
QList<MayIn> dsMayIn();

}  // namespace velor::output

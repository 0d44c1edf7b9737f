#pragma once

// A print run: the ticked sheets prepared in order, the chosen pages, the PDF file asked for, the
// pages handed to the printer or the file, and the texts the window shows on the way and at the
// end. One run at a time.

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include <QString>

#include "output/render_device.h"

namespace velor::output {

struct TuyChonIn {
    QString may;  // printer; empty: save as PDF
    int soBan = 1;
    std::string trang;  // page range text; empty: every page
    bool haiMat = false;
    bool denTrang = false;
};

// What a run asks of its surroundings.
struct MoiTruongIn {
    // Prepares sheet i of n (from 0); nothing when the entry yields no sheet.
    std::function<SheetInPtr(std::size_t)> dungSheet;
    std::size_t soSheet = 0;
    // The PDF save dialog with a suggested name: the chosen path, nothing when cancelled.
    std::function<std::optional<QString>(const QString&)> chonNoiLuuPdf;
    // Hands the pages over: the empty text, or the ready-to-show failure.
    std::function<QString(const LenhIn&, std::span<const TrangBo>, const TienDoTrang&)> inRa;
    // The message line.
    std::function<void(const std::string&)> baoTin;
    // Called once the options are settled, so that the window remembers them.
    std::function<void(const TuyChonIn&)> nhoTuyChon;
    // Asked between sheets and pages; true stops the run, which ends cancelled (`loi` kDaDungIn)
    // with nothing written or printed.
    std::function<bool()> dung;
};

struct KetQuaIn {
    enum class TrangThai { Xong, Huy, Loi };
    TrangThai trangThai = TrangThai::Loi;
    std::string loi;       // the failure, shown in the print dialog's error line
    std::string thongBao;  // "Đã lưu <n> trang vào <path>" or "Đã gửi <n> trang tới <printer>"
    std::string tieuDe;  // the result dialog's title
    std::string het;     // "Hết <time>"
    QString tep;         // the PDF file written
    std::size_t soTrang = 0;
};

KetQuaIn chayIn(const MoiTruongIn& moiTruong, const TuyChonIn& tuyChon, ViTriSo viTri,
                const LeGiay& le, std::string_view tenDuAn);

// Hands pages to a printer, or into the PDF file of the order.
QString inRaMacDinh(const LenhIn& lenh, std::span<const TrangBo> pages, ViTriSo viTri,
                    const TienDoTrang& tienDo);

// The same, for the host's and the command-line tool's print command: a PDF is written only into a
// path daChon allows (kTepChuaChon otherwise). Printing draws with fonts, so this runs on the
// thread that owns them. The empty text, or the ready-to-show failure.
QString inRaDaChon(const LenhIn& lenh, std::span<const TrangBo> pages, ViTriSo viTri,
                   const DaChonTep& daChon, const TienDoTrang& tienDo = {});

// The printer a run starts with, from the remembered choice and the printer list: the remembered
// printer when it is the empty text (PDF) or is listed, and is no virtual PDF printer unless the
// user chose one; otherwise PDF when the default printer's (or the remembered) name contains
// "pdf", else the default printer.
QString mayBanDau(const QString& nho, bool chonMayAo, const QList<MayIn>& danhSach);

}  // namespace velor::output

/*
 * Drives a print run from preparing the sheets to the closing message, calling back into its
 * surroundings for sheets, the PDF path, output and progress. Sheets are built first because the
 * range can only be checked once the page count is known, and the save dialog comes after that
 * check, so a bad range never opens it. Each early exit returns a result whose state tells a
 * cancel from a failure. The sheets stay in a local vector until the end because the page records
 * hold plain pointers into them.
 */
#include "output/render_run.h"

#include <atomic>
#include <vector>

#include "output/render_print_set.h"
#include "output/render_texts.h"

namespace velor::output {
namespace {

using Clock = std::chrono::steady_clock;

std::chrono::milliseconds since(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

bool mentionsPdf(const QString& name)
{
    return name.contains(QStringLiteral("pdf"), Qt::CaseInsensitive);
}

KetQuaIn failure(std::string message)
{
    KetQuaIn result;
    result.trangThai = KetQuaIn::TrangThai::Loi;
    result.loi = std::move(message);
    return result;
}

// Marks the run as going on for as long as it lives.
class OneRun {
public:
    // exchange returns the earlier value, so of several objects alive at once only the one that
    // found the flag clear owns the run.
    OneRun() : mine_(!running().exchange(true)) {}
    ~OneRun()
    {
        // A refused second run must not clear the flag while the first is still going.
        if (mine_) {
            running() = false;
        }
    }
    OneRun(const OneRun&) = delete;
    OneRun& operator=(const OneRun&) = delete;
    bool mine() const { return mine_; }

private:
    static std::atomic<bool>& running()
    {
        static std::atomic<bool> flag = false;
        return flag;
    }
    bool mine_;
};

}  // namespace

QString inRaMacDinh(const LenhIn& lenh, std::span<const TrangBo> pages, ViTriSo viTri,
                    const TienDoTrang& tienDo)
{
    if (lenh.may.isEmpty()) {
        if (!lenh.tep || lenh.tep->isEmpty()) {
            return QString::fromUtf8(kKhongGhiPdf);
        }
        return ghiPdf(*lenh.tep, pages, viTri, lenh.le, tienDo, lenh.dung);
    }
    return inMay(lenh, pages, viTri, tienDo);
}

QString inRaDaChon(const LenhIn& lenh, std::span<const TrangBo> pages, ViTriSo viTri,
                   const DaChonTep& daChon, const TienDoTrang& tienDo)
{
    // The permission callback is asked only for a PDF with a path, and a missing callback refuses
    // the file. A printer order skips the whole test.
    if (lenh.may.isEmpty() && (!lenh.tep || lenh.tep->isEmpty() || !daChon || !daChon(*lenh.tep))) {
        return QString::fromUtf8(kTepChuaChon);
    }
    return inRaMacDinh(lenh, pages, viTri, tienDo);
}

KetQuaIn chayIn(const MoiTruongIn& moiTruong, const TuyChonIn& tuyChon, ViTriSo viTri,
                const LeGiay& le, std::string_view tenDuAn)
{
    // Must live until the function returns. A refused run ends as Huy with an empty loi, unlike a
    // stopped one, which carries kDaDungIn.
    const OneRun run;
    if (!run.mine()) {
        KetQuaIn ignored;
        ignored.trangThai = KetQuaIn::TrangThai::Huy;
        return ignored;
    }
    const auto say = [&](const std::string& text) {
        if (moiTruong.baoTin) {
            moiTruong.baoTin(text);
        }
    };
    Clock::time_point start = Clock::now();
    const auto stopped = [&] { return moiTruong.dung && moiTruong.dung(); };
    const auto stoppedResult = [] {
        KetQuaIn result;
        result.trangThai = KetQuaIn::TrangThai::Huy;
        result.loi = kDaDungIn;
        return result;
    };

    std::vector<SheetInPtr> sheets;
    // Set one second back so that the first sheet is announced at once; later messages are at
    // least 40 ms apart.
    Clock::time_point lastSaid = start - std::chrono::seconds(1);
    for (std::size_t i = 0; i < moiTruong.soSheet; ++i) {
        if (Clock::now() - lastSaid >= std::chrono::milliseconds(40)) {
            say(dangDungSheet(i + 1, moiTruong.soSheet));
            lastSaid = Clock::now();
        }
        if (stopped()) {
            return stoppedResult();
        }
        if (SheetInPtr sheet = moiTruong.dungSheet ? moiTruong.dungSheet(i) : nullptr) {
            sheets.push_back(std::move(sheet));
        }
    }
    const std::vector<TrangBo> all = trangCuaBo(sheets);
    if (all.empty()) {
        return failure(std::string(kChuaCoTrang));
    }
    const auto positions = docDaiTrang(tuyChon.trang, all.size());
    if (!positions) {
        return failure(std::string(kDaiTrangSai));
    }
    const std::vector<TrangBo> chosen = chonTrang(all, *positions);

    LenhIn lenh{tuyChon.may,    std::nullopt,     soBanHopLe(tuyChon.soBan),
                tuyChon.haiMat, tuyChon.denTrang, le,
                moiTruong.dung};
    if (lenh.may.isEmpty()) {
        // The time the user spends in the dialog is not printing time.
        const auto beforeDialog = since(start);
        const QString suggested = QString::fromStdString(tenPdfGoiY(tenDuAn));
        const std::optional<QString> path =
            moiTruong.chonNoiLuuPdf ? moiTruong.chonNoiLuuPdf(suggested) : std::nullopt;
        if (!path || path->isEmpty()) {
            KetQuaIn cancelled;
            cancelled.trangThai = KetQuaIn::TrangThai::Huy;
            return cancelled;
        }
        lenh.tep = *path;
        // Moves the start forward by the time spent in the dialog: with 3 s of preparation before
        // it, the clock resumes at 3 s however long the dialog was open.
        start = Clock::now() - beforeDialog;
    }
    // Reached only after the range is accepted and a PDF path is chosen, but before output, so
    // options are remembered even if printing then fails.
    if (moiTruong.nhoTuyChon) {
        moiTruong.nhoTuyChon(tuyChon);
    }

    const std::size_t n = chosen.size();
    say(dangIn(n));
    say(std::string(kChuanBiBanIn));
    const std::string sending =
        lenh.may.isEmpty() ? std::string(kDangGhiPdf) : dangGuiToi(lenh.may.toStdString());
    say(sending);
    // Captures locals by reference, so it must not be kept or called after this function returns.
    const TienDoTrang progress = [&](std::size_t done, std::size_t total) {
        say(dangDungTrang(done, total));
        say(sending + " " + daChay(total, since(start)));
    };
    // A supplied inRa is not passed viTri; only the default route receives it here.
    const QString error = moiTruong.inRa ? moiTruong.inRa(lenh, chosen, progress)
                                         : inRaMacDinh(lenh, chosen, viTri, progress);
    // A stop during output arrives as this exact text and is told apart from a failure by
    // comparing it.
    if (error == QString::fromUtf8(kDaDungIn)) {
        return stoppedResult();
    }
    if (!error.isEmpty()) {
        return failure(error.toStdString());
    }
    KetQuaIn done;
    done.trangThai = KetQuaIn::TrangThai::Xong;
    done.soTrang = n;
    done.het = het(since(start));
    if (lenh.may.isEmpty()) {
        done.tep = *lenh.tep;
        done.thongBao = daLuu(n, lenh.tep->toStdString());
        done.tieuDe = std::string(kTieuDeDaLuu);
    } else {
        done.thongBao = daGui(n, lenh.may.toStdString());
        done.tieuDe = std::string(kTieuDeDaGui);
    }
    say(done.thongBao);
    return done;
}

QString mayBanDau(const QString& nho, bool chonMayAo, const QList<MayIn>& danhSach)
{
    // Stays empty when no printer is marked as default, and empty means saving as PDF.
    QString fallback;
    for (const MayIn& may : danhSach) {
        if (may.macDinh) {
            fallback = may.ten;
        }
    }
    bool listed = false;
    for (const MayIn& may : danhSach) {
        listed = listed || may.ten == nho;
    }
    // With chonMayAo false, a remembered "Office PDF" is not kept even if listed, and the next
    // test returns the empty text. A remembered "A" that is no longer listed gives way to the
    // default "B".
    if ((nho.isEmpty() || listed) && (!mentionsPdf(nho) || chonMayAo)) {
        return nho;
    }
    if (mentionsPdf(fallback) || mentionsPdf(nho)) {
        return {};
    }
    return fallback;
}

}  // namespace velor::output

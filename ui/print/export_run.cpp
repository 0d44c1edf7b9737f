/*
 * Carries an Excel export from the save dialog to the written file. xuat() asks the host for a
 * path, waits briefly, builds the sheets and the workbook on the thread pool, then hands the bytes
 * to the host as Base64 text. The worker gets its own copies of the document and the entries; it
 * reads the shared stop flag and sends progress back through queued calls. Once an export has
 * started, each outcome is reported through finish(), which clears the running state before the
 * caller's callback.
 */
#include "ui/print/export_run.h"

#include <chrono>
#include <exception>
#include <new>

#include <QPointer>
#include <QTimer>

#include "host/dich_vu_host.h"
#include "output/render_decor.h"
#include "output/render_measure.h"
#include "output/render_texts.h"
#include "output/xlsx_prepared.h"
#include "sheets/prepared_sheet.h"
#include "sheets/sheet_registry.h"
#include "ui/print/sheet_cache.h"
#include "ui/sheet_view.h"
#include "ui/view_settings.h"

namespace velor::ui {

namespace {

// Lets the save dialog disappear before the work starts.
constexpr int kStartDelayMs = 30;

// The window hears how far the export got at most this often.
constexpr auto kProgressEvery = std::chrono::milliseconds(40);

// What the worker hands back. The outcome is read in a fixed order: failure first, then stopped,
// then sheets == 0. Only past those three does bytes hold a workbook to save.
struct Workbook {
    // Shared, so that handing the result on never copies the workbook.
    std::shared_ptr<std::string> bytes = std::make_shared<std::string>();
    std::size_t sheets = 0;
    xlsx::ThongKe thongKe;
    bool stopped = false;
    QString failure;  // why the workbook could not be made (out of memory), for the user
};

// Makes the workbook; a failure on the way (out of memory, in the sheets or the compressing
// threads) ends the export with a message instead of taking the program down with the worker.
template <typename Make>
Workbook madeOrFailed(Make make)
{
    try {
        return make();
    } catch (const std::bad_alloc&) {
        // std::bad_alloc derives from std::exception, so this handler has to stand before the
        // general one to give its own message. Unwinding has already destroyed the prepared sheets
        // and the partial workbook, which frees their memory before this small result is made.
        Workbook failed;
        failed.failure = QStringLiteral("Không đủ bộ nhớ để xuất Excel, không ghi file nào.");
        return failed;
    } catch (const std::exception& error) {
        Workbook failed;
        failed.failure = QStringLiteral("Không xuất được Excel (") +
                         QString::fromUtf8(error.what()) + QStringLiteral("), không ghi file nào.");
        return failed;
    }
}

QString dangGhiSheet(std::size_t done, std::size_t total)
{
    return QStringLiteral("Đang ghi sheet %1/%2").arg(done).arg(total);
}

}  // namespace

DungSheetXuat dungSheetXuatMacDinh(TraMaChungPtr traMa)
{
    // The lookup pointer moves into the closure, and each copy of the function carries it along to
    // the thread that runs it.
    return [traMa = std::move(traMa)](
               const json::Value& duAn,
               const output::MucCatalog& entry) -> std::optional<xlsx::SheetXuat> {
        // Exported as the screen shows it.
        const std::vector<std::string> xem = storedViewSettings(sheets::idCuaKhoa(entry.khoa));
        const std::optional<sheets::SheetDaDung> sheet = sheets::inSheet(
            duAn, entry.khoa, traMa->lay(), sheets::TrangThaiCot{}, output::doChuChung(), xem);
        // An entry without a sheet is not an error: the run leaves it out of the workbook and out
        // of the sheet count.
        if (!sheet) {
            return std::nullopt;
        }
        xlsx::SheetXuat out = xlsx::sheetXuat(
            *sheet, duAn, entry.khoa, entry.hmId,
            xlsx::tenSheetHangMuc(entry.loai, duAn,
                                  workItemOf(duAn, QString::fromStdString(entry.hmId))));
        output::ganKhungXuat(out, duAn, entry.khoa);
        return out;
    };
}

QString tenExcelGoiY(std::string_view projectName)
{
    QString name = QString::fromStdString(output::tenPdfGoiY(projectName));
    // Relies on the PDF name ending in a four-character extension: "Nha A.pdf" becomes "Nha A",
    // then "Nha A.xlsx".
    name.chop(4);
    return name + QStringLiteral(".xlsx");
}

ExportRun::ExportRun(host::DichVuHost& host, DungSheetXuat dung, QThreadPool& pool, QObject* parent)
    : QObject(parent), host_(host), dung_(std::move(dung)), pool_(pool)
{
}

// Only raises the flag and returns at once; running() stays true until the chain reaches finish().
// The flag exists from the start of xuat(), so a stop raised during the save dialog is still seen
// before the first sheet is prepared.
void ExportRun::dung()
{
    if (running_ && stop_) {
        *stop_ = true;
    }
}

void ExportRun::finish(const KetQuaXuatExcel& result,
                       const std::function<void(const KetQuaXuatExcel&)>& done)
{
    // Cleared before the signal and the callback, so that either of them may start the next export
    // without xuat() refusing it.
    running_ = false;
    emit runningChanged(false);
    if (done) {
        done(result);
    }
}

bool ExportRun::xuat(const json::Value& duAn, std::vector<output::MucCatalog> entries,
                     xlsx::CachXuat cach, std::function<void(const KetQuaXuatExcel&)> done)
{
    // A refused call returns false and never calls done. True means only that the export has
    // begun; its result arrives through done.
    if (running_) {
        return false;
    }
    running_ = true;
    // A fresh flag for each run, so a stop meant for an earlier one cannot end this one. It is set
    // up before runningChanged, because a listener may call dung() straight away.
    stop_ = std::make_shared<std::atomic<bool>>(false);
    emit runningChanged(true);
    const QString suggested = tenExcelGoiY(duAn.get("ten").stringOr());
    host_.chon_noi_luu_excel(suggested).then(this, [this, duAn, entries = std::move(entries), cach,
                                                    done](const host::KetQuaVanBan& chosen) {
        KetQuaXuatExcel result;
        // A failed request ends as Loi, a missing or empty path as Huy. daDung stays false here,
        // which tells a cancelled save dialog from a stop by dung().
        if (!chosen.ok() || !chosen.giaTri() || chosen.giaTri()->isEmpty()) {
            result.trangThai =
                chosen.ok() ? KetQuaXuatExcel::TrangThai::Huy : KetQuaXuatExcel::TrangThai::Loi;
            result.thongBao = chosen.loi();
            finish(result, done);
            return;
        }
        const QString path = *chosen.giaTri();
        QTimer::singleShot(kStartDelayMs, this, [this, duAn, entries, cach, done, path] {
            // Copied here so that the worker uses its own builder and does not reach into this
            // object.
            DungSheetXuat dung = dung_;
            QPointer<ExportRun> self(this);
            const std::shared_ptr<std::atomic<bool>> stop = stop_;
            // Called on the worker: tells the window at most every 40 ms, and always at the end.
            const auto report = [self,
                                 said = std::make_shared<std::chrono::steady_clock::time_point>()](
                                    QString text, std::size_t doneCount, std::size_t total) {
                const auto now = std::chrono::steady_clock::now();
                // A report of 3 out of 10 coming 20 ms after the last one is dropped, while 10 out
                // of 10 passes whatever the time. The preparing stage passes i, which stays below
                // the total, so its reports are all subject to the limit.
                if (doneCount < total && now - *said < kProgressEvery) {
                    return;
                }
                *said = now;
                QMetaObject::invokeMethod(
                    self,
                    [self, text = std::move(text), doneCount, total] {
                        // A queued report can be delivered after finish(); the running_ test drops
                        // it, so no progress appears after the result.
                        if (self && self->running_) {
                            emit self->tienDo(text, static_cast<int>(doneCount),
                                              static_cast<int>(total));
                        }
                    },
                    Qt::QueuedConnection);
            };
            chayNen<Workbook>(pool_, [dung, duAn, entries, cach, stop, report] {
                return madeOrFailed([&] {
                    Workbook book;
                    std::vector<xlsx::SheetXuat> prepared;
                    for (std::size_t i = 0; i < entries.size(); ++i) {
                        // Checked before each sheet, so a sheet already being laid out is
                        // completed before the stop takes effect.
                        if (*stop) {
                            book.stopped = true;
                            return book;
                        }
                        report(QString::fromStdString(output::dangDungSheet(i + 1, entries.size())),
                               i, entries.size());
                        // With five entries of which one yields nothing, four sheets are kept. A
                        // missing builder yields nothing for every entry and ends in the "no
                        // sheet" message.
                        if (std::optional<xlsx::SheetXuat> sheet =
                                dung ? dung(duAn, entries[i]) : std::nullopt) {
                            prepared.push_back(std::move(*sheet));
                        }
                    }
                    book.sheets = prepared.size();
                    if (!prepared.empty()) {
                        xlsx::TheoDoiXuat following;
                        following.luong = xlsx::soLuongNen();
                        // The writer polls the same flag, so a stop also works after the sheets
                        // are prepared; daDung then reports it back.
                        following.dung = [stop] { return stop->load(); };
                        following.tienDo = [&](std::size_t written, std::size_t total) {
                            report(dangGhiSheet(written, total), written, total);
                        };
                        xlsx::NoiGhiChuoi sink(*book.bytes);
                        const xlsx::KetQuaGhi written =
                            xlsx::xuatExcel(prepared, cach, sink, following);
                        book.thongKe = written.thongKe;
                        book.stopped = written.daDung;
                    }
                    return book;
                });
            }).then(this, [this, done, path](Workbook book) mutable {
                if (!book.failure.isEmpty()) {
                    // trangThai is left at its default, Loi, so only the message has to be filled
                    // in. The "no sheet" result below does the same.
                    KetQuaXuatExcel failed;
                    failed.thongBao = book.failure;
                    finish(failed, done);
                    return;
                }
                if (book.stopped) {
                    KetQuaXuatExcel stopped;
                    stopped.trangThai = KetQuaXuatExcel::TrangThai::Huy;
                    stopped.daDung = true;
                    finish(stopped, done);
                    return;
                }
                if (book.sheets == 0) {
                    KetQuaXuatExcel none;
                    none.thongBao =
                        QString::fromUtf8(xlsx::kKhongCoSheet.data(),
                                          static_cast<qsizetype>(xlsx::kKhongCoSheet.size()));
                    finish(none, done);
                    return;
                }
                // The workbook is let go as soon as its Base64 text is made.
                const QString base64 = QString::fromLatin1(
                    QByteArray::fromRawData(book.bytes->data(),
                                            static_cast<qsizetype>(book.bytes->size()))
                        .toBase64());
                // fromRawData() borrowed the bytes without copying them, so they may be released
                // only after toBase64() has made its own text. From here on just sheets and
                // thongKe of the book are used.
                book.bytes.reset();
                host_.ghi_excel(path, base64)
                    .then(this, [this, done, path,
                                 book = std::move(book)](const host::KetQuaRong& written) {
                        KetQuaXuatExcel saved;
                        if (!written.ok()) {
                            saved.thongBao = written.loi();
                            finish(saved, done);
                            return;
                        }
                        // Set only after the host has confirmed the write; until then the result
                        // stays at Loi.
                        saved.trangThai = KetQuaXuatExcel::TrangThai::Xong;
                        saved.tep = path;
                        saved.soSheet = book.sheets;
                        saved.thongKe = book.thongKe;
                        saved.thongBao = QString::fromStdString(
                            xlsx::thongBaoKetQua(book.sheets, path.toStdString(), book.thongKe));
                        finish(saved, done);
                    });
            });
        });
    });
    return true;
}

}  // namespace velor::ui

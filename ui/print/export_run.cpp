#include "ui/print/export_run.h"

#include <QTimer>

#include "host/dich_vu_host.h"
#include "output/render_measure.h"
#include "output/render_texts.h"
#include "output/xlsx_prepared.h"
#include "sheets/prepared_sheet.h"
#include "ui/print/sheet_cache.h"
#include "ui/sheet_view.h"

namespace velor::ui {

namespace {

// Lets the save dialog disappear before the work starts.
constexpr int kStartDelayMs = 30;

struct Workbook {
    std::string bytes;
    std::size_t sheets = 0;
    xlsx::ThongKe thongKe;
};

}  // namespace

DungSheetXuat dungSheetXuatMacDinh(TraMaChungPtr traMa)
{
    return [traMa = std::move(traMa)](
               const json::Value& duAn,
               const output::MucCatalog& entry) -> std::optional<xlsx::SheetXuat> {
        const std::optional<sheets::SheetDaDung> sheet = sheets::inSheet(
            duAn, entry.khoa, traMa->lay(), sheets::TrangThaiCot{}, output::doChuChung());
        if (!sheet) {
            return std::nullopt;
        }
        return xlsx::sheetXuat(
            *sheet, duAn, entry.khoa, entry.hmId,
            xlsx::tenSheetHangMuc(entry.loai, duAn,
                                  workItemOf(duAn, QString::fromStdString(entry.hmId))));
    };
}

QString tenExcelGoiY(std::string_view projectName)
{
    QString name = QString::fromStdString(output::tenPdfGoiY(projectName));
    name.chop(4);
    return name + QStringLiteral(".xlsx");
}

ExportRun::ExportRun(host::DichVuHost& host, DungSheetXuat dung, QThreadPool& pool, QObject* parent)
    : QObject(parent), host_(host), dung_(std::move(dung)), pool_(pool)
{
}

void ExportRun::finish(const KetQuaXuatExcel& result,
                       const std::function<void(const KetQuaXuatExcel&)>& done)
{
    running_ = false;
    emit runningChanged(false);
    if (done) {
        done(result);
    }
}

bool ExportRun::xuat(const json::Value& duAn, std::vector<output::MucCatalog> entries,
                     xlsx::CachXuat cach, std::function<void(const KetQuaXuatExcel&)> done)
{
    if (running_) {
        return false;
    }
    running_ = true;
    emit runningChanged(true);
    const QString suggested = tenExcelGoiY(duAn.get("ten").stringOr());
    host_.chon_noi_luu_excel(suggested).then(this, [this, duAn, entries = std::move(entries), cach,
                                                    done](const host::KetQuaVanBan& chosen) {
        KetQuaXuatExcel result;
        if (!chosen.ok() || !chosen.giaTri() || chosen.giaTri()->isEmpty()) {
            result.trangThai =
                chosen.ok() ? KetQuaXuatExcel::TrangThai::Huy : KetQuaXuatExcel::TrangThai::Loi;
            result.thongBao = chosen.loi();
            finish(result, done);
            return;
        }
        const QString path = *chosen.giaTri();
        QTimer::singleShot(kStartDelayMs, this, [this, duAn, entries, cach, done, path] {
            DungSheetXuat dung = dung_;
            chayNen<Workbook>(pool_, [dung, duAn, entries, cach] {
                std::vector<xlsx::SheetXuat> prepared;
                for (const output::MucCatalog& entry : entries) {
                    if (std::optional<xlsx::SheetXuat> sheet =
                            dung ? dung(duAn, entry) : std::nullopt) {
                        prepared.push_back(std::move(*sheet));
                    }
                }
                Workbook book;
                book.sheets = prepared.size();
                if (!prepared.empty()) {
                    xlsx::KetQuaXuat written = xlsx::xuatExcel(prepared, cach);
                    book.bytes = std::move(written.tep);
                    book.thongKe = written.thongKe;
                }
                return book;
            }).then(this, [this, done, path](const Workbook& book) {
                if (book.sheets == 0) {
                    KetQuaXuatExcel none;
                    none.thongBao =
                        QString::fromUtf8(xlsx::kKhongCoSheet.data(),
                                          static_cast<qsizetype>(xlsx::kKhongCoSheet.size()));
                    finish(none, done);
                    return;
                }
                const QByteArray bytes(book.bytes.data(),
                                       static_cast<qsizetype>(book.bytes.size()));
                const QString base64 = QString::fromLatin1(bytes.toBase64());
                host_.ghi_excel(path, base64)
                    .then(this, [this, done, path, book](const host::KetQuaRong& written) {
                        KetQuaXuatExcel saved;
                        if (!written.ok()) {
                            saved.thongBao = written.loi();
                            finish(saved, done);
                            return;
                        }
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

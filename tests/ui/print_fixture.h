#pragma once

// What the print and export dialog tests share: the sample project with the real norms library,
// a window with the printing commands over a host that answers the save dialogs with chosen paths,
// lists the printers it is told and either records the pages handed to it or really writes them.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include "core/norms/thu_vien.h"
#include "core/worksheet/tra_ma.h"
#include "fake_host.h"
#include "output/render_run.h"
#include "test_folders.h"
#include "ui/document_store.h"
#include "ui/effects.h"
#include "ui/print/print_commands.h"
#include "ui/saved_copy.h"
#include "ui/status_bar.h"
#include "ui/theme.h"

namespace velor::test {

inline QByteArray sourceFile(const char* path)
{
    QFile file(QStringLiteral(VELOR_SOURCE_DIR "/") + QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline const ThuVien& sampleLibrary()
{
    static const KetQuaTaiDinhMuc loaded = [] {
        const QByteArray bytes = sourceFile("data/du-lieu/tt38-chot/tt38-dinh-muc.json");
        return taiThuVien(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }();
    return *loaded.thuVien;
}

inline json::Value sampleDocument()
{
    return ui::startingDocument(std::nullopt, sourceFile("data/du-lieu/mau/du-an-mau.json"));
}

class PrintHost : public FakeHost {
public:
    QList<output::MayIn> printers;
    QString listError;
    QString pdfPath;    // empty: the save dialog is cancelled
    QString excelPath;  // empty: cancelled
    bool realPrint = false;
    // Heard before the run's own progress while real pages are drawn, as a user acting then.
    std::function<void(std::size_t, std::size_t)> onProgress;
    std::optional<output::LenhIn> lastOrder;
    std::vector<std::optional<int>> printedNumbers;
    std::vector<std::size_t> printedPages;  // page of its sheet
    int orders = 0;

    QFuture<host::KetQuaVanBan> chon_noi_luu_pdf(const QString&) override
    {
        return QtFuture::makeReadyFuture(host::KetQuaVanBan::thanhCong(
            pdfPath.isEmpty() ? std::nullopt : std::optional<QString>(pdfPath)));
    }
    QFuture<host::KetQuaVanBan> chon_noi_luu_excel(const QString&) override
    {
        return QtFuture::makeReadyFuture(host::KetQuaVanBan::thanhCong(
            excelPath.isEmpty() ? std::nullopt : std::optional<QString>(excelPath)));
    }
    QFuture<host::KetQuaRong> ghi_excel(const QString& tep, const QString& noiDung) override
    {
        QFile file(tep);
        const bool ok = file.open(QIODevice::WriteOnly) &&
                        file.write(QByteArray::fromBase64(noiDung.toLatin1())) > 0;
        return QtFuture::makeReadyFuture(ok ? host::KetQuaRong::thanhCong({})
                                            : host::KetQuaRong::thatBai(file.errorString()));
    }
    QFuture<host::KetQuaMayIn> ds_may_in() override
    {
        return QtFuture::makeReadyFuture(listError.isEmpty()
                                             ? host::KetQuaMayIn::thanhCong(printers)
                                             : host::KetQuaMayIn::thatBai(listError));
    }
    QFuture<host::KetQuaRong> in_ra(const output::LenhIn& lenh,
                                    std::span<const output::TrangBo> trang, output::ViTriSo viTri,
                                    const output::TienDoTrang& tienDo) override
    {
        ++orders;
        lastOrder = lenh;
        printedNumbers.clear();
        printedPages.clear();
        for (const output::TrangBo& page : trang) {
            printedNumbers.push_back(page.so);
            printedPages.push_back(page.trang);
        }
        if (!realPrint) {
            return QtFuture::makeReadyFuture(host::KetQuaRong::thanhCong({}));
        }
        const output::TienDoTrang progress = [&](std::size_t drawn, std::size_t total) {
            if (onProgress) {
                onProgress(drawn, total);
            }
            if (tienDo) {
                tienDo(drawn, total);
            }
        };
        return QtFuture::makeReadyFuture(host::tuLoi(output::inRaDaChon(
            lenh, trang, viTri, [this](const QString& path) { return path == pdfPath; },
            progress)));
    }
};

// The window, its status bar and the printing commands over the sample project.
struct PrintWindow {
    // `dung` makes the sheets from the window's norms lookup; by default the program's own.
    explicit PrintWindow(const std::function<ui::DungSheet(const ui::TraMaChungPtr&)>& dung = {})
        : traMa(sampleLibrary()), store(sampleDocument())
    {
        lookup->dat(traMa);
        ui::applyTheme(*qApp, ui::CaiDat{});
        // Pictures show dialogs whole, not halfway through fading in.
        ui::setEffectsEnabled(false);
        window.setObjectName(QStringLiteral("noiDung"));
        window.setAttribute(Qt::WA_StyledBackground);
        window.resize(1400, 860);
        statusBar = new ui::StatusBar(&window);
        statusBar->setGeometry(0, 830, 1400, 30);
        host.printers = {{QStringLiteral("Văn phòng"), true}};
        commands = std::make_unique<ui::PrintCommands>(ui::PrintSetup{
            &window, &store, &host, statusBar, dung ? dung(lookup) : ui::dungSheetMacDinh(lookup),
            ui::dungSheetXuatMacDinh(lookup), [this] { return openKey; }});
        window.show();
    }

    TraMa traMa;
    ui::TraMaChungPtr lookup = std::make_shared<ui::TraMaChung>();
    ui::DocumentStore store;
    PrintHost host;
    QWidget window;
    ui::StatusBar* statusBar = nullptr;
    std::string openKey;
    std::unique_ptr<ui::PrintCommands> commands;
};

}  // namespace velor::test

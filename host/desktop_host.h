#pragma once

// The host of the desktop program: the commands over the per-user data folder and the files the
// user chose.

#include <functional>
#include <memory>
#include <optional>

#include <QString>
#include <QThreadPool>

#include "host/dich_vu_host.h"
#include "host/granted_paths.h"

namespace velor::host {

// What a save dialog shows.
struct SaveDialog {
    QString tieuDe;       // window title
    QString tenLoai;      // file type name
    QString mau;          // pattern, "*.pdf"
    QString duoiMacDinh;  // default extension without the dot
    QString tenGoiY;      // suggested file name
};

// Shows a save dialog (on the calling thread, modal to the window) and gives the chosen path, or
// nothing when the user cancelled. The window supplies it; without one every dialog is cancelled.
using SaveLocationChooser = std::function<std::optional<QString>(const SaveDialog&)>;

// The name of the temporary save inside the per-user data folder.
inline constexpr const char* kTemporarySaveName = "du-an-hien-tai.dutoan.json";

// The refusal of an unreadable workbook. A path that did not come from the save dialogs is refused
// with output::kTepChuaChon, and a print order given while no printing is supplied goes nowhere
// with output::kLenhInBiNgat.
inline constexpr const char* kBadBase64 = "Nội dung file Excel không phải Base64 hợp lệ.";

class DesktopHost final : public DichVuHost {
public:
    explicit DesktopHost(QString dataFolder, SaveLocationChooser chooser = {});
    // Waits for the writes already asked for, so that closing never cuts one short.
    ~DesktopHost() override;

    void setChooser(SaveLocationChooser chooser) { chooser_ = std::move(chooser); }
    // The window side's printing; without it there are no printers and every order fails.
    void setPrinting(std::shared_ptr<DichVuIn> printing) { printing_ = std::move(printing); }
    const QString& dataFolder() const { return folder_; }
    // The local price store: the folder of downloaded price periods and their catalogue.
    QString priceStoreFolder() const;

    QFuture<KetQuaRong> luu_tam(const QString& noiDung) override;
    QFuture<KetQuaVanBan> mo_tam() override;
    QFuture<KetQuaVanBan> doc_gia(const QString& ten) override;
    QFuture<KetQuaRong> ghi_gia(const QString& ten, const QString& noiDung) override;
    QFuture<KetQuaVanBan> chon_noi_luu_pdf(const QString& ten) override;
    QFuture<KetQuaVanBan> chon_noi_luu_excel(const QString& ten) override;
    QFuture<KetQuaRong> mo_thu_muc(const QString& tep) override;
    QFuture<KetQuaRong> ghi_excel(const QString& tep, const QString& noiDung) override;
    QFuture<KetQuaMayIn> ds_may_in() override;
    QFuture<KetQuaRong> in_ra(const output::LenhIn& lenh, std::span<const output::TrangBo> trang,
                              output::ViTriSo viTri, const output::TienDoTrang& tienDo) override;

private:
    QFuture<KetQuaVanBan> chooseSaveLocation(const SaveDialog& dialog);

    QString folder_;
    SaveLocationChooser chooser_;
    GrantedPaths granted_;
    // One thread for every file command: writes happen in the order they were asked for, so the
    // last temporary save asked for is the one that stays.
    QThreadPool files_;
    std::shared_ptr<DichVuIn> printing_;
    // Asking the print system for its printers can take seconds; it never waits behind files.
    QThreadPool printers_;
};

}  // namespace velor::host

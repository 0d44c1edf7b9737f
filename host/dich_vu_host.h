#pragma once

// The commands the window asks of the host. They carry the names, arguments, answers and failure
// texts the window relies on; every command answers through a future, so that file work never
// holds up the window. Failures are ready-to-show texts.

#include <QFuture>
#include <QString>

#include "host/dich_vu_in.h"
#include "host/ket_qua.h"

namespace velor::host {

class DichVuHost {
public:
    DichVuHost() = default;
    DichVuHost(const DichVuHost&) = delete;
    DichVuHost& operator=(const DichVuHost&) = delete;
    virtual ~DichVuHost() = default;

    // The temporary save of the open project: writes noiDung to "du-an-hien-tai.dutoan.json" in
    // the per-user data folder. Calls are carried out one after another in the order made.
    virtual QFuture<KetQuaRong> luu_tam(const QString& noiDung) = 0;
    // The temporary save's text, or nothing when there is none.
    virtual QFuture<KetQuaVanBan> mo_tam() = 0;

    // A file of the local price store, by its name inside the store; nothing when absent.
    virtual QFuture<KetQuaVanBan> doc_gia(const QString& ten) = 0;
    virtual QFuture<KetQuaRong> ghi_gia(const QString& ten, const QString& noiDung) = 0;

    // The save dialogs: the chosen path, or nothing when cancelled. A chosen path is the only kind
    // that ghi_excel writes and mo_thu_muc reveals.
    virtual QFuture<KetQuaVanBan> chon_noi_luu_pdf(const QString& ten) = 0;
    virtual QFuture<KetQuaVanBan> chon_noi_luu_excel(const QString& ten) = 0;
    // Shows a saved file in the system's file manager.
    virtual QFuture<KetQuaRong> mo_thu_muc(const QString& tep) = 0;
    // Writes the workbook (noiDung: its bytes in standard, padded Base64) to tep.
    virtual QFuture<KetQuaRong> ghi_excel(const QString& tep, const QString& noiDung) = 0;

    // The printers of this computer, the default one marked; found on a worker thread.
    virtual QFuture<KetQuaMayIn> ds_may_in() = 0;
    // Prints the prepared pages as the order says: to its printer, or as a PDF file into its path,
    // which must have come from chon_noi_luu_pdf. Must be called on the window's thread and is
    // done when the call returns; the future is ready at once.
    virtual QFuture<KetQuaRong> in_ra(const output::LenhIn& lenh,
                                      std::span<const output::TrangBo> trang, output::ViTriSo viTri,
                                      const output::TienDoTrang& tienDo) = 0;
};

}  // namespace velor::host

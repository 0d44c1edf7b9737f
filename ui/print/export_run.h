#pragma once

// One Excel export: the file asked for, the sheets prepared as for printing and the workbook
// written off the interface thread, then handed to the host. One export at a time.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QObject>
#include <QString>
#include <QThreadPool>

#include "core/document/json_value.h"
#include "core/worksheet/tra_ma.h"
#include "output/render_catalog.h"
#include "output/xlsx_export.h"
#include "ui/print/shared_lookup.h"

namespace velor::host {
class DichVuHost;
}

namespace velor::ui {

// Prepares one catalog entry for the workbook; nothing when it yields no sheet.
using DungSheetXuat = std::function<std::optional<xlsx::SheetXuat>(
    const json::Value& duAn, const output::MucCatalog& entry)>;

// The sheets of the work items, laid out with the printing fonts, with the view settings the
// screen shows them with.
DungSheetXuat dungSheetXuatMacDinh(TraMaChungPtr traMa);

struct KetQuaXuatExcel {
    enum class TrangThai { Xong, Huy, Loi };
    TrangThai trangThai = TrangThai::Loi;
    bool daDung = false;  // cancelled by dung() after it started, not in the save dialog
    QString thongBao;     // the result lines, or the failure
    QString tep;
    std::size_t soSheet = 0;
    xlsx::ThongKe thongKe;
};

// "<project name>.xlsx", cleaned as the PDF file name is.
QString tenExcelGoiY(std::string_view projectName);

class ExportRun : public QObject {
    Q_OBJECT

public:
    ExportRun(host::DichVuHost& host, DungSheetXuat dung, QThreadPool& pool,
              QObject* parent = nullptr);

    bool running() const { return running_; }
    // False when an export is going on.
    bool xuat(const json::Value& duAn, std::vector<output::MucCatalog> entries, xlsx::CachXuat cach,
              std::function<void(const KetQuaXuatExcel&)> done);
    // Stops the running export at its next step; it ends as cancelled, writing nothing, so an
    // earlier file of that name stays as it was.
    void dung();

signals:
    void runningChanged(bool running);
    // How far the running export got: "Đang dựng sheet <i>/<n>", then "Đang ghi sheet <i>/<n>".
    void tienDo(const QString& text, int done, int total);

private:
    void finish(const KetQuaXuatExcel& result,
                const std::function<void(const KetQuaXuatExcel&)>& done);

    host::DichVuHost& host_;
    DungSheetXuat dung_;
    QThreadPool& pool_;
    bool running_ = false;
    std::shared_ptr<std::atomic<bool>> stop_;
};

}  // namespace velor::ui

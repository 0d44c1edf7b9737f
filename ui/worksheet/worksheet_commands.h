#pragma once

// The worksheet's commands on rows, tasks and merged cells, applied to the document through the
// window's DocumentStore. The grid calls them from its keys and menus; the signals tell it where
// the focus goes afterwards.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "core/document/json.h"
#include "core/worksheet/merge_cells.h"
#include "core/worksheet/tra_ma.h"

class QWidget;

namespace velor {
class ThuVien;
}

namespace velor::ui {

class DocumentStore;

// What the "Tạo công tác" item shows for a row.
struct MucTaoCongTac {
    bool hien = false;  // the row is a provisional-code task
    bool duoc = false;  // some group can be made
    QString goiY;       // the hint
};

class WorksheetCommands : public QObject {
    Q_OBJECT

public:
    // `window` parents the dialogs.
    WorksheetCommands(DocumentStore& store, QWidget* window, QObject* parent = nullptr);

    // The work item the commands act on: the project state's selected one, read as each acts.
    QString hangMucId() const;
    // The library (null while loading).
    void datThuVien(const ThuVien* thuVien);
    const ThuVien* thuVien() const { return thuVien_; }
    // The lookup the computations use; datThuVien sets the library's own.
    void datTraMa(const TraMa& traMa) { traMa_ = traMa; }
    const TraMa& traMa() const { return traMa_; }
    // The rows of the work item in the current document.
    json::Array rows() const;

    // "Chèn dòng phía trên" (Insert); on the new row, an empty id or empty space: at the end.
    void chenDong(const QString& dongId, const QString& cot);
    // "Xóa dòng" (F8): the selected rows, each task with its measurement lines; asks first when
    // the deletion takes more rows than selected or a selected row has a description or a code.
    void xoaDong(const std::vector<std::string>& dongIds, const QString& cot);
    void anDong(const QString& dongId);  // the row's block
    void hienDong();                     // every row of the work item

    // "Cấp dòng" (Alt+1/2/0) on the selected rows (the focused one when none is selected).
    void datCap(const std::vector<std::string>& dongIds, const QString& dongId, int cap,
                const QString& cot);
    // "Đánh số" of the focused heading: "lama", "chu" or "so".
    void danhSo(const QString& dongId, const QString& kieu);

    // The task clipboard (Ctrl+Shift+C / X / V).
    void chepCongTac(const QString& dongId);
    void catCongTac(const QString& dongId);
    void danCongTac(const QString& dongId, const QString& cot);
    bool coCongTacChep() const;

    // "Tách đầu mục thành hạng mục mới".
    void tachDauMuc(const QString& dongId);
    // "Xóa hết diễn giải khối lượng".
    void xoaHetDienGiai();
    bool coDienGiai() const;
    int soDongAn() const;

    // "Tạo công tác" (F7).
    MucTaoCongTac mucTaoCongTac(const QString& dongId) const;
    void taoCongTac(const QString& dongId);

    // "Gộp ô" of a block in the displayed column order; "Bỏ gộp ô" of a merge.
    void gopO(const VungGop& khoi, const std::vector<std::string>& cotHienThi);
    void boGopO(const VungGop& gop);

    // The dialogs of a row: note, dimension formula, explanation notes (F1).
    void suaGhiChu(const QString& dongId);
    void suaCongThucKT(const QString& dongId);
    void xemThuyetMinh(const QString& dongId);

signals:
    void focusRow(QString rowId, QString column);
    void selectionCleared();

private:
    const json::Value& duAn() const;
    std::string itemId() const;
    // Changes the document; false when nothing changed.
    bool apply(const std::function<json::Value(const json::Value&)>& update,
               std::optional<std::string> mergeKey = std::nullopt);
    void setRowField(const QString& dongId, std::string_view field, const QString& text);

    DocumentStore& store_;
    QWidget* window_ = nullptr;
    const ThuVien* thuVien_ = nullptr;
    TraMa traMa_;
};

}  // namespace velor::ui

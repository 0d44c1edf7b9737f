#pragma once

// `LuoiTrang`: the spreadsheet-like view every sheet but the worksheet is shown in. It lays the
// document's hand edits over the freshly built page, and turns what the user does (typing,
// formats, merges, row heights, column widths, inserted rows, pasting) into document changes.
// It holds only the selection and its last copy; everything else comes from its inputs.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QIcon>
#include <QRect>
#include <QWidget>

#include "core/document/json_value.h"
#include "sheets/page.h"
#include "ui/sheet_view/sheet_model.h"
#include "ui/sheet_view/sheet_overlays.h"
#include "ui/sheet_view/vung.h"

class QLabel;
class QModelIndex;
class QLineEdit;
class QMenu;
class QVBoxLayout;

namespace velor::ui {

class BangLuoi;
class DauDoi;
class DongGhim;
class LopKhoiKy;
class ThanhDinhDang;
class VeO;

// One entry of a context menu.
struct MucMenu {
    QString nhan;
    QString phim;  // shortcut text
    QString goiY;
    QIcon bieuTuong;  // none for most entries
    bool tat = false;
    std::function<void()> chay;
};

// What a sheet's menu entries are asked for: the clicked cell, or nothing for the empty area.
struct NguCanhMenu {
    std::optional<std::size_t> dong;
    std::optional<std::size_t> cot;
    const sheets::O* o = nullptr;
    const sheets::Dong* dongO = nullptr;
};

struct XuLyLuoi {
    // The change function: an update of the document and its change key.
    std::function<void(std::function<json::Value(const json::Value&)>, std::string)> onDoiDuAn;
    // The sheet's edit handler: (edit key, trimmed text).
    std::function<void(const std::string&, const std::string&)> onSuaO;
    // The sheet's click handler: (click key, the cell's rectangle on the screen).
    std::function<void(const std::string&, QRect)> onBamO;
    std::function<void(std::size_t)> onChonDong;
    std::function<std::vector<MucMenu>(const NguCanhMenu&)> lenhMenu;
    // Runs several changes as one undo step; without it they are submitted one by one.
    std::function<void(const std::function<void()>&)> motBuoc;

    // The window's commands the menus reach; an entry whose command is missing is left out.
    std::function<void()> moIn;                                          // print this sheet
    std::function<void()> moThongTin;                                    // project information
    std::function<void(const std::string&, const std::string&)> moBang;  // sheet id, work item
    // Worksheet row id, work item id, with the norm panel.
    std::function<void(const std::string&, const std::string&, bool)> denCongTac;
    std::function<QString(const std::string&)> tenBang;  // sheet id -> its name
    // The changed-value badges: the current sheet's report entry a badge key names (none: no
    // badge), the user having seen it, and the clock their timing reads (milliseconds,
    // monotonic; by default the steady clock).
    MoHinhTrang::TimDau timDau;
    std::function<void(std::string_view)> daXemDau;
    std::function<std::int64_t()> dongHo;
    // The user's saved signature templates ([{ten, khoi}]) and storing the list again; without
    // them only the built-in templates are offered.
    std::function<json::Value()> mauChuKy;
    std::function<void(const json::Value&)> ghiMauChuKy;
};

class LuoiTrang : public QWidget {
    Q_OBJECT

public:
    explicit LuoiTrang(XuLyLuoi handlers, QWidget* parent = nullptr);
    ~LuoiTrang() override;

    // The built page, the sheet key and the current document; called again after each change.
    void hien(sheets::Trang trang, std::string khoa, json::Value duAn);
    void datTuyChon(QWidget* options);
    void datDau(QWidget* content);
    // The page frame setting {mau, mauSac} to draw around the page; null for none.
    void datKhungVien(json::Value frame);

    // The selection.
    std::optional<std::pair<std::size_t, std::size_t>> oChon() const;
    std::optional<Vung> vung() const;  // a range of more than one cell
    Vung vungHoacO() const;            // the range, else the focused cell
    void chonO(std::size_t row, std::size_t column);
    void chonVung(const Vung& range);

    // The user's commands, also reached from the keys, the toolbar and the menus.
    void xacNhanO(std::size_t row, std::size_t column, const QString& text);
    void xoaChu();
    void chep();
    void cat();
    void dan(bool onlyValues = false);
    void danChu(const QString& text, bool onlyValues = false);
    void veChuGoc();
    void gopHoacBoGop();
    void apKieu(sheets::KhoaKieu key, const std::string& value);
    void xoaDinhDang();
    void chenDongTren();
    void xoaDongChon();
    // A dragged height of one row merges with the next drag of that row; `ownStep` (the height
    // dialog) makes the change an undo step of its own.
    void datCaoDong(const std::vector<std::size_t>& rows, std::optional<int> height,
                    bool ownStep = false);
    // A fixed width of a page column; none gives the column back its width from its texts.
    void datRongCot(std::size_t column, std::optional<int> width);
    void moHopCaoDong();
    std::string chepCaBang() const;
    // Adds a template's blocks below the sheet's signature layout; the menu offering the
    // built-in and saved templates ("Chèn chữ ký").
    void chenChuKy(const json::Array& blocks);
    void moMenuChuKy(const QPoint& globalAt);
    // The signature layout in effect, in block form, and what is drawn over the cells now.
    const json::Value& boCucKy() const { return overlaySource_.chuKy; }
    PhuLuoi phuHien() const;
    // The summary line of a range: "Tổng: … · Đếm: … · Trung bình: …" or "Đếm: …".
    QString tomTatVung(const Vung& range) const;

    const TrangHien& trangHien() const { return *page_; }
    const MoHinhTrang& moHinh() const { return *model_; }
    BangLuoi* bang() const { return table_; }
    DongGhim* dongGhim() const { return pinned_; }
    QString diaChiHien() const;
    QString noiDungHien() const;
    ThanhDinhDang* thanhDinhDang() const { return toolbar_; }
    LopKhoiKy* lopChuKy() const { return signatures_; }
    DauDoi* dauDoi() const { return badges_; }

    // Opens the chooser of that cell as a click does (`single`: as a single click, which opens
    // only the choosers that ask for it); false when the cell has none.
    bool activateChooser(std::size_t row, std::size_t column, bool single);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void applyGeometry();
    void focusChanged();
    void submit(std::function<json::Value(const json::Value&)> update, std::string key);
    std::string changeKey(std::string_view kind) const;
    std::string baseText(std::size_t row, std::size_t column) const;
    std::vector<std::vector<std::string>> cellTexts(const Vung& range) const;
    std::vector<std::size_t> selectedRows() const;
    bool canEditRows(std::size_t row) const;
    void showCellMenu(const QPoint& at);
    void showCellMenuAt(const QModelIndex& index, const QPoint& globalAt);
    void showRowMenu(const QPoint& at);
    void showRowMenuAt(std::size_t row, const QPoint& globalAt);
    void rowEditEntries(QMenu& menu, std::size_t row, const std::vector<std::size_t>& rows);
    void rowHeightEntries(QMenu& menu, const std::vector<std::size_t>& rows);
    void showColumnMenu(const QPoint& at);
    void goToEntries(QMenu& menu, const sheets::O& cell, const sheets::Dong* row) const;
    std::pair<std::size_t, std::size_t> extras() const;
    void updateOverlaySource();

    XuLyLuoi handlers_;
    sheets::Trang built_;
    std::string key_;
    json::Value duAn_;
    json::Value khungVien_;
    NguonPhu overlaySource_;
    std::shared_ptr<const TrangHien> page_;
    MoHinhTrang* model_ = nullptr;
    BangLuoi* table_ = nullptr;
    VeO* painter_ = nullptr;
    DauDoi* badges_ = nullptr;
    DongGhim* pinned_ = nullptr;
    LopKhoiKy* signatures_ = nullptr;
    ThanhDinhDang* toolbar_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLineEdit* content_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    QWidget* options_ = nullptr;
    QWidget* dau_ = nullptr;
    bool applying_ = false;
    std::optional<int> draggedRow_;
    std::optional<int> draggedColumn_;
    struct LastCopy {
        std::string text;
        std::vector<std::vector<sheets::DinhDang>> styles;
    };
    std::optional<LastCopy> lastCopy_;
};

}  // namespace velor::ui

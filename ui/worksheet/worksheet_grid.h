#pragma once

// The worksheet grid: a spreadsheet view of a WorksheetModel with the letters header, the row
// numbers, the six title rows pinned at the top and the first columns fixed at the left. It keeps
// only the selection, the cell being edited and the column widths; what a confirmed edit, a paste
// or a drag of a row height means for the document is handed to its owner through `XuLyBang`.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QAbstractScrollArea>
#include <QRect>
#include <QTimer>

#include "core/worksheet/change_tracker.h"
#include "ui/worksheet/worksheet_delegate.h"

class QLineEdit;

namespace velor::ui {

class WorksheetModel;

// A cell of the grid: the model row and the displayed column.
struct OLuoiChon {
    int dong = -1;
    int cot = -1;
    friend bool operator==(const OLuoiChon&, const OLuoiChon&) = default;
};

// A rectangular block, inclusive on both ends.
struct KhoiChon {
    int dongDau = 0, dongCuoi = -1, cotDau = 0, cotCuoi = -1;
    bool rong() const { return dongCuoi < dongDau || cotCuoi < cotDau; }
    bool chua(int dong, int cot) const
    {
        return dong >= dongDau && dong <= dongCuoi && cot >= cotDau && cot <= cotCuoi;
    }
};

// What the grid asks its owner to do.
struct XuLyBang {
    // A confirmed cell edit; gives the id of the row the value went to (the created row when
    // typing on the new row), empty when unknown.
    std::function<std::string(OLuoiChon o, const QString& text)> xacNhan;
    std::function<void(KhoiChon khoi)> xoa;                         // Delete on the block
    std::function<void(OLuoiChon o, const QString& text)> dan;      // a pasted text
    std::function<void(int dong, std::optional<int> cao)> caoDong;  // hand height, none: automatic
    std::function<void(int cot, int rong)> rongCot;                 // a column resized by the user
    // A column dragged by its header before the column `truoc` (the column count: to the end).
    std::function<void(int cot, int truoc)> doiCho;
    // The code cell wants editing: the starting text (typed characters; none to start from the
    // cell's code, selected) and the cell's rectangle on the screen. Returns false when the cell
    // is edited as plain text instead.
    std::function<bool(OLuoiChon o, const std::optional<QString>& batDau, QRect cell)> moMa;
    std::function<bool(int key, Qt::KeyboardModifiers modifiers)> phimLenh;  // a command key
    std::function<void(QPoint global, std::optional<OLuoiChon> o)> menu;     // a right click
    std::function<void(int cot, QPoint global)> menuCot;                     // on a header
    std::function<bool(OLuoiChon o)> suaDuoc;                                // may be edited
    std::function<QString(OLuoiChon o)> chuDangGo;  // the text an editor starts with
    // The changed-value marks: the report entry of a task row's amount by row id (none: no
    // mark), the user having seen it, and the clock their timing reads (milliseconds,
    // monotonic; by default the steady clock).
    std::function<std::optional<SoDoi>(std::string_view rowId)> dauDoi;
    std::function<void(std::string_view rowId)> daXemDau;
    std::function<std::int64_t()> dongHo;
};

class WorksheetGrid : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int kRongSoDong = 44;  // the row-number column
    static constexpr int kCaoChuCot = 24;   // the letters header

    WorksheetGrid(WorksheetModel& model, XuLyBang xuLy, QWidget* parent = nullptr);
    ~WorksheetGrid() override;

    // The displayed columns' widths (in the model's column order) and how many are fixed at the
    // left. The description column takes the room that is left, at least its own width.
    void datCot(std::vector<int> rong, int soCotGhim);
    int rongCot(int cot) const;
    int soCotGhim() const { return frozen_; }

    OLuoiChon tieuDiem() const { return focus_; }
    // The selected block; a single cell when nothing more is selected.
    KhoiChon khoi() const;
    bool laKhoi() const;
    void chonO(OLuoiChon o, bool keoDai = false);
    void chonDong(int dong, bool keoDai = false);
    void chonCaCot(int cot);
    // The focus goes to the cell of that row id and column id, scrolled into view.
    void denO(const std::string& dongId, const std::string& cotId);

    // The row being edited, while a cell editor or the code lookup is open.
    bool dangSua() const;
    void datMoMa(bool open) { codeOpen_ = open; }
    bool dangMoMa() const { return codeOpen_; }
    // Starts editing the focused cell with that text (typed characters), or with its own text.
    void batDauSua(std::optional<QString> batDau = std::nullopt);
    void xacNhanSua();
    void huySua();
    // The cell clipboard: Ctrl+C, Ctrl+X, Ctrl+V and the "Ô" menu.
    void chep() { copyCells(false); }
    void cat() { copyCells(true); }
    void dan() { pasteCells(); }
    void xoaChu();
    QLineEdit* editor() const { return editor_; }

    // Geometry, in viewport coordinates (what a user sees; a cell under the pinned rows or fixed
    // columns is reported where it is drawn).
    QRect hinhO(OLuoiChon o) const;
    std::optional<OLuoiChon> oTai(QPoint at) const;
    int caoDong(int dong) const;
    void cuonToi(OLuoiChon o);

    const WorksheetDelegate& delegate() const { return delegate_; }
    // The changed-value mark of the row's amount, if it has one.
    std::optional<SoDoi> dauDoi(int dong) const;

signals:
    void tieuDiemDoi();  // the focused cell or the block changed

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Drag;
    void relayout();
    void updateRows();
    void updateScrollBars();
    int firstBodyRow() const;
    int pinnedRows() const;  // the title rows kept at the top, or none when there is no room
    int titleHeight() const;
    int frozenWidth() const;
    int columnLeft(int cot) const;  // in content coordinates, row numbers excluded
    int rowTop(int dong) const;     // in content coordinates, header excluded
    int rowAtY(int y) const;        // viewport y -> model row, -1
    int columnAtX(int x) const;     // viewport x -> column, -1 (row numbers: -2)
    int visualX(int cot) const;
    int visualY(int dong) const;
    QRect spanRect(int dong, int cot) const;
    int caoDongHien(int dong) const;
    void paintRows(QPainter& painter, int first, int last, QRect clip) const;
    void paintCell(QPainter& painter, int dong, int cot, const KhoiChon& block, bool isBlock) const;
    void paintHeaders(QPainter& painter) const;
    void paintSelectionFrame(QPainter& painter) const;
    void move(int dRow, int dColumn, bool extend);
    int nextShownRow(int from, int step) const;
    void clampSelection();
    void showTooltip();
    void placeEditor();
    bool editable(OLuoiChon o) const;
    void commitAndMove(int dRow, int dColumn);
    int handleRow(QPoint at) const;
    int handleColumn(QPoint at) const;
    void copyCells(bool cut);
    void pasteCells();
    // The pointer is over that row (-1: none); a marked row pointed at long enough is seen.
    void pointAtRow(int dong);
    void checkPointedRow();
    void markSeen(int dong);
    std::int64_t now() const;

    WorksheetModel& model_;
    XuLyBang xuLy_;
    WorksheetDelegate delegate_;
    std::vector<int> widths_;
    std::vector<int> shownWidths_;
    std::vector<int> lefts_;  // per column and one past the end, content x
    std::vector<int> tops_;   // per model row and one past the end, content y
    int frozen_ = 0;
    int frozenWanted_ = 0;  // as asked, before the model has its columns
    OLuoiChon focus_{-1, -1};
    OLuoiChon anchor_{-1, -1};
    QLineEdit* editor_ = nullptr;
    OLuoiChon edited_{-1, -1};
    bool codeOpen_ = false;
    bool forwardingToEditor_ = false;
    std::unique_ptr<Drag> drag_;
    QTimer tooltip_;
    QPoint tooltipAt_;
    std::optional<std::string> lastCopy_;
    int pointedRow_ = -1;
    std::int64_t pointedSince_ = 0;
    QTimer seenTimer_;
};

}  // namespace velor::ui

/*
 * Assembles the worksheet screen and keeps its parts in step. Grid events arrive through the
 * handlers built in the constructor and go to the edits, the store or the commands. New inputs and
 * display changes run through refresh, which fills the model first, then the status line, and ends
 * in selectionMoved, which updates the address box, level buttons and norm panel for the focused
 * cell. Column changes go through datTrangThaiCot, which saves them and lets applyColumns rebuild
 * the shown columns before that same refresh. Columns are remembered by id, because their
 * positions shift when one is hidden or moved.
 */
#include "ui/worksheet/worksheet_view.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/norms/thu_vien.h"
#include "ui/document_store.h"
#include "ui/worksheet/help_panel.h"
#include "ui/worksheet/level_buttons.h"
#include "ui/worksheet/norm_panel.h"
#include "ui/worksheet/tra_ma_popup.h"
#include "ui/worksheet/worksheet_address_box.h"
#include "ui/worksheet/worksheet_cells.h"
#include "ui/worksheet/worksheet_commands.h"
#include "ui/worksheet/worksheet_edits.h"
#include "ui/worksheet/worksheet_grid.h"
#include "ui/worksheet/worksheet_model.h"
#include "ui/worksheet/worksheet_status_line.h"
#include "ui/worksheet/worksheet_view_state.h"

namespace velor::ui {
namespace {

QString fromText(std::string_view text)
{
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// The model and the edits exist before the grid, which is built on the model and takes over the
// handlers. The handlers capture this and read members such as grid_ only when called, so they can
// be written before the grid is created. applyColumns comes last because it hands widths to the
// finished grid.
WorksheetView::WorksheetView(DocumentStore& store, QWidget* parent)
    : SheetView(parent), store_(store), columns_(docTrangThaiCot()),
      anDienGiai_(store.trangThai().xem().anDienGiai),
      hienDinhMuc_(store.trangThai().xem().hienDinhMuc)
{
    setObjectName(QStringLiteral("bangCongTrinh"));
    model_ = new WorksheetModel(this);
    edits_ = std::make_unique<WorksheetEdits>(store_, *model_);
    commands_ = new WorksheetCommands(store_, this, this);

    XuLyBang handlers;
    handlers.xacNhan = [this](OLuoiChon o, const QString& text) { return edits_->ghiO(o, text); };
    handlers.xoa = [this](KhoiChon block) { edits_->xoa(block); };
    handlers.dan = [this](OLuoiChon o, const QString& text) { edits_->dan(o, text); };
    handlers.caoDong = [this](int row, std::optional<int> height) { edits_->caoDong(row, height); };
    handlers.rongCot = [this](int column, int width) {
        // The grid reports positions, while the saved state is keyed by id; a position outside the
        // shown columns is ignored.
        if (column >= 0 && column < static_cast<int>(columnIds_.size())) {
            datTrangThaiCot(
                voiRongCot(columns_, columnIds_[static_cast<std::size_t>(column)], width));
        }
    };
    handlers.doiCho = [this](int column, int before) {
        const int count = static_cast<int>(columnIds_.size());
        if (column < 0 || column >= count) {
            return;
        }
        // The dropped column takes the side of the column it lands next to.
        const int fixed = grid_->soCotGhim();
        // Dropping exactly on the boundary is ambiguous, so the side the column came from decides.
        // With 2 fixed columns, column 0 dropped before 2 stays fixed, while column 4 dropped
        // before 2 stays on the scrolling side; dropped before 1, it becomes fixed.
        const bool left = before < fixed || (before == fixed && column < fixed && fixed > 0);
        // A drop behind the last column has before equal to count, and the empty id then means the
        // end.
        const std::string next =
            before < count ? columnIds_[static_cast<std::size_t>(before)] : std::string();
        datTrangThaiCot(
            voiThuTuCot(columns_, columnIds_[static_cast<std::size_t>(column)], next, left));
    };
    handlers.moMa = [this](OLuoiChon o, const std::optional<QString>& start, QRect cell) {
        return openCodeLookup(o.dong, start, cell);
    };
    handlers.phimLenh = [this](int key, Qt::KeyboardModifiers modifiers) {
        return commandKey(key, modifiers);
    };
    handlers.menu = [this](QPoint global, std::optional<OLuoiChon> cell) {
        showMenu(global, cell.has_value());
    };
    handlers.menuCot = [this](int column, QPoint global) { showColumnMenu(column, global); };
    handlers.suaDuoc = [this](OLuoiChon o) { return edits_->suaDuoc(o); };
    handlers.chuDangGo = [this](OLuoiChon o) { return edits_->chuDangGo(o); };
    handlers.dauDoi = [this](std::string_view rowId) { return store_.dauDoi(rowId); };
    handlers.daXemDau = [this](std::string_view rowId) { store_.daXemDau(rowId); };
    handlers.dongHo = [this] { return store_.bayGio(); };

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* toolbar = new QHBoxLayout();
    toolbar->setContentsMargins(0, 0, 6, 0);
    address_ = new WorksheetAddressBox(this);
    toolbar->addWidget(address_, 1);
    buttons_ = new QHBoxLayout();
    buttons_->setContentsMargins(0, 0, 6, 0);
    levels_ = new LevelButtons(*commands_, this);
    // The buttons keep their words; the address box gives way on a narrow window.
    levels_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    buttons_->addWidget(levels_);
    help_ = new QToolButton(this);
    help_->setText(QStringLiteral("Hướng dẫn"));
    help_->setToolTip(QStringLiteral("Cách gõ, phím tắt và màu chữ của bảng"));
    help_->setFocusPolicy(Qt::NoFocus);
    buttons_->addWidget(help_);
    toolbar->addLayout(buttons_);
    column->addLayout(toolbar);
    toolbar_ = toolbar;
    grid_ = new WorksheetGrid(*model_, std::move(handlers), this);
    setFocusProxy(grid_);
    column->addWidget(grid_, 1);
    // The key "tong" has to match the one refresh asks dauDoi for; otherwise seeing the badge
    // would not clear the mark it shows.
    status_ = new WorksheetStatusLine([this] { return store_.bayGio(); },
                                      [this] { store_.daXemDau("tong"); }, this);
    column->addWidget(status_);
    normPanel_ = new NormPanel(store_, this);
    column->addWidget(normPanel_);
    popup_ = new TraMaPopup(this);
    popup_->hide();

    connect(help_, &QToolButton::clicked, this, [this] { moHuongDan(help_); });
    connect(grid_, &WorksheetGrid::tieuDiemDoi, this, &WorksheetView::selectionMoved);
    connect(status_, &WorksheetStatusLine::showNormsRequested, this,
            [this] { datHienDinhMuc(true); });
    connect(normPanel_, &NormPanel::hideRequested, this, [this] { datHienDinhMuc(false); });
    connect(commands_, &WorksheetCommands::focusRow, this,
            [this](const QString& rowId, const QString& cot) {
                grid_->denO(rowId.toStdString(), cot.toStdString());
            });
    // Selecting the focused cell again reduces the selection to that one cell.
    connect(commands_, &WorksheetCommands::selectionCleared, this,
            [this] { grid_->chonO(grid_->tieuDiem()); });
    // The row is looked up again from its id, since its position may have changed while the popup
    // was open. If it is gone nothing is written, but the grid has already been told that the
    // lookup is over.
    connect(popup_, &TraMaPopup::chonMa, this, [this](const QStringList& codes) {
        grid_->datMoMa(false);
        const int row = model_->dongCua(popupRow_);
        if (row < 0) {
            return;
        }
        const std::string went = edits_->chenMa(row, codes, commands_->traMa());
        // An empty result from chenMa keeps the focus on the row the popup was opened for. The
        // cursor goes on to "kl" when that column is shown, else it stays on "ma".
        grid_->denO(went.empty() ? popupRow_ : went, model_->cotCua("kl") >= 0 ? "kl" : "ma");
    });
    // The typed text is kept as it stands and takes the ordinary ghiO path of a cell edit,
    // provided both the row and the "ma" column can still be found.
    connect(popup_, &TraMaPopup::giuChu, this, [this](const QString& text) {
        grid_->datMoMa(false);
        const int row = model_->dongCua(popupRow_);
        const int code = model_->cotCua("ma");
        if (row >= 0 && code >= 0) {
            const std::string went = edits_->ghiO({row, code}, text);
            grid_->denO(went.empty() ? popupRow_ : went, "ma");
        }
    });
    connect(popup_, &TraMaPopup::dong, this, [this] {
        grid_->datMoMa(false);
        grid_->setFocus();
    });
    applyColumns();
}

// Defined here, where WorksheetEdits is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
WorksheetView::~WorksheetView() = default;

void WorksheetView::resizeEvent(QResizeEvent* event)
{
    SheetView::resizeEvent(event);
    // On a narrow window the level buttons go to a line of their own rather than losing their
    // words.
    const int needed =
        300 + levels_->sizeHint().width() + help_->sizeHint().width() + toolbar_->spacing() * 4;
    const bool ownLine = width() < needed;
    auto* column = static_cast<QVBoxLayout*>(layout());
    const bool onOwnLine = column->indexOf(buttons_) >= 0;
    // The layouts are touched only when the arrangement has to change, so ordinary resizing moves
    // nothing.
    if (ownLine != onOwnLine) {
        if (ownLine) {
            // removeItem releases the layout without deleting it, which is what allows it to be
            // added to another one.
            toolbar_->removeItem(buttons_);
            // The stretch pushes the buttons to the right edge of their own line. It has to stay
            // at index 0, where the way back removes it.
            buttons_->insertStretch(0, 1);
            column->insertLayout(1, buttons_);
        } else {
            column->removeItem(buttons_);
            // Takes out the stretch added for the own line; takeAt hands over ownership, so it is
            // deleted here.
            delete buttons_->takeAt(0);
            toolbar_->addLayout(buttons_);
        }
    }
}

void WorksheetView::showInputs(const SheetInputs& inputs)
{
    inputs_ = inputs;
    commands_->datThuVien(inputs.thuVien);
    refresh();
}

void WorksheetView::refresh()
{
    DauVaoLuoi shown;
    shown.trangThai = &store_.trangThai();
    shown.traMa = inputs_.traMa;
    // The set named in the document wins, then the library's own; with neither the name stays
    // empty.
    const std::string_view set = store_.hienTai().get("boDinhMuc").stringOr();
    shown.boDinhMuc = std::string(!set.empty()                 ? set
                                  : inputs_.thuVien != nullptr ? inputs_.thuVien->bo()
                                                               : std::string_view());
    shown.cot = columnIds_;
    shown.anDienGiai = anDienGiai_;
    // The model must be filled first: the hidden row count and the totals below are read from it.
    model_->hien(shown);
    int hidden = 0;
    for (const json::Value& row : model_->cacDongHangMuc()) {
        hidden += row.get("an").boolOr(false) ? 1 : 0;
    }
    status_->hien(hidden, anDienGiai_, model_->ketQua(), hienDinhMuc_);
    status_->datDauTong(store_.dauDoi("tong"));
    normPanel_->setVisible(hienDinhMuc_);
    // Forces selectionMoved to reload the norm panel even if the task is the same, because its
    // data may have changed. While the panel is hidden the flag stays set until it is next shown.
    panelStale_ = true;
    selectionMoved();
}

void WorksheetView::applyColumns()
{
    const std::vector<sheets::CotHien> shown = sheets::cotHienThi(columns_);
    std::vector<int> widths;
    int fixed = 0;
    columnIds_.clear();
    for (const sheets::CotHien& one : shown) {
        columnIds_.emplace_back(one.cot->id);
        widths.push_back(one.rong);
        bool left = one.cot->ghimTrai;
        if (columns_.cot) {
            for (const sheets::CotDaLuu& saved : *columns_.cot) {
                if (saved.id == one.cot->id) {
                    left = saved.ghimTrai;
                }
            }
        }
        // Counts only the unbroken run of fixed columns from the left. For fixed, fixed, free,
        // fixed the result is 2: at the fourth column the count is 2 but the index is 3, so it is
        // not added.
        fixed += left && fixed == static_cast<int>(columnIds_.size()) - 1 ? 1 : 0;
    }
    // Before the first inputs there is nothing to show yet.
    if (inputs_.trangThai != nullptr) {
        // The model gets the new column list before the grid gets widths for it, so that the two
        // agree when datCot runs.
        refresh();
    }
    grid_->datCot(std::move(widths), fixed);
}

void WorksheetView::datTrangThaiCot(sheets::TrangThaiCot state)
{
    // This is the one path for changing columns: the state is kept, saved and then applied, so
    // what is on screen matches what is stored.
    columns_ = std::move(state);
    ghiTrangThaiCot(columns_);
    applyColumns();
}

void WorksheetView::datAnDienGiai(bool an)
{
    anDienGiai_ = an;
    // The constructor starts from the store's view options, so the new value is written there as
    // well as to the member.
    store_.xem().anDienGiai = an;
    refresh();
}

void WorksheetView::datHienDinhMuc(bool hien)
{
    hienDinhMuc_ = hien;
    store_.xem().hienDinhMuc = hien;
    status_->hien(0, anDienGiai_, model_->ketQua(), hienDinhMuc_);
    refresh();
}

// Gives the ids of the work item rows inside the block, in grid order, leaving out other row
// kinds. An empty block gives an empty list; callers that need the focused row as well add it
// themselves.
std::vector<std::string> WorksheetView::dongChon() const
{
    std::vector<std::string> ids;
    const KhoiChon block = grid_->khoi();
    for (int r = block.dongDau; !block.rong() && r <= block.dongCuoi; ++r) {
        if (model_->dong(r).loai == LoaiDongLuoi::HangMuc) {
            ids.push_back(model_->dong(r).id);
        }
    }
    return ids;
}

// Runs on each focus move and at the end of refresh. A focus outside the rows or columns leaves
// the task, row id or column empty, and the level buttons are then updated with those empty
// values.
void WorksheetView::selectionMoved()
{
    address_->hien(*model_, *grid_, *edits_);
    const OLuoiChon focus = grid_->tieuDiem();
    QString task;
    std::string focusId;
    if (focus.dong >= 0 && focus.dong < model_->soDong()) {
        const DongLuoi& row = model_->dong(focus.dong);
        focusId = row.loai == LoaiDongLuoi::HangMuc || row.loai == LoaiDongLuoi::Moi
                      ? row.id
                      : std::string();
        if (row.loai == LoaiDongLuoi::HangMuc) {
            task = fromText(congTacCuaDong(model_->cacDongHangMuc(), row.viTri));
        }
    }
    const QString column = focus.cot >= 0 && focus.cot < model_->columnCount()
                               ? fromText(model_->cot()[static_cast<std::size_t>(focus.cot)])
                               : QString();
    levels_->hien(model_->cacDongHangMuc(), dongChon(), focusId, column);
    const bool otherTask = task != shownTask_;
    // Moving within the rows of one task leaves the panel as it is.
    if (hienDinhMuc_ && (panelStale_ || otherTask)) {
        normPanel_->hien(inputs_.traMa, task);
        panelStale_ = false;
    }
    if (otherTask) {
        // Stored before the signal goes out, so a slot that leads back here with the same task
        // does not cause a second signal.
        shownTask_ = task;
        emit selectedRowChanged(task);
    }
}

// Opens the popup for a row that can take a code and returns false for other kinds. The row must
// exist in the model. With typed text, say "AF", the popup starts from "AF" and still receives the
// cell's present text; without it, the present text is the start as well.
bool WorksheetView::openCodeLookup(int row, const std::optional<QString>& start, QRect cell)
{
    const KieuDongLuoi kind = model_->kieu(row);
    if (kind != KieuDongLuoi::CongTac && kind != KieuDongLuoi::TamTinh &&
        kind != KieuDongLuoi::Moi) {
        return false;
    }
    // The id is kept rather than the position, for the popup's handlers to find the row again
    // later.
    popupRow_ = model_->dong(row).id;
    const int code = model_->cotCua("ma");
    const QString current =
        code >= 0 ? fromText(model_->o(row)[static_cast<std::size_t>(code)].chu) : QString();
    popup_->mo(inputs_.thuVien, model_->maDaDung(), start.value_or(current), !start.has_value(),
               current, cell, window());
    return true;
}

}  // namespace velor::ui

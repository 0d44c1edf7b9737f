// The worksheet screen's command keys and context menus, handed to WorksheetCommands and to the
// menu builders with the grid's own cell and column commands.

#include <QFontMetrics>
#include <QMenu>

#include "core/worksheet/merge_cells.h"
#include "ui/document_store.h"
#include "ui/sheet_view/range_summary.h"
#include "ui/worksheet/worksheet_commands.h"
#include "ui/worksheet/worksheet_grid.h"
#include "ui/worksheet/worksheet_menu.h"
#include "ui/worksheet/worksheet_model.h"
#include "ui/worksheet/worksheet_view.h"
#include "ui/worksheet/worksheet_view_state.h"

namespace velor::ui {
namespace {

QString fromText(std::string_view text)
{
    // The explicit length keeps this correct for views that do not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Runs the command for a key and returns true when the key was taken, including cases where it had
// nothing to act on. False means that nothing was done here.
bool WorksheetView::commandKey(int key, Qt::KeyboardModifiers modifiers)
{
    const OLuoiChon focus = grid_->tieuDiem();
    // Handled before the focus is checked, so the norm panel can be toggled even when no row is
    // focused.
    if (key == Qt::Key_F3) {
        datHienDinhMuc(!hienDinhMuc_);
        return true;
    }
    if (focus.dong < 0 || focus.dong >= model_->soDong()) {
        return false;
    }
    const DongLuoi& row = model_->dong(focus.dong);
    // The row commands act on work item rows and the new row, never on title and total rows.
    if (row.loai != LoaiDongLuoi::HangMuc && row.loai != LoaiDongLuoi::Moi) {
        return false;
    }
    const QString id = fromText(row.id);
    const QString column = fromText(model_->cot()[static_cast<std::size_t>(focus.cot)]);
    std::vector<std::string> selected = dongChon();
    // Without work item rows in the block the focused one stands in. The new row is not added, so
    // selected can still be empty further down.
    if (selected.empty() && row.loai == LoaiDongLuoi::HangMuc) {
        selected.push_back(row.id);
    }
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    switch (key) {
    case Qt::Key_Insert:
        commands_->chenDong(id, column);
        return true;
    case Qt::Key_F8:
        // On the new row there may be nothing to delete; the key still counts as taken.
        if (!selected.empty()) {
            commands_->xoaDong(selected, column);
        }
        return true;
    case Qt::Key_F1:
        commands_->xemThuyetMinh(id);
        return true;
    case Qt::Key_F7:
        commands_->taoCongTac(id);
        return true;
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_0:
        // Plain digits are turned down, so only the Alt combinations set a level.
        if (!alt) {
            return false;
        }
        commands_->datCap(selected, id, key == Qt::Key_1 ? 1 : key == Qt::Key_2 ? 2 : 0, column);
        return true;
    // C, X and V are not checked against the modifiers here, so the caller decides which
    // combinations reach these commands.
    case Qt::Key_C:
        commands_->chepCongTac(id);
        return true;
    case Qt::Key_X:
        commands_->catCongTac(id);
        return true;
    case Qt::Key_V:
        commands_->danCongTac(id, column);
        return true;
    default:
        return false;
    }
}

// Works in three steps: describe where the click fell and what is selected, fill in the commands
// that make sense there, then build and run the menu. A command that does not apply is left unset.
void WorksheetView::showMenu(QPoint global, bool onCell)
{
    const OLuoiChon focus = grid_->tieuDiem();
    ViTriMenu where;
    // A click off the cells skips this, so the zone, row id and column keep their defaults and the
    // row-specific commands below are not set.
    if (onCell && focus.dong >= 0) {
        const DongLuoi& row = model_->dong(focus.dong);
        where.vung = row.loai == LoaiDongLuoi::HangMuc ? VungBam::DongHangMuc
                     : row.loai == LoaiDongLuoi::Moi   ? VungBam::DongMoi
                                                       : VungBam::TieuDeHoacTong;
        where.dongId = row.id;
        where.cot = model_->cot()[static_cast<std::size_t>(focus.cot)];
    }
    where.laKhoi = grid_->laKhoi();
    const KhoiChon block = grid_->khoi();
    if (!block.rong()) {
        where.diaChi = model_->diaChiO(block.dongDau, block.cotDau);
        // A single cell is given by its own address; only a real block gets the form first:last.
        if (where.laKhoi) {
            where.diaChi += QLatin1Char(':') + model_->diaChiO(block.dongCuoi, block.cotCuoi);
        }
        // Texts are gathered row by row, left to right, over every row kind in the block.
        for (int r = block.dongDau; r <= block.dongCuoi; ++r) {
            for (int c = block.cotDau; c <= block.cotCuoi; ++c) {
                where.chuChon.push_back(model_->o(r)[static_cast<std::size_t>(c)].chu);
            }
        }
    }
    where.dongChon = dongChon();
    // When the block yields no work item row, the clicked one is used, as commandKey does with the
    // focused row.
    if (where.dongChon.empty() && where.vung == VungBam::DongHangMuc) {
        where.dongChon.push_back(where.dongId);
    }
    std::vector<std::string> blockColumns;
    // An empty block has no valid column positions, hence the check before each use.
    for (int c = block.cotDau; !block.rong() && c <= block.cotCuoi; ++c) {
        blockColumns.push_back(model_->cot()[static_cast<std::size_t>(c)]);
    }

    TrangThaiBang state{coCotAn(columns_), coDaiRongCao(columns_), anDienGiai_, hienDinhMuc_};
    LenhCongTrinh commands;
    const bool workRow = where.vung == VungBam::DongHangMuc;
    if (workRow) {
        commands.catO = [this] { grid_->cat(); };
        commands.xoaChu = [this] { grid_->xoaChu(); };
    }
    if (where.vung != VungBam::KhoangTrong) {
        commands.chepO = [this] { grid_->chep(); };
    }
    if (workRow || where.vung == VungBam::DongMoi) {
        commands.danO = [this] { grid_->dan(); };
    }
    const std::string clicked = where.cot;
    commands.anCot = [this, clicked] {
        // The column is empty when the click was not on a cell; hiding then does nothing.
        if (!clicked.empty()) {
            datTrangThaiCot(anCot(columns_, clicked));
        }
    };
    // Showing columns again is offered only while some are hidden.
    if (state.coCotAn) {
        commands.hienCot = [this] { datTrangThaiCot(hienHetCot(columns_)); };
    }
    commands.doiDaiRongCao = [this] { datTrangThaiCot(ui::doiDaiRongCao(columns_)); };
    commands.doiAnDienGiai = [this] { datAnDienGiai(!anDienGiai_); };
    commands.doiDinhMuc = [this] { datHienDinhMuc(!hienDinhMuc_); };
    const int clickedColumn = focus.cot;
    commands.chonCaCot = [this, clickedColumn] { grid_->chonCaCot(clickedColumn); };
    commands.doRongVuaChu = [this] { fitColumns(); };
    commands.inSheet = [this] { emit printRequested(); };
    commands.thongTinCongTrinh = [this] { emit projectInfoRequested(); };

    const std::vector<std::string> blockRows = dongChon();
    std::optional<VungGop> merge;
    // The corners come from the work item rows only, as dongChon drops the others. A block over
    // rows r3 to r5 and columns c1 to c2 gives {r3, r5, c1, c2}. The area is built even if it
    // cannot be merged, because the search for an existing merge below also takes it.
    if (where.laKhoi && !blockRows.empty() && !blockColumns.empty()) {
        merge =
            VungGop{blockRows.front(), blockRows.back(), blockColumns.front(), blockColumns.back()};
        if (gopDuoc(model_->cacDongHangMuc(), blockRows, false,
                    static_cast<std::size_t>(block.cotDau), static_cast<std::size_t>(block.cotCuoi),
                    static_cast<std::size_t>(grid_->soCotGhim()))) {
            where.gopDuoc = true;
            commands.gopO = [this, merge] { commands_->gopO(*merge, model_->cot()); };
        }
    }
    if (workRow) {
        const std::optional<VungGop> inside =
            gopBoDuoc(model_->hangMuc(), model_->cot(), where.dongId, where.cot, merge);
        // This has to follow the merge check: an existing merged area that can be undone replaces
        // the merge command, so the same menu slot undoes it.
        if (inside) {
            where.boGopDuoc = true;
            const VungGop found = *inside;
            commands.gopO = [this, found] { commands_->boGopO(found); };
        }
    }
    QMenu menu(this);
    dungMenuCongTrinh(menu, store_.hienTai(), commands_->hangMucId(), where, state, commands,
                      *commands_);
    // exec returns only once the menu is closed, so the local menu and the values it was built
    // from last as long as needed.
    menu.exec(global);
}

// The column is a position among the shown columns and must be valid. Hiding goes by its id, while
// selecting the whole column uses the position.
void WorksheetView::showColumnMenu(int column, QPoint global)
{
    TrangThaiBang state{coCotAn(columns_), coDaiRongCao(columns_), anDienGiai_, hienDinhMuc_};
    LenhCongTrinh commands;
    const std::string id = model_->cot()[static_cast<std::size_t>(column)];
    commands.chonCaCot = [this, column] { grid_->chonCaCot(column); };
    commands.doRongVuaChu = [this] { fitColumns(); };
    commands.anCot = [this, id] { datTrangThaiCot(anCot(columns_, id)); };
    if (state.coCotAn) {
        commands.hienCot = [this] { datTrangThaiCot(hienHetCot(columns_)); };
    }
    QMenu menu(this);
    dungMenuCotCongTrinh(menu, chuCotLuoi(column), state, commands);
    menu.exec(global);
}

void WorksheetView::fitColumns()
{
    // "Độ rộng vừa chữ": every column narrower than its widest shown text grows to fit it; the
    // description wraps and keeps its width.
    sheets::TrangThaiCot state = columns_;
    // This one font measures every cell, whatever the kind of its row.
    const QFontMetrics metrics(grid_->delegate().font(KieuDongLuoi::DauMuc));
    bool changed = false;
    for (int c = 0; c < model_->columnCount(); ++c) {
        const std::string& id = model_->cot()[static_cast<std::size_t>(c)];
        if (id == "ten") {
            continue;
        }
        int widest = 0;
        for (int r = 0; r < model_->soDong(); ++r) {
            const OLuoi& cell = model_->o(r)[static_cast<std::size_t>(c)];
            // Cells left out here do not count; a column with no other cells keeps widest at 0 and
            // so keeps its width.
            if (cell.gop == 1 && !cell.biGop && !cell.xuong && !cell.chu.empty()) {
                // The 12 extra pixels leave room round the text: an advance of 88 asks for 100, so
                // a column of 90 grows to 100 and one of 120 stays.
                widest = std::max(widest, metrics.horizontalAdvance(fromText(cell.chu)) + 12);
            }
        }
        if (widest > grid_->rongCot(c)) {
            // Widths are collected in a copy. Applying each one at once would save and refresh for
            // every column, and replace the model's columns while this loop reads them.
            state = voiRongCot(std::move(state), id, widest);
            changed = true;
        }
    }
    // If no column has to grow, nothing is saved or redrawn.
    if (changed) {
        datTrangThaiCot(std::move(state));
    }
}

void WorksheetView::diToiDong(const QString& rowId, bool withNorms)
{
    if (withNorms) {
        // Comes before the move, because showing the panel refreshes the model; the focus is then
        // set on the refreshed rows.
        datHienDinhMuc(true);
    }
    grid_->denO(rowId.toStdString(), "ten");
}

}  // namespace velor::ui

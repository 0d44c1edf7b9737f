/*
 * Builds two context menus, one for a place in the worksheet and one for a column letter. The
 * region clicked decides which sections appear; the kind of row, the selection and the table's
 * state decide which items can be used. Each item runs either a function handed over in
 * LenhCongTrinh or a lambda that calls WorksheetCommands, and one helper turns both into menu
 * actions. The lambdas copy ids and column names but hold WorksheetCommands by reference, so that
 * object must live as long as the menu can be used.
 */
#include "ui/worksheet/worksheet_menu.h"

#include <QMenu>
#include <QPalette>

#include "core/document/rows.h"
#include "core/number/blanks.h"
#include "core/worksheet/remove_measurements.h"
#include "core/worksheet/row_commands.h"
#include "ui/sheet_view/range_summary.h"
#include "ui/worksheet/level_buttons.h"
#include "ui/worksheet/worksheet_commands.h"

namespace velor::ui {
namespace {

// The position taskSection compares with to learn that no row has the clicked id.
constexpr std::size_t npos = static_cast<std::size_t>(-1);
// The hint on items that are disabled because the program writes the row, such as a subtotal.
const QString kProgramRow = QStringLiteral("Dòng do phần mềm tự ghi");

QString qt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Tooltips shown as hints, and disabled items without an etched edge.
void prepare(QMenu& menu)
{
    menu.setToolTipsVisible(true);
    QPalette palette = menu.palette();
    // Disabled text is drawn etched with the light colour, a bright ghost on a dark menu.
    palette.setColor(QPalette::Disabled, QPalette::Light, palette.color(QPalette::Window));
    menu.setPalette(palette);
}

// One item: the key hint after a tab (QMenu shows it at the right), the hint as tooltip and
// status tip; an item without a command is disabled. `chon` makes it checkable.
QAction* them(QMenu& menu, const QString& nhan, const QString& phim, const QString& goiY, bool tat,
              std::function<void()> chay, std::optional<bool> chon = std::nullopt)
{
    QAction* action = menu.addAction(phim.isEmpty() ? nhan : nhan + '\t' + phim);
    if (!goiY.isEmpty()) {
        // Without a hint the tooltip is left unset, and Qt then uses the text of the item itself.
        action->setToolTip(goiY);
    }
    action->setStatusTip(goiY);
    action->setEnabled(!tat && static_cast<bool>(chay));
    // No value and false differ: the first gives a plain item, the second a checkable one that is
    // currently off.
    if (chon) {
        action->setCheckable(true);
        action->setChecked(*chon);
    }
    if (chay) {
        // The function is moved only here, after the tests of whether it is set, since a
        // moved-from function can't be relied on. With the menu as context, the connection ends
        // when the menu does.
        QObject::connect(action, &QAction::triggered, &menu, [run = std::move(chay)] { run(); });
    }
    return action;
}

// Copying is offered on every region that gets this section. Cutting and clearing need a row of
// the item list, and pasting also accepts the new row.
void cellSection(QMenu& menu, const ViTriMenu& viTri, const LenhCongTrinh& lenh)
{
    menu.addSection((viTri.laKhoi ? QStringLiteral("Vùng ") : QStringLiteral("Ô ")) + viTri.diaChi);
    const bool itemRow = viTri.vung == VungBam::DongHangMuc;
    const bool pasteRow = itemRow || viTri.vung == VungBam::DongMoi;
    const QString why = itemRow ? QString() : kProgramRow;
    them(menu, QStringLiteral("Cắt ô"), QStringLiteral("Ctrl+X"), why, !itemRow, lenh.catO);
    them(menu, QStringLiteral("Chép ô"), QStringLiteral("Ctrl+C"), {}, false, lenh.chepO);
    them(menu, QStringLiteral("Dán ô"), QStringLiteral("Ctrl+V"),
         pasteRow ? QString() : kProgramRow, !pasteRow, lenh.danO);
    them(menu, QStringLiteral("Xóa chữ"), QStringLiteral("Delete"), why, !itemRow, lenh.xoaChu);
    // Both items run gopO, so only one is added. Undoing a merge wins if both flags are set.
    if (viTri.boGopDuoc) {
        them(menu, QStringLiteral("Bỏ gộp ô"), {}, {}, false, lenh.gopO);
    } else if (viTri.gopDuoc) {
        them(menu, QStringLiteral("Gộp ô"), {}, {}, false, lenh.gopO);
    }
}

// The insert item depends on the region: empty space passes an empty row id and adds at the end of
// the table, any other place inserts above the clicked row.
void rowSection(QMenu& menu, const json::Array& rows, const ViTriMenu& viTri,
                WorksheetCommands& commands)
{
    menu.addSection(QStringLiteral("Dòng"));
    const QString cot = qt(viTri.cot);
    const QString row = qt(viTri.dongId);
    const bool itemRow = viTri.vung == VungBam::DongHangMuc;
    if (viTri.vung == VungBam::KhoangTrong) {
        them(menu, QStringLiteral("Thêm dòng cuối bảng"), {}, {}, false,
             [&commands, cot] { commands.chenDong({}, cot); });
    } else {
        them(menu, QStringLiteral("Chèn dòng phía trên"), QStringLiteral("Ins"), {}, false,
             [&commands, row, cot] { commands.chenDong(row, cot); });
    }
    // Counted as the question will count them: subtotal rows are not deleted.
    const std::size_t n = keHoachXoa(rows, viTri.dongChon).soChon;
    them(menu, n > 1 ? QStringLiteral("Xóa %1 dòng").arg(n) : QStringLiteral("Xóa dòng"),
         QStringLiteral("F8"), {}, !itemRow || n == 0,
         [&commands, ids = viTri.dongChon, cot] { commands.xoaDong(ids, cot); });
    them(menu, QStringLiteral("Ẩn dòng"), {},
         QStringLiteral("Công tác ẩn cùng diễn giải; dòng ẩn vẫn được tính tiền"), !itemRow,
         [&commands, row] { commands.anDong(row); });
    // Works on the whole list, not on the clicked row, so it depends only on whether some row is
    // hidden.
    them(menu, QStringLiteral("Hiện dòng"), {},
         QStringLiteral("Hiện lại mọi dòng đã ẩn của hạng mục"), soDongAn(rows) == 0,
         [&commands] { commands.hienDong(); });
}

void levelSection(QMenu& menu, const json::Array& rows, const ViTriMenu& viTri,
                  WorksheetCommands& commands)
{
    // The new row isn't in the list yet, so trangThaiCap gets an empty focus there instead of an
    // id.
    const std::string focus = viTri.vung == VungBam::DongHangMuc ? viTri.dongId : std::string();
    const TrangThaiCap state = trangThaiCap(rows, viTri.dongChon, focus);
    const QString row = qt(viTri.dongId);
    const QString cot = qt(viTri.cot);
    menu.addSection(QStringLiteral("Cấp dòng"));
    for (const int cap : kCacCap) {
        // When the level can't be changed, the hint gives the reason from the state instead of
        // describing the level. The check mark shows the current level.
        them(
            menu, tenCap(cap), phimCap(cap), state.doiDuoc ? goiYCap(cap) : qt(state.lyDo),
            !capDuoc(state, cap),
            [&commands, ids = viTri.dongChon, row, cap, cot] {
                commands.datCap(ids, row, cap, cot);
            },
            state.capHienTai == cap);
    }
    menu.addSection(QStringLiteral("Đánh số"));
    // The index i picks the name, the hint and the stored style alike, so tenDanhSo, goiYDanhSo
    // and kCacKieuSo must keep the same order.
    for (int i = 0; i < 3; ++i) {
        // When numbering isn't available, the usual hint is kept and the condition is added after
        // it.
        const QString hint =
            state.danhSoDuoc ? goiYDanhSo(i) : goiYDanhSo(i) + QString::fromUtf8(kChonDauMuc);
        them(
            menu, tenDanhSo(i), {}, hint, !state.danhSoDuoc,
            [&commands, row, i] { commands.danhSo(row, QString::fromLatin1(kCacKieuSo[i])); },
            state.danhSoDuoc && state.danhSo == kCacKieuSo[i]);
    }
}

// Depends only on whether a task has been copied, not on the row, so taskSection can offer it on
// empty space and on the new row as well.
void pasteTask(QMenu& menu, const ViTriMenu& viTri, WorksheetCommands& commands)
{
    const bool copied = commands.coCongTacChep();
    them(menu, QStringLiteral("Dán công tác"), QStringLiteral("Ctrl+Shift+V"),
         copied ? QString() : QStringLiteral("Chưa sao chép công tác nào"), !copied,
         [&commands, row = qt(viTri.dongId), cot = qt(viTri.cot)] {
             commands.danCongTac(row, cot);
         });
}

void taskSection(QMenu& menu, const json::Array& rows, const ViTriMenu& viTri,
                 WorksheetCommands& commands)
{
    menu.addSection(QStringLiteral("Công tác"));
    const std::size_t at = viTriCuaDong(rows, viTri.dongId);
    // Without a row in the list, only pasting makes sense. Returning here also protects the access
    // to rows[at] below from npos.
    if (viTri.vung != VungBam::DongHangMuc || at == npos) {
        pasteTask(menu, viTri, commands);
        return;
    }
    const json::Value& rowValue = rows[at];
    const std::string_view kind = rowKind(rowValue);
    const QString row = qt(viTri.dongId);
    // A subtotal can't be copied or cut as a task, and its hint says why.
    const bool subtotal = kind == kSubtotal;
    const QString why = subtotal ? kProgramRow : QString();
    them(menu, QStringLiteral("Sao chép công tác"), QStringLiteral("Ctrl+Shift+C"), why, subtotal,
         [&commands, row] { commands.chepCongTac(row); });
    them(menu, QStringLiteral("Cắt công tác"), QStringLiteral("Ctrl+Shift+X"), why, subtotal,
         [&commands, row] { commands.catCongTac(row); });
    pasteTask(menu, viTri, commands);
    // The commands object answers three things: hien whether the item appears at all, duoc whether
    // it can be used, and goiY the hint.
    const MucTaoCongTac make = commands.mucTaoCongTac(row);
    if (make.hien) {
        them(menu, QStringLiteral("Tạo công tác"), QStringLiteral("F7"), make.goiY, !make.duoc,
             [&commands, row] { commands.taoCongTac(row); });
    }
    // The explanation needs a task with a code. A code made only of blanks is trimmed to nothing
    // and disables the item.
    const bool codedTask = kind == kTask && !trimBlanks(rowValue.get("ma").stringOr()).empty();
    them(menu, QStringLiteral("Xem thuyết minh công tác"), QStringLiteral("F1"), {}, !codedTask,
         [&commands, row] { commands.xemThuyetMinh(row); });
    them(menu, QStringLiteral("Thêm, sửa ghi chú"), {}, {}, false,
         [&commands, row] { commands.suaGhiChu(row); });
    // A dimension formula measures tasks and their lines; headings and subtotals have none.
    const bool measured = kind == kTask || kind == kMeasurement;
    them(menu, QStringLiteral("Sửa công thức dài, rộng, cao"), {}, {}, !measured,
         [&commands, row] { commands.suaCongThucKT(row); });
    // This item is left out, not disabled, on rows that aren't headings.
    if (kind == kHeading) {
        them(menu, QStringLiteral("Tách đầu mục thành hạng mục mới"), {},
             QStringLiteral("Các dòng tới đầu mục kế tiếp chuyển sang hạng mục mới"), false,
             [&commands, row] { commands.tachDauMuc(row); });
    }
}

// The check marks show the state passed in when the menu is built. The items only call the
// commands, which have to do the switching themselves.
void viewSection(QMenu& menu, const json::Array& rows, const TrangThaiBang& trangThai,
                 const LenhCongTrinh& lenh, WorksheetCommands& commands)
{
    menu.addSection(QStringLiteral("Cột và hiển thị"));
    them(menu, QStringLiteral("Ẩn cột"), {}, {}, false, lenh.anCot);
    them(menu, QStringLiteral("Hiện cột"), {}, QStringLiteral("Hiện lại mọi cột đã ẩn"),
         !trangThai.coCotAn, lenh.hienCot);
    them(menu, QStringLiteral("Có dài, rộng, cao"), {}, {}, false, lenh.doiDaiRongCao,
         trangThai.coDaiRongCao);
    them(menu, QStringLiteral("Ẩn diễn giải khối lượng"), {}, {}, false, lenh.doiAnDienGiai,
         trangThai.anDienGiai);
    // Enabled only if the rows hold at least one measurement line to remove, as coDienGiai
    // reports.
    them(menu, QStringLiteral("Xóa hết diễn giải khối lượng"), {},
         QStringLiteral("Khối lượng công tác được giữ nguyên (ghi thành số gõ tay); Ctrl+Z để "
                        "lấy lại"),
         !coDienGiai(rows), [&commands] { commands.xoaHetDienGiai(); });
    them(menu, QStringLiteral("Hiện cửa sổ định mức công tác"), QStringLiteral("F3"), {}, false,
         lenh.doiDinhMuc, trangThai.hienDinhMuc);
}

}  // namespace

void dungMenuCongTrinh(QMenu& menu, const json::Value& duAn, const QString& hangMucId,
                       const ViTriMenu& viTri, const TrangThaiBang& trangThai,
                       const LenhCongTrinh& lenh, WorksheetCommands& commands)
{
    prepare(menu);
    // A local list that is gone when this function returns, while the menu can live on. The
    // sections may read it while building, but no lambda may keep a reference to it.
    const json::Array rows = dongHangMuc(duAn, hangMucId.toStdString());
    // On a title or total row, the row, level and task sections are left out. Empty space loses
    // the cell and level sections instead, since there is no cell there to act on.
    const bool titleOrTotal = viTri.vung == VungBam::TieuDeHoacTong;
    if (viTri.vung != VungBam::KhoangTrong) {
        cellSection(menu, viTri, lenh);
    }
    if (!titleOrTotal) {
        rowSection(menu, rows, viTri, commands);
    }
    if (viTri.vung == VungBam::DongHangMuc || viTri.vung == VungBam::DongMoi) {
        levelSection(menu, rows, viTri, commands);
    }
    if (!titleOrTotal) {
        taskSection(menu, rows, viTri, commands);
    }
    viewSection(menu, rows, trangThai, lenh, commands);
    menu.addSection(QStringLiteral("Cả sheet"));
    them(menu, QStringLiteral("In sheet này"), QStringLiteral("Ctrl+P"),
         QStringLiteral("Mở hộp In: xem trước trang, bấm In sheet đang mở"), false, lenh.inSheet);
    them(menu, QStringLiteral("Thông tin công trình"), {}, {}, false, lenh.thongTinCongTrinh);
    // A block of several cells gets a closing line that sums up its texts. It is a disabled action
    // without a command, there to be read; the object name lets other code find it.
    if (viTri.laKhoi) {
        menu.addSeparator();
        QAction* summary = menu.addAction(qt(tomTat(viTri.chuChon)));
        summary->setObjectName(QStringLiteral("tomTatVung"));
        summary->setEnabled(false);
    }
}

// The menu for a column letter. Its items take no column argument, so the functions in lenh must
// already know which column is meant.
void dungMenuCotCongTrinh(QMenu& menu, const QString& chuCot, const TrangThaiBang& trangThai,
                          const LenhCongTrinh& lenh)
{
    prepare(menu);
    menu.addSection(QStringLiteral("Cột ") + chuCot);
    them(menu, QStringLiteral("Chọn cả cột"), {}, {}, false, lenh.chonCaCot);
    them(menu, QStringLiteral("Độ rộng vừa chữ"), {},
         QStringLiteral("Nới các cột đang hẹp hơn chữ"), false, lenh.doRongVuaChu);
    them(menu, QStringLiteral("Ẩn cột"), {}, {}, false, lenh.anCot);
    them(menu, QStringLiteral("Hiện cột"), {}, QStringLiteral("Hiện lại mọi cột đã ẩn"),
         !trangThai.coCotAn, lenh.hienCot);
}

}  // namespace velor::ui

// The context menus of the sheet view and the row height dialog.

#include <cmath>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/formula/cell_address.h"
#include "sheets/overlays.h"
#include "ui/dialog_frame.h"
#include "ui/sheet_view/clipboard_text.h"
#include "ui/sheet_view/grid_table.h"
#include "ui/sheet_view/luoi_trang.h"
#include "ui/sheet_view/menu_place.h"
#include "ui/sheet_view/merge_toggle.h"
#include "ui/sheet_view/pinned_rows.h"
#include "ui/sheet_view/range_summary.h"
#include "ui/sheet_view/signature_layer.h"

namespace velor::ui {
namespace {

// The length is passed explicitly because a string_view need not end in a zero byte; reading up to
// a terminator could run past the view.
QString qt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Builds one menu line and returns its action so that callers can add an icon or a check mark. The
// connection has the menu as its context, so it ends with the menu. An empty `run` is allowed,
// which is how lines that are mere notes are made.
QAction* entry(QMenu& menu, const QString& label, const QString& shortcut, const QString& hint,
               bool disabled, std::function<void()> run)
{
    // QMenu shows what follows the tab in its shortcut column. This is display text and registers
    // no key, so the key itself must be handled elsewhere and the two kept in step.
    QAction* action = menu.addAction(shortcut.isEmpty() ? label : label + "\t" + shortcut);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    action->setEnabled(!disabled);
    QObject::connect(action, &QAction::triggered, &menu, [run = std::move(run)] {
        if (run) {
            run();
        }
    });
    return action;
}

// Appends the commands a sheet supplies through its handler, in the order given, by way of
// `entry`. The icon is set afterwards, and a null one leaves the action untouched.
void sheetEntries(QMenu& menu, const std::vector<MucMenu>& entries)
{
    for (const MucMenu& item : entries) {
        QAction* action = entry(menu, item.nhan, item.phim, item.goiY, item.tat, item.chay);
        if (!item.bieuTuong.isNull()) {
            action->setIcon(item.bieuTuong);
        }
    }
}

// An invalid index has row -1; clamping it to 0 keeps the cast from wrapping to a huge unsigned
// number. The result is then a real row 0, so callers must test validity first if the difference
// matters.
std::size_t toRow(const QModelIndex& index)
{
    return static_cast<std::size_t>(std::max(0, index.row()));
}

std::size_t toColumn(const QModelIndex& index)
{
    return static_cast<std::size_t>(std::max(0, index.column()));
}

}  // namespace

// Collects the range's texts for `tomTat`. A cell covered by a merge adds an empty text, which is
// not counted, so a merged block counts at most once, through its top-left cell.
QString LuoiTrang::tomTatVung(const Vung& range) const
{
    std::vector<std::string> texts;
    // Both ends of a range are inclusive: rows 2 to 4 give three passes.
    for (std::size_t r = range.tren; r <= range.duoi; ++r) {
        for (std::size_t c = range.trai; c <= range.phai; ++c) {
            const sheets::O& cell = model_->o(r, c);
            texts.push_back(model_->biChe(r, c) ? std::string() : cell.gt);
        }
    }
    return qt(tomTat(texts));
}

// The signature layer lies over the grid and is asked first. When it opens a menu of its own the
// cell below must not open a second one. `at` is in viewport coordinates, the system `indexAt`
// expects.
void LuoiTrang::showCellMenu(const QPoint& at)
{
    const QPoint globalAt = table_->viewport()->mapToGlobal(at);
    if (signatures_->moMenu(at, globalAt)) {
        return;
    }
    showCellMenuAt(table_->indexAt(at), globalAt);
}

// Builds the menu in one of three shapes: off the grid, on an empty cell outside the page or in
// the signature row, and on a cell of the page. The entries for the whole sheet follow in all
// three. The entries call methods that work on the current selection, so the selection is settled
// before they are built.
void LuoiTrang::showCellMenuAt(const QModelIndex& index, const QPoint& globalAt)
{
    // The menu is a local, so its actions and their connections live no longer than this call.
    QMenu menu(this);
    NguCanhMenu context;
    if (!index.isValid()) {
        // No cell was hit, so paste has no target. It stays visible but disabled, with a hint that
        // says to click a cell.
        entry(menu, QStringLiteral("Dán"), "Ctrl+V",
              QStringLiteral("Bấm vào một ô của lưới để dán"), true, {});
        menu.addSection(QStringLiteral("Lệnh của bảng"));
        if (handlers_.lenhMenu) {
            sheetEntries(menu, handlers_.lenhMenu(context));
        }
    } else {
        const std::size_t row = static_cast<std::size_t>(index.row());
        const std::size_t column = static_cast<std::size_t>(index.column());
        // A click inside the selected range keeps the range, so that the commands act on all of
        // it. A click elsewhere first selects the clicked cell; otherwise cut or delete would
        // change cells away from the pointer.
        const auto range = vung();
        if (!range || !range->chua(row, column)) {
            chonO(row, column);
        }
        // Must be read after the possible `chonO` above, or it would still hold the former range.
        const Vung selection = vungHoacO();
        const sheets::O& cell = model_->o(row, column);
        // The signature row belongs to the page rows but is treated like the blank area here, so
        // it gets the short menu while its cell is empty.
        const bool outside =
            model_->ngoaiTrang(row, column) || (page_->phu.dongKy && row == *page_->phu.dongKy);
        context.dong = row;
        context.cot = column;
        context.o = &cell;
        // The blank rows that fill the view have no page row behind them, so the pointer is null
        // there and the users of the context must test it.
        context.dongO = row < model_->soDongTrang() ? &page_->phu.hien.row(row) : nullptr;
        // A cell outside the page that does hold content falls through to the full menu, so that
        // its text can still be cut, copied or formatted.
        if (outside && !sheets::coNoiDung(cell)) {
            entry(menu, QStringLiteral("Dán"), "Ctrl+V", {}, !model_->gheDuoc(row, column),
                  [this] { dan(); });
            menu.addSection(QStringLiteral("Lệnh của bảng"));
            if (handlers_.lenhMenu) {
                sheetEntries(menu, handlers_.lenhMenu(context));
            }
        } else {
            menu.addSection(QStringLiteral("Lệnh của bảng"));
            if (handlers_.lenhMenu) {
                sheetEntries(menu, handlers_.lenhMenu(context));
            }
            goToEntries(menu, cell, context.dongO);
            // Both tests are needed: `selection` is also set when there is no range, and a range
            // may be a single cell. The wording and the merge entry below depend on this.
            const bool many = !selection.motO() && vung().has_value();
            menu.addSection(many ? QStringLiteral("Vùng ") + qt(vungSangChu(selection))
                                 : QStringLiteral("Ô ") + qt(diaChi(row, column)));
            bool writable = false;
            bool typedOver = false;
            bool formatted = false;
            // Read from the stored project, not from the shown page, because the two restore
            // entries must know whether the user's own text or format exists for a cell.
            const sheets::LopPhu overlays = sheets::lopPhuCua(duAn_, key_);
            // One matching cell in the range is enough to enable an entry. In a range of three
            // cells with two locked, `writable` is true and cut and paste are offered.
            for (std::size_t r = selection.tren; r <= selection.duoi; ++r) {
                for (std::size_t c = selection.trai; c <= selection.phai; ++c) {
                    writable = writable || model_->gheDuoc(r, c);
                    typedOver = typedOver || overlays.noiDung.contains(diaChi(r, c));
                    formatted = formatted || overlays.dinhDang.contains(diaChi(r, c));
                }
            }
            // A linked cell without an edit target refuses typing. This disabled line tells the
            // user so at the top of the cell's entries; for a range it is left out, since other
            // cells may be open.
            if (!many && cell.lienKet && cell.sua().empty()) {
                entry(menu, QStringLiteral("Ô khóa: số lấy từ bảng khác hoặc do phần mềm tính"), {},
                      {}, true, {});
            }
            // `writable` speaks for the whole range, but the reason is taken from the clicked
            // cell. The order matters: a chooser cell gets its own explanation before the merge
            // test, and a locked source is what remains.
            const QString why = writable ? QString()
                                : !cell.bam().empty()
                                    ? QStringLiteral("Ô này bấm để chọn, không gõ chữ")
                                : model_->biChe(row, column)
                                    ? QStringLiteral("Ô nằm trong ô gộp")
                                    : QStringLiteral("Số lấy từ bảng khác hoặc do phần mềm tính, "
                                                     "sửa ở bảng gốc");
            entry(menu, QStringLiteral("Cắt"), "Ctrl+X", why, !writable, [this] { cat(); });
            entry(menu, QStringLiteral("Chép"), "Ctrl+C", {}, false, [this] { chep(); });
            entry(menu, QStringLiteral("Dán"), "Ctrl+V", why, !writable, [this] { dan(); });
            entry(menu, QStringLiteral("Dán chỉ giá trị"), {},
                  writable ? QStringLiteral("Giữ định dạng của ô, chỉ lấy chữ") : why, !writable,
                  [this] { dan(true); });
            entry(menu, QStringLiteral("Xóa chữ"), "Delete", why, !writable, [this] { xoaChu(); });
            entry(menu, QStringLiteral("Về chữ gốc của bảng"), {},
                  typedOver ? QStringLiteral("Bỏ chữ đã gõ đè, lấy lại chữ của bảng")
                            : QStringLiteral("Ô chưa có chữ gõ đè"),
                  !typedOver, [this] { veChuGoc(); });
            menu.addSeparator();
            // The check marks show the style of the clicked cell, even for a range. The state is
            // captured when the menu is built, and the entry applies its opposite: a bold cell
            // gets an empty value, a plain one gets "1", on the selection as a whole.
            const sheets::DinhDang style = page_->phu.kieu(row, column);
            const bool bold = style.value(sheets::KhoaKieu::Dam) == "1";
            const bool italic = style.value(sheets::KhoaKieu::Nghieng) == "1";
            QAction* boldEntry = entry(menu, QStringLiteral("In đậm"), {}, {}, false, [this, bold] {
                apKieu(sheets::KhoaKieu::Dam, bold ? "" : "1");
            });
            boldEntry->setCheckable(true);
            boldEntry->setChecked(bold);
            QAction* italicEntry =
                entry(menu, QStringLiteral("In nghiêng"), {}, {}, false,
                      [this, italic] { apKieu(sheets::KhoaKieu::Nghieng, italic ? "" : "1"); });
            italicEntry->setCheckable(true);
            italicEntry->setChecked(italic);
            // The entry is enabled for a range or for a cell inside a merge. The label offers
            // splitting for a single merged cell; with a range it reads as merging even when the
            // clicked cell is already merged.
            const bool merged = gopChua(cacGop(page_->phu, overlays), row, column) != nullptr;
            entry(menu, merged && !many ? QStringLiteral("Bỏ gộp ô") : QStringLiteral("Gộp ô"), {},
                  many || merged ? QString() : QStringLiteral("Chọn từ hai ô trở lên để gộp"),
                  !many && !merged, [this] { gopHoacBoGop(); });
            entry(menu, QStringLiteral("Xóa định dạng"), {},
                  formatted ? QStringLiteral("Về định dạng gốc của bảng")
                            : QStringLiteral("Ô đang ở định dạng gốc"),
                  !formatted, [this] { xoaDinhDang(); });
            menu.addSection(QStringLiteral("Dòng"));
            // Taken after the selection was settled, so these are the rows of the clicked cell or
            // of the kept range.
            const std::vector<std::size_t> rows = selectedRows();
            rowEditEntries(menu, row, rows);
            rowHeightEntries(menu, rows);
            // The summary is a disabled line: it is there to be read, not chosen. A single cell
            // has nothing to add up, so its texts are not gathered.
            if (many) {
                menu.addSeparator();
                entry(menu, tomTatVung(selection), {}, {}, true, {});
            }
        }
    }
    menu.addSection(QStringLiteral("Cả sheet"));
    if (handlers_.moIn) {
        entry(menu, QStringLiteral("In sheet này"), "Ctrl+P",
              QStringLiteral("Mở hộp In: xem trước trang, bấm In sheet đang mở"), false,
              handlers_.moIn);
    }
    entry(menu, QStringLiteral("Chép cả bảng sang Excel"), {},
          QStringLiteral("Chép mọi dòng của sheet; sang Excel bấm Ctrl+V"), false, [this] {
              if (QClipboard* clipboard = QApplication::clipboard()) {
                  clipboard->setText(qt(chepCaBang()));
              }
          });
    entry(menu, QStringLiteral("Chèn chữ ký"), {},
          QStringLiteral("Chọn mẫu, khối ký đặt dưới cuối bảng, kéo để dời"), false,
          [this, globalAt] { moMenuChuKy(globalAt); });
    // The validity test must come first: without an index `context.o` is still null, and the short
    // circuit keeps it from being dereferenced. Unlike `outside` above, this leaves out the
    // signature row, which lies within the page.
    const bool emptyArea = !index.isValid() || (model_->ngoaiTrang(toRow(index), toColumn(index)) &&
                                                !sheets::coNoiDung(*context.o));
    if (emptyArea && handlers_.moThongTin) {
        entry(menu, QStringLiteral("Thông tin công trình"), {},
              QStringLiteral("Tên công trình, chủ đầu tư, đơn vị tư vấn, người ký"), false,
              handlers_.moThongTin);
    }
    moMenuTrongCuaSo(menu, *this, globalAt);
}

// Adds the jumps to where the cell's figures come from. The cell's own source comes before its
// row's source, and equal ones are merged, so the user does not see the same jump twice. Nothing
// is added when neither has a source.
void LuoiTrang::goToEntries(QMenu& menu, const sheets::O& cell, const sheets::Dong* row) const
{
    std::vector<sheets::Nguon> sources;
    for (const std::optional<sheets::Nguon>& source :
         {cell.phu ? cell.phu->nguon : std::nullopt, row != nullptr ? row->nguon : std::nullopt}) {
        if (source && std::find(sources.begin(), sources.end(), *source) == sources.end()) {
            sources.push_back(*source);
        }
    }
    for (const sheets::Nguon& source : sources) {
        // A source that names a work row leads to that row and gives two entries. One without a
        // row leads to a table as a whole and gives one.
        if (!source.dongId.empty()) {
            if (handlers_.denCongTac) {
                // The handler and the source are copied into the entries, since `sources` is a
                // local that is gone once this function returns.
                const auto go = handlers_.denCongTac;
                entry(menu, QStringLiteral("Đi tới công tác ở bảng Công trình"), {}, {}, false,
                      [go, source] { go(source.dongId, source.hmId, false); });
                // Same jump as above; the last argument, true here, is what asks for the norm pane
                // as well.
                entry(menu, QStringLiteral("Xem định mức của công tác"), {},
                      QStringLiteral("Mở bảng Công trình tại công tác này, kèm khung định mức"),
                      false, [go, source] { go(source.dongId, source.hmId, true); });
            }
        } else if (handlers_.moBang) {
            // Without a naming handler the table's key itself is shown, so the entry still tells
            // where it leads.
            const QString name =
                handlers_.tenBang ? handlers_.tenBang(source.bang) : qt(source.bang);
            const auto open = handlers_.moBang;
            entry(menu, QStringLiteral("Đi tới bảng gốc: ") + name, {}, {}, false,
                  [open, source] { open(source.bang, source.hmId); });
        }
    }
}

// Insertion looks at the clicked row alone, while deletion looks at the selected rows. Sheets that
// do not allow row changes get neither entry.
void LuoiTrang::rowEditEntries(QMenu& menu, std::size_t row, const std::vector<std::size_t>& rows)
{
    if (!page_->phu.hien.chenDong) {
        return;
    }
    // The label counts the rows that can go, not the rows selected: with four selected and one not
    // editable it offers to delete 3. With none left the entry is disabled.
    std::vector<std::size_t> editable = rows;
    std::erase_if(editable, [this](std::size_t r) { return !canEditRows(r); });
    entry(menu, QStringLiteral("Chèn dòng phía trên"), {}, {}, !canEditRows(row),
          [this] { chenDongTren(); });
    entry(menu,
          editable.size() > 1 ? QStringLiteral("Xóa %1 dòng").arg(editable.size())
                              : QStringLiteral("Xóa dòng"),
          {}, {}, editable.empty(), [this] { xoaDongChon(); });
}

void LuoiTrang::rowHeightEntries(QMenu& menu, const std::vector<std::size_t>& rows)
{
    entry(menu, QStringLiteral("Chiều cao dòng"), {},
          QStringLiteral("Gõ chiều cao (px); kéo mép dưới số dòng cũng được"), false,
          [this] { moHopCaoDong(); });
    // One row with a fixed height is enough to offer the return to automatic height.
    const bool fixed = std::any_of(rows.begin(), rows.end(), [this](std::size_t r) {
        return page_->phu.caoCoDinh.contains(static_cast<int>(r));
    });
    // A missing height stands for automatic. The rows are copied into the entry, so it applies to
    // those the menu was opened for.
    entry(menu, QStringLiteral("Chiều cao dòng tự động"), {},
          fixed ? QStringLiteral("Về chiều cao vừa chữ")
                : QStringLiteral("Dòng đang ở chiều cao tự động"),
          !fixed, [this, rows] { datCaoDong(rows, std::nullopt); });
}

// `logicalIndexAt` gives -1 where the header has no section, as below the last row; no menu opens
// there.
void LuoiTrang::showRowMenu(const QPoint& at)
{
    const int logical = table_->verticalHeader()->logicalIndexAt(at);
    if (logical >= 0) {
        showRowMenuAt(static_cast<std::size_t>(logical), table_->verticalHeader()->mapToGlobal(at));
    }
}

void LuoiTrang::showRowMenuAt(std::size_t row, const QPoint& globalAt)
{
    const auto range = vung();
    std::vector<std::size_t> rows = selectedRows();
    // As in the cell menu, a click outside the range moves the selection. `rows` was read before
    // that, so it is replaced by hand.
    if (!range || row < range->tren || row > range->duoi) {
        chonO(row, 0);
        rows = {row};
    }
    QMenu menu(this);
    // Rows count from zero inside and from one on screen: rows 4 to 6 are titled "Dòng 5 đến 7".
    menu.addSection(
        rows.size() > 1
            ? QStringLiteral("Dòng %1 đến %2").arg(rows.front() + 1).arg(rows.back() + 1)
            : QStringLiteral("Dòng %1").arg(row + 1));
    // The pinned rows are the first ones of the sheet: with two pinned, rows 0 and 1 cannot be
    // selected whole and the entry explains why.
    const bool pinned = static_cast<int>(row) < dongGhim()->soDong();
    entry(menu, QStringLiteral("Chọn cả dòng"), {},
          pinned ? QStringLiteral("Dòng đầu bảng ghim cố định, không chọn cả dòng") : QString(),
          pinned, [this, row] { table_->selectRow(static_cast<int>(row)); });
    rowHeightEntries(menu, rows);
    rowEditEntries(menu, row, rows);
    moMenuTrongCuaSo(menu, *this, globalAt);
}

// Unlike the row menu this leaves the selection alone; the column is selected when the entry is
// chosen.
void LuoiTrang::showColumnMenu(const QPoint& at)
{
    const int logical = table_->horizontalHeader()->logicalIndexAt(at);
    if (logical < 0) {
        return;
    }
    QMenu menu(this);
    menu.addSection(QStringLiteral("Cột ") + qt(columnLetters(logical)));
    entry(menu, QStringLiteral("Chọn cả cột"), {}, {}, false, [this, logical] {
        // From the first scrolling row: the pinned header rows are never part of a range.
        const std::size_t first = static_cast<std::size_t>(dongGhim()->soDong());
        // Keeps the last row from falling below the first. With 3 pinned and 20 page rows the
        // range is 3 to 19; with 3 and 3 it is row 3 alone, where a plain subtraction would give
        // 2.
        const std::size_t last = std::max(model_->soDongTrang(), first + 1) - 1;
        chonVung(Vung{first, last, static_cast<std::size_t>(logical),
                      static_cast<std::size_t>(logical)});
    });
    // Back to the width the layout gives the column's texts: the user's fixed width goes. Storing
    // the width already shown, as a plain resize would, would change nothing.
    const bool fixed = page_->phu.rongCoDinh.contains(logical) &&
                       static_cast<std::size_t>(logical) < model_->soCotTrang();
    // Disabled when the column has no fixed width to drop, and for the blank columns beyond the
    // page. The missing width is what removes the fixed one.
    entry(menu, QStringLiteral("Độ rộng vừa chữ"), {},
          QStringLiteral("Về bề ngang vừa đủ chữ của cột"), !fixed,
          [this, logical] { datRongCot(static_cast<std::size_t>(logical), std::nullopt); });
    moMenuTrongCuaSo(menu, *this, table_->horizontalHeader()->mapToGlobal(at));
}

// Asks for one height for the selected rows. The rows are taken when the dialog opens and kept by
// its accept handler, so a later change of selection does not redirect the result.
void LuoiTrang::moHopCaoDong()
{
    const std::vector<std::size_t> rows = selectedRows();
    if (rows.empty()) {
        return;
    }
    auto* dialog = new DialogFrame(
        window(), QStringLiteral("Chiều cao dòng"),
        rows.size() > 1 ? QStringLiteral("Áp cho %1 dòng, tính bằng px.").arg(rows.size())
                        : QStringLiteral("Dòng %1, tính bằng px.").arg(rows.front() + 1),
        DialogSize::Nho);
    dialog->setObjectName(QStringLiteral("hopCaoDong"));
    auto* input = new QLineEdit(dialog->box());
    input->setAccessibleName(QStringLiteral("Chiều cao dòng"));
    // Starts from the height the first row has on screen, even when the selected rows differ.
    input->setText(
        QString::number(table_->verticalHeader()->sectionSize(static_cast<int>(rows.front()))));
    auto* error = new QLabel(QStringLiteral("Gõ số px từ 8 đến 600"), dialog->box());
    error->setObjectName(QStringLiteral("loiHop"));
    error->setStyleSheet(QStringLiteral("color: #c0392b"));
    dialog->body()->addWidget(input);
    dialog->body()->addWidget(error);
    QPushButton* cancel = dialog->addButton(QStringLiteral("Hủy"));
    QPushButton* confirm = dialog->addButton(QStringLiteral("Đồng ý"), true);
    // Accepts a comma or a dot as the decimal sign and then rounds: "24,6" gives 25. The limits
    // are tested before rounding, so 7.6 is refused although it would round to 8.
    const auto value = [input]() -> std::optional<int> {
        bool ok = false;
        const double number = input->text().trimmed().replace(',', '.').toDouble(&ok);
        if (!ok || number < 8 || number > 600) {
            return std::nullopt;
        }
        return static_cast<int>(std::lround(number));
    };
    const auto check = [value, error, confirm] {
        const bool valid = value().has_value();
        error->setVisible(!valid);
        confirm->setEnabled(valid);
    };
    // Reads the value again because Enter in the field reaches this even while the confirm button
    // is disabled; with a refused value the dialog stays open.
    const auto accept = [this, dialog, value, rows] {
        if (const std::optional<int> height = value()) {
            dialog->closeFrame();
            datCaoDong(rows, height, true);
        }
    };
    // The dialog is the context of these connections, so they end with it and cannot reach its
    // widgets afterwards.
    connect(input, &QLineEdit::textChanged, dialog, check);
    connect(input, &QLineEdit::returnPressed, dialog, accept);
    connect(confirm, &QPushButton::clicked, dialog, accept);
    connect(cancel, &QPushButton::clicked, dialog, &DialogFrame::closeFrame);
    // Setting the initial text came before the connection, so the error line and the button need
    // this first check by hand.
    check();
    dialog->open();
    // The old height is selected so that typing replaces it at once.
    input->selectAll();
    input->setFocus(Qt::OtherFocusReason);
}

}  // namespace velor::ui

/*
 * Carries out the grid's commands as changes to the store's document. An editing command turns the
 * Qt ids into strings, wraps a core function that maps one document to the next, and hands it to
 * apply, which passes it to the store and tells whether the document differs. Results made inside
 * that function, such as a new row's id, come out through captured locals and then steer focusRow
 * and selectionCleared. The selected work item is read from the store by each command, while the
 * library and the lookup are kept here. A deletion that has to ask first finishes in a callback.
 */
#include "ui/worksheet/worksheet_commands.h"

#include <QPointer>
#include <QWidget>

#include "core/document/rows.h"
#include "core/number/blanks.h"
#include "core/worksheet/make_prices.h"
#include "core/worksheet/remove_measurements.h"
#include "core/worksheet/row_commands.h"
#include "core/worksheet/split_section.h"
#include "core/worksheet/task_clipboard.h"
#include "ui/confirm_dialog.h"
#include "ui/document_store.h"
#include "ui/worksheet/dimension_formula_dialog.h"
#include "ui/worksheet/explanation_dialog.h"
#include "ui/worksheet/row_note_dialog.h"

namespace velor::ui {
namespace {

constexpr std::size_t npos = static_cast<std::size_t>(-1);
// The id the grid gives its new row. Inserting and pasting turn it into an empty id for the core
// functions, and as a focus target it stands for the place after the last row.
constexpr std::string_view kNewRow = "__moi__";

std::string utf8(const QString& text)
{
    return text.toStdString();
}

QString qt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

WorksheetCommands::WorksheetCommands(DocumentStore& store, QWidget* window, QObject* parent)
    : QObject(parent), store_(store), window_(window)
{
}

QString WorksheetCommands::hangMucId() const
{
    return qt(itemId());
}

std::string WorksheetCommands::itemId() const
{
    return store_.trangThai().hangMucId();
}

// Replaces the lookup too, so a lookup given through datTraMa has to be set again after this call.
// The library is kept as a plain pointer and not owned: it must outlive its use here or be
// replaced first.
void WorksheetCommands::datThuVien(const ThuVien* thuVien)
{
    thuVien_ = thuVien;
    traMa_ = thuVien != nullptr ? TraMa(*thuVien) : TraMa();
}

const json::Value& WorksheetCommands::duAn() const
{
    return store_.hienTai();
}

json::Array WorksheetCommands::rows() const
{
    return dongHangMuc(duAn(), itemId());
}

bool WorksheetCommands::apply(const std::function<json::Value(const json::Value&)>& update,
                              std::optional<std::string> mergeKey)
{
    // Held by value because duAn() returns a reference into the store: after doi a reference could
    // show the new document, and the comparison would then find no change.
    const json::Value before = duAn();
    // Callers read the locals their update fills as soon as apply returns, so the update has to
    // run within this call.
    store_.doi(update, std::move(mergeKey));
    return !duAn().sameAs(before);
}

void WorksheetCommands::chenDong(const QString& dongId, const QString& cot)
{
    const std::string item = itemId();
    const std::string at = utf8(dongId);
    std::string made;
    const bool changed = apply([&](const json::Value& doc) {
        DongMoiChen inserted = velor::chenDong(doc, item, at == kNewRow ? std::string() : at);
        made = inserted.id;
        return inserted.duAn;
    });
    // Without a change no row was made, so the focus stays where it is.
    if (changed) {
        emit focusRow(qt(made), cot);
    }
}

void WorksheetCommands::xoaDong(const std::vector<std::string>& dongIds, const QString& cot)
{
    // The plan only decides whether there is anything to delete and whether to ask. The deletion
    // itself works from the ids again.
    const KeHoachXoa plan = keHoachXoa(rows(), dongIds);
    if (plan.viTri.empty()) {
        return;
    }
    const std::string item = itemId();
    // Captures by value because it may run from the dialog's answer, after this method has
    // returned and its locals are gone. The work item is fixed here too, so a later change of
    // selection does not redirect the deletion.
    auto remove = [this, item, dongIds, cot] {
        std::string next;
        apply([&](const json::Value& doc) {
            KetQuaXoa deleted = velor::xoaDong(doc, item, dongIds);
            next = deleted.dongTiepTheo;
            return deleted.duAn;
        });
        emit selectionCleared();
        // An empty dongTiepTheo means that no row is left to go to, so the new row takes the
        // focus.
        emit focusRow(qt(next.empty() ? kNewRow : next), cot);
    };
    if (!plan.canHoi) {
        remove();
        return;
    }
    // The commands may be gone before the answer comes (the window closing); it is dropped then.
    const QPointer<WorksheetCommands> alive(this);
    // When the deletion is declined, the focus returns to the first of the given rows.
    const QString back = qt(dongIds.front());
    askToConfirm(
        window_, qt(cauHoiXoa(plan.soChon)), QStringLiteral("Xóa"),
        [alive, remove] {
            if (alive) {
                remove();
            }
        },
        [alive, back, cot] {
            if (alive) {
                emit alive->focusRow(back, cot);
            }
        });
}

void WorksheetCommands::anDong(const QString& dongId)
{
    const std::string item = itemId();
    const std::string id = utf8(dongId);
    apply([&](const json::Value& doc) { return anKhoi(doc, item, id); });
}

void WorksheetCommands::hienDong()
{
    const std::string item = itemId();
    apply([&](const json::Value& doc) { return hienMoiDong(doc, item); });
}

int WorksheetCommands::soDongAn() const
{
    // The velor:: prefix is needed: inside the class the bare name finds this member, which hides
    // the free function of the same name.
    return static_cast<int>(velor::soDongAn(rows()));
}

bool WorksheetCommands::coDienGiai() const
{
    return velor::coDienGiai(rows());
}

void WorksheetCommands::datCap(const std::vector<std::string>& dongIds, const QString& dongId,
                               int cap, const QString& cot)
{
    const std::string item = itemId();
    const json::Array current = rows();
    // Only rows of the work item change level; the new row in a selection counts as none.
    std::vector<std::string> selected;
    for (const std::string& id : dongIds) {
        if (viTriCuaDong(current, id) != npos) {
            selected.push_back(id);
        }
    }
    // The focused row counts only when no selected id belongs to the work item. With a selection
    // of the new row alone and the focus on a task, the task changes level.
    if (selected.empty() && viTriCuaDong(current, utf8(dongId)) != npos) {
        selected.push_back(utf8(dongId));
    }
    if (selected.empty()) {
        // The new row: levels 1 and 2 open an empty heading or sub-heading to type into.
        if (cap != 1 && cap != 2) {
            return;
        }
        std::string made;
        // Both ids missed, so a row is appended instead of changed. Its id is only known once the
        // update has run, hence the captured local.
        apply([&](const json::Value& doc) {
            return doiDongHangMuc(doc, item, [&](const json::Array& list) {
                AppendedRow appended = appendLevelRow(list, cap);
                made = appended.id;
                return appended.rows;
            });
        });
        emit focusRow(qt(made), cot.isEmpty() ? QStringLiteral("ten") : cot);
        return;
    }
    // The whole selection goes into one update, so the store sees a single change however many
    // rows are selected.
    apply([&](const json::Value& doc) {
        return doiDongHangMuc(
            doc, item, [&](const json::Array& list) { return setLevel(list, selected, cap); });
    });
}

void WorksheetCommands::danhSo(const QString& dongId, const QString& kieu)
{
    const std::string item = itemId();
    const std::string id = utf8(dongId);
    const std::string style = utf8(kieu);
    apply([&](const json::Value& doc) {
        return doiDongHangMuc(
            doc, item, [&](const json::Array& list) { return setNumbering(list, id, style); });
    });
}

void WorksheetCommands::chepCongTac(const QString& dongId)
{
    BanChepCongTac copied = chepKhoi(duAn(), itemId(), utf8(dongId));
    // An empty copy leaves the clipboard as it was, so a row that yields nothing does not wipe an
    // earlier copy.
    if (!copied.empty()) {
        store_.banChep() = std::move(copied);
    }
}

void WorksheetCommands::catCongTac(const QString& dongId)
{
    const std::string item = itemId();
    const std::string id = utf8(dongId);
    const json::Array before = rows();
    // The position is taken before the removal, because afterwards the id can no longer be looked
    // up.
    const std::size_t at = viTriCuaDong(before, id);
    if (at == npos || rowKind(before[at]) == kSubtotal) {
        return;
    }
    // The copy has to come first, since it reads the block from the document that the next step
    // removes it from.
    chepCongTac(dongId);
    apply([&](const json::Value& doc) { return xoaKhoiDong(doc, item, id); });
    const json::Array after = rows();
    emit selectionCleared();
    // The row that followed the block has moved up to its old position. Of 10 rows, cutting 4 to 6
    // leaves 7, and index 4 is the former row 7. Cutting 7 to 9 also leaves 7, index 7 is past the
    // end, and the new row takes the focus.
    emit focusRow(at < after.size() ? qt(after[at].get("id").stringOr()) : qt(kNewRow), {});
}

void WorksheetCommands::danCongTac(const QString& dongId, const QString& cot)
{
    if (!coCongTacChep()) {
        return;
    }
    const std::string item = itemId();
    const std::string id = utf8(dongId);
    std::string first;
    const bool changed = apply([&](const json::Value& doc) {
        KetQuaDan pasted =
            danKhoi(doc, item, id == kNewRow ? std::string() : id, store_.trangThai().banChep());
        first = pasted.dongDau;
        return pasted.duAn;
    });
    if (changed) {
        emit focusRow(qt(first), cot);
    }
}

bool WorksheetCommands::coCongTacChep() const
{
    return !store_.trangThai().banChep().empty();
}

void WorksheetCommands::tachDauMuc(const QString& dongId)
{
    const std::string item = itemId();
    const std::string id = utf8(dongId);
    std::string made;
    const bool changed = apply([&](const json::Value& doc) {
        KetQuaTach split = splitSection(doc, item, id);
        made = split.hangMucId;
        return split.duAn;
    });
    if (changed) {
        // The new work item can be selected only once the document holds it, so this follows
        // apply. From here on itemId() gives the new one, and later commands act there.
        store_.chonHangMuc(made);
        emit selectionCleared();
    }
}

void WorksheetCommands::xoaHetDienGiai()
{
    const std::string item = itemId();
    apply([&](const json::Value& doc) { return velor::xoaHetDienGiai(doc, item, traMa_); });
}

MucTaoCongTac WorksheetCommands::mucTaoCongTac(const QString& dongId) const
{
    MucTaoCongTac state;
    const json::Array current = rows();
    const std::size_t at = viTriCuaDong(current, utf8(dongId));
    // The default state has hien false, so a missing row or one without a provisional code gets no
    // menu item. Past this test the item is shown, and duoc and goiY tell whether it can be used
    // and why.
    if (at == npos || !laMaTamTinh(current[at])) {
        return state;
    }
    const TrangThaiTaoCongTac made = trangThaiTaoCongTac(duAn(), itemId(), utf8(dongId), traMa_);
    state.hien = true;
    state.duoc = made.duoc;
    state.goiY = qt(made.goiY);
    return state;
}

void WorksheetCommands::taoCongTac(const QString& dongId)
{
    const std::string item = itemId();
    const std::string id = utf8(dongId);
    apply([&](const json::Value& doc) { return velor::taoCongTac(doc, item, id, traMa_).duAn; });
}

void WorksheetCommands::gopO(const VungGop& khoi, const std::vector<std::string>& cotHienThi)
{
    const std::string item = itemId();
    // Merging and unmerging hand the store the same key for a work item; the other commands here
    // pass none.
    apply([&](const json::Value& doc) { return velor::gopO(doc, item, khoi, cotHienThi); },
          khoaGopO(item));
}

void WorksheetCommands::boGopO(const VungGop& gop)
{
    const std::string item = itemId();
    apply([&](const json::Value& doc) { return velor::boGopO(doc, item, gop); }, khoaGopO(item));
}

// Writes one text field of a row. Blanks around the text are cut, and a text of blanks alone
// removes the field, so no empty value is stored.
void WorksheetCommands::setRowField(const QString& dongId, std::string_view field,
                                    const QString& text)
{
    const std::string item = itemId();
    const std::string id = utf8(dongId);
    const std::string value(trimBlanks(utf8(text)));
    apply([&](const json::Value& doc) {
        return doiDongHangMuc(doc, item, [&](const json::Array& list) {
            // Looked up again inside the update, because a dialog may have been open since the
            // caller found the row. If the row is gone, the list goes back unchanged.
            const std::size_t at = viTriCuaDong(list, id);
            const json::Object* row = at == npos ? nullptr : list[at].asObject();
            if (row == nullptr) {
                return list;
            }
            return list.set(at, value.empty() ? row->erase(field) : row->set(field, value));
        });
    });
}

void WorksheetCommands::suaGhiChu(const QString& dongId)
{
    const json::Array current = rows();
    const std::size_t at = viTriCuaDong(current, utf8(dongId));
    if (at == npos) {
        return;
    }
    // No value leaves the row alone, while an empty text is a value and removes the note.
    if (const std::optional<QString> note = hoiGhiChu(window_, current[at])) {
        setRowField(dongId, "ghiChu", *note);
    }
}

void WorksheetCommands::suaCongThucKT(const QString& dongId)
{
    const json::Array current = rows();
    const std::size_t at = viTriCuaDong(current, utf8(dongId));
    // A missing row gives an empty kind, so the one test below turns away both unknown ids and
    // rows of other kinds.
    const std::string_view kind = at == npos ? std::string_view() : rowKind(current[at]);
    if (kind != kTask && kind != kMeasurement) {
        return;
    }
    // The dialog gets the whole list and the position, not just the row, so it can look at the
    // neighbouring rows.
    if (const std::optional<QString> formula = hoiCongThucKT(window_, current, at)) {
        setRowField(dongId, "congThucKT", *formula);
    }
}

void WorksheetCommands::xemThuyetMinh(const QString& dongId)
{
    const json::Array current = rows();
    const std::size_t at = viTriCuaDong(current, utf8(dongId));
    if (at == npos || rowKind(current[at]) != kTask) {
        return;
    }
    const std::string_view code = trimBlanks(current[at].get("ma").stringOr());
    if (!code.empty()) {
        // The library is passed on as it stands, which means null while it is still loading.
        ui::xemThuyetMinh(window_, qt(code), thuVien_);
    }
}

}  // namespace velor::ui

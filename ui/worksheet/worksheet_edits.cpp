/*
 * Turns what the user confirms in the grid, such as typed text, pastes, deletions, row heights and
 * looked-up codes, into changes of the whole document. Grid positions are first translated through
 * the model into row, column and work item ids. DocumentStore::doi then receives a function that
 * takes a document value and returns the changed one. Where a row id is reported back, that
 * function fills a local variable as it runs, so these methods count on doi running it before it
 * returns.
 */
#include "ui/worksheet/worksheet_edits.h"

#include "core/document/work_item.h"
#include "core/worksheet/ghi.h"
#include "core/worksheet/row_commands.h"
#include "sheets/overlay_write.h"
#include "ui/document_store.h"
#include "ui/sheet_view/clipboard_text.h"
#include "ui/worksheet/worksheet_model.h"

namespace velor::ui {
namespace {

std::string textOf(const QString& text)
{
    return text.toStdString();
}

QString fromText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

WorksheetEdits::WorksheetEdits(DocumentStore& store, const WorksheetModel& model)
    : store_(store), model_(model)
{
}

// Runs the write twice: once on the current document only to learn its merge key, then inside doi
// on the document being changed. The returned id comes from the second run. The cell must exist: a
// column of -1 would become a huge index in the cast.
std::string WorksheetEdits::ghiO(OLuoiChon o, const QString& text)
{
    const std::string& rowId = model_.dong(o.dong).id;
    const std::string& column = model_.cot()[static_cast<std::size_t>(o.cot)];
    const std::string itemId = store_.trangThai().hangMucId();
    const std::string typed = textOf(text);
    const BanDoDiaChi& addresses = model_.diaChi();
    // The merge key names the cell, whatever document the edit lands on.
    const std::optional<std::string> key =
        ghi(store_.hienTai(), itemId, rowId, column, typed, addresses).khoaGop;
    std::string written;
    store_.doi(
        [&](const json::Value& duAn) {
            KetQuaGhi result = ghi(duAn, itemId, rowId, column, typed, addresses);
            written = std::move(result.dongId);
            return result.duAn;
        },
        key);
    return written;
}

void WorksheetEdits::dan(OLuoiChon o, const QString& text)
{
    const std::vector<std::vector<std::string>> block = tachBangChu(textOf(text));
    // Text that yields no cells leaves before doi, so nothing is changed.
    if (block.empty()) {
        return;
    }
    const DauVaoLuoi& inputs = model_.dauVao();
    const std::string itemId = store_.trangThai().hangMucId();
    const std::string& rowId = model_.dong(o.dong).id;
    const std::string& column = model_.cot()[static_cast<std::size_t>(o.cot)];
    store_.doi([&](const json::Value& duAn) {
        // The qualified name is needed because the member dan hides the free function. Unlike
        // ghiO, no merge key is passed to doi.
        return velor::dan(duAn, itemId, rowId, column, block, inputs.cot, inputs.anDienGiai,
                          model_.diaChi());
    });
}

void WorksheetEdits::xoa(const KhoiChon& khoi)
{
    // Only work item rows are collected: a block over rows 5 to 8 where row 7 is a title gives
    // three ids.
    std::vector<std::string> rows;
    for (int r = khoi.dongDau; r <= khoi.dongCuoi; ++r) {
        if (model_.dong(r).loai == LoaiDongLuoi::HangMuc) {
            rows.push_back(model_.dong(r).id);
        }
    }
    if (khoi.dongDau == khoi.dongCuoi && khoi.cotDau == khoi.cotCuoi) {
        // One cell: the set-cell operation with an empty value. Title rows are cleared by
        // typing, never by Delete.
        if (suaDuoc({khoi.dongDau, khoi.cotDau}) &&
            model_.dong(khoi.dongDau).loai == LoaiDongLuoi::HangMuc) {
            ghiO({khoi.dongDau, khoi.cotDau}, {});
        }
        return;
    }
    std::vector<std::string> columns;
    for (int c = khoi.cotDau; c <= khoi.cotCuoi; ++c) {
        columns.push_back(model_.cot()[static_cast<std::size_t>(c)]);
    }
    // An empty block ends here too: with rows 0 to -1 the loop never runs, and 0 differs from -1,
    // so the one-cell branch is skipped as well.
    if (rows.empty() || columns.empty()) {
        return;
    }
    const std::string itemId = store_.trangThai().hangMucId();
    store_.doi([&](const json::Value& duAn) {
        return xoaKhoi(duAn, itemId, rows, columns, model_.diaChi());
    });
}

// A work item row keeps its height in its own object, other rows in an overlay entry under the
// work item's key. The new-entry row (Moi) stores none.
void WorksheetEdits::caoDong(int dong, std::optional<int> cao)
{
    const DongLuoi& row = model_.dong(dong);
    const std::string itemId = store_.trangThai().hangMucId();
    if (row.loai == LoaiDongLuoi::HangMuc) {
        // The row is found again by its id in the document the change lands on.
        store_.doi([&](const json::Value& duAn) {
            const std::optional<std::size_t> item = viTriHangMuc(duAn, itemId);
            const json::Array* rows =
                item ? duAn.get("hangMuc")[*item].get("dong").asArray() : nullptr;
            // The 0 is only a filler: without rows, the null test below stops before it is used.
            const std::size_t at = rows != nullptr ? viTriCuaDong(*rows, row.id) : 0;
            const json::Object* fields =
                rows != nullptr && at < rows->size() ? (*rows)[at].asObject() : nullptr;
            // The work item or row may be absent from this document; it is then returned
            // unchanged.
            if (fields == nullptr) {
                return duAn;
            }
            // Heights below 8 are raised, so 3 is stored as 8. With no height the field is erased,
            // which brings back the automatic height.
            const json::Object changed =
                cao ? fields->set("caoDong", std::max(8, *cao)) : fields->erase("caoDong");
            return json::setIn(duAn, {"hangMuc", *item, "dong", at}, changed);
        });
    } else if (row.loai != LoaiDongLuoi::Moi) {
        std::optional<json::Value> value;
        if (cao) {
            value = json::Value(std::max(8, *cao));
        }
        store_.doi([&](const json::Value& duAn) {
            return sheets::ghiMucTrang(duAn, "caoDongTrang", "cong-trinh:" + itemId, row.id, value);
        });
    }
}

std::string WorksheetEdits::chenMa(int dong, const QStringList& codes, const TraMa& traMa)
{
    std::vector<std::string> list;
    for (const QString& code : codes) {
        list.push_back(textOf(code));
    }
    const std::string itemId = store_.trangThai().hangMucId();
    const std::string& rowId = model_.dong(dong).id;
    std::string written;
    store_.doi([&](const json::Value& duAn) {
        // Must be qualified, since the member of the same name would be found first.
        KetQuaGhi result = velor::chenMa(duAn, itemId, rowId, list, traMa);
        written = std::move(result.dongId);
        return result.duAn;
    });
    return written;
}

bool WorksheetEdits::suaDuoc(OLuoiChon o) const
{
    // Checked before the lookups below, which use the position as an index.
    if (o.dong < 0 || o.dong >= model_.soDong() || o.cot < 0 || o.cot >= model_.columnCount()) {
        return false;
    }
    const OLuoi& cell = model_.o(o.dong)[static_cast<std::size_t>(o.cot)];
    if (cell.biGop) {
        return false;
    }
    return velor::suaDuoc(model_.hangMuc(), model_.dong(o.dong),
                          model_.cot()[static_cast<std::size_t>(o.cot)]);
}

// Has no range check, unlike suaDuoc, so the position must be a cell of the model.
QString WorksheetEdits::chuDangGo(OLuoiChon o) const
{
    return fromText(velor::chuDangGo(store_.hienTai(), model_.hangMuc(), model_.dong(o.dong),
                                     model_.cot()[static_cast<std::size_t>(o.cot)],
                                     model_.diaChi()));
}

}  // namespace velor::ui

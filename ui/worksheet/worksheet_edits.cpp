/*
 * Turns confirmed grid actions into new versions of the document. The writing methods share one
 * path: the model translates grid positions into row and column ids, a new document is computed
 * from the store's current one, and store_.doi receives a function that returns it. The model is
 * only read here, never changed directly. suaDuoc and chuDangGo answer questions for the grid and
 * leave the document alone.
 */
#include "ui/worksheet/worksheet_edits.h"

#include "core/worksheet/ghi.h"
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

// The position of the work item in the document's list, or none.
std::optional<std::size_t> itemIndex(const json::Value& duAn, std::string_view id)
{
    // A "hangMuc" that is not an array gives none, and if an id occurs twice the first position
    // wins.
    if (const json::Array* items = duAn.get("hangMuc").asArray()) {
        for (std::size_t k = 0; k < items->size(); ++k) {
            if ((*items)[k].get("id").stringOr() == id) {
                return k;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

WorksheetEdits::WorksheetEdits(DocumentStore& store, const WorksheetModel& model)
    : store_(store), model_(model)
{
}

// The cell must lie inside the grid, since its column is used as an index without a test. The
// returned id can differ from the id of the row typed on, because typing on the new row creates
// one.
std::string WorksheetEdits::ghiO(OLuoiChon o, const QString& text)
{
    const DongLuoi& row = model_.dong(o.dong);
    const std::string& column = model_.cot()[static_cast<std::size_t>(o.cot)];
    const KetQuaGhi result = ghi(store_.hienTai(), model_.dauVao().hangMucId, row.id, column,
                                 textOf(text), model_.diaChi());
    const json::Value next = result.duAn;
    // The lambda owns a copy of the finished document and ignores its argument, so the result
    // rests on the state read above. Of the edits here only this one also passes doi a key, taken
    // from the result.
    store_.doi([next](const json::Value&) { return next; }, result.khoaGop);
    return result.dongId;
}

void WorksheetEdits::dan(OLuoiChon o, const QString& text)
{
    // Text that splits into no cells ends here, so an empty clipboard leaves the document
    // unchanged.
    const std::vector<std::vector<std::string>> block = tachBangChu(textOf(text));
    if (block.empty()) {
        return;
    }
    const DauVaoLuoi& inputs = model_.dauVao();
    // The qualifier is needed because the member of the same name hides the free function; chenMa,
    // suaDuoc and chuDangGo do likewise.
    const json::Value next = velor::dan(store_.hienTai(), inputs.hangMucId, model_.dong(o.dong).id,
                                        model_.cot()[static_cast<std::size_t>(o.cot)], block,
                                        inputs.cot, inputs.anDienGiai, model_.diaChi());
    store_.doi([next](const json::Value&) { return next; });
}

void WorksheetEdits::xoa(const KhoiChon& khoi)
{
    // Only work item rows are collected: a block over rows 4 to 8 whose first two are title rows
    // yields the ids of 6, 7 and 8.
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
    // A block over title rows or the new row alone collects no rows, and a default KhoiChon no
    // columns either; both leave the document as it is.
    if (rows.empty() || columns.empty()) {
        return;
    }
    const json::Value next =
        xoaKhoi(store_.hienTai(), model_.dauVao().hangMucId, rows, columns, model_.diaChi());
    store_.doi([next](const json::Value&) { return next; });
}

// The height has two homes. A work item row carries it in its own "caoDong" field; other rows,
// except the new row, keep it under "caoDongTrang", keyed by work item and row id. The new row
// takes no height.
void WorksheetEdits::caoDong(int dong, std::optional<int> cao)
{
    const DongLuoi& row = model_.dong(dong);
    const json::Value& duAn = store_.hienTai();
    const std::string& itemId = model_.dauVao().hangMucId;
    json::Value next;
    if (row.loai == LoaiDongLuoi::HangMuc) {
        const std::optional<std::size_t> item = itemIndex(duAn, itemId);
        if (!item) {
            return;
        }
        // row.viTri is the row's index in the item's "dong" array, not its grid row, which also
        // counts the title rows.
        const json::Value& current = json::getIn(duAn, {"hangMuc", *item, "dong", row.viTri});
        const json::Object* fields = current.asObject();
        // If the path leads to no object, there is no row to write to and the document stays
        // unchanged.
        if (fields == nullptr) {
            return;
        }
        // A height of 5 is stored as 8, the same minimum WorksheetGrid::caoDong applies when
        // reading; no height erases the field, which returns the row to automatic height.
        const json::Object changed =
            cao ? fields->set("caoDong", std::max(8, *cao)) : fields->erase("caoDong");
        next = json::setIn(duAn, {"hangMuc", *item, "dong", row.viTri}, changed);
    } else if (row.loai != LoaiDongLuoi::Moi) {
        // Stays empty when the hand height is to be removed.
        std::optional<json::Value> value;
        if (cao) {
            value = json::Value(std::max(8, *cao));
        }
        next = sheets::ghiMucTrang(duAn, "caoDongTrang", "cong-trinh:" + itemId, row.id, value);
    } else {
        return;
    }
    store_.doi([next](const json::Value&) { return next; });
}

// The codes keep their order from the list, and the whole list goes in as one change to the
// document.
std::string WorksheetEdits::chenMa(int dong, const QStringList& codes, const TraMa& traMa)
{
    std::vector<std::string> list;
    for (const QString& code : codes) {
        list.push_back(textOf(code));
    }
    const KetQuaGhi result = velor::chenMa(store_.hienTai(), model_.dauVao().hangMucId,
                                           model_.dong(dong).id, list, traMa);
    const json::Value next = result.duAn;
    store_.doi([next](const json::Value&) { return next; });
    return result.dongId;
}

bool WorksheetEdits::suaDuoc(OLuoiChon o) const
{
    // The range test has to come first, as the lines below index with both numbers.
    if (o.dong < 0 || o.dong >= model_.soDong() || o.cot < 0 || o.cot >= model_.columnCount()) {
        return false;
    }
    const OLuoi& cell = model_.o(o.dong)[static_cast<std::size_t>(o.cot)];
    // A cell with biGop set is refused before the general rule is asked.
    if (cell.biGop) {
        return false;
    }
    return velor::suaDuoc(model_.hangMuc(), model_.dong(o.dong),
                          model_.cot()[static_cast<std::size_t>(o.cot)]);
}

// Reads the document held in the model's inputs, not the store's, so the text belongs to the same
// state as the row passed with it. The cell must be a valid one.
QString WorksheetEdits::chuDangGo(OLuoiChon o) const
{
    return fromText(velor::chuDangGo(model_.dauVao().duAn, model_.hangMuc(), model_.dong(o.dong),
                                     model_.cot()[static_cast<std::size_t>(o.cot)],
                                     model_.diaChi()));
}

}  // namespace velor::ui

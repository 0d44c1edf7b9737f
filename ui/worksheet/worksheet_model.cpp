/*
 * Turns one work item of the project document into a Qt table and keeps the built cells of rows
 * that did not change between two calls of hien. Each hien swaps in the new document, recomputes
 * the numbers, compares rows by id against the previous entries, and then either resets the model
 * or reports runs of changed rows. Work item rows are built lazily through entry, which data and o
 * go through; the other rows are built at once in hien. Cell building reads nguon_, a bundle of
 * pointers into the model's own members, so those must be in place before a row is built.
 */
#include "ui/worksheet/worksheet_model.h"

#include <algorithm>

#include "core/formula/cell_address.h"
#include "core/worksheet/compute_work_item.h"
#include "core/worksheet/merge_cells.h"
#include "core/worksheet/numbering.h"
#include "core/worksheet/project_state.h"
#include "core/worksheet/row_fields.h"
#include "sheets/overlays.h"
#include "ui/sheet_view.h"

namespace velor::ui {
namespace {

// The length is passed along because a string_view need not end in a null character.
QString fromText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The identity tells whether a row is still the same object without comparing its fields; a row
// that is not an object yields null.
const void* identityOf(const json::Value& row)
{
    const json::Object* object = row.asObject();
    return object != nullptr ? object->identity() : nullptr;
}

// The sheet row number counts as layout because cell addresses are made from it: a row that moves
// from 8 to 9 makes the lists differ, even with the same ids in the same order.
bool sameLayout(const std::vector<DongLuoi>& a, const std::vector<DongLuoi>& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const DongLuoi& x, const DongLuoi& y) {
               return x.loai == y.loai && x.soDong == y.soDong && x.id == y.id;
           });
}

// The merges of a work item, for telling whether they changed.
std::vector<VungGop> mergesOf(const json::Value& item)
{
    return cacGop(item);
}

// Compares text, kind and tooltip only. It decides whether a title, new or total row is reported,
// so another field that comes to vary on those rows has to join the test.
bool sameCells(const std::vector<OLuoi>& a, const std::vector<OLuoi>& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const OLuoi& x, const OLuoi& y) {
               return x.chu == y.chu && x.kieu == y.kieu && x.goiY == y.goiY;
           });
}

}  // namespace

// What is kept per grid row, parallel to dong_. The cells and the measured height are filled
// independently: a row can be measured without ever having been built.
struct WorksheetModel::Entry {
    const void* identity = nullptr;
    std::size_t viTri = DongLuoi::npos;
    // Set when the row may read other cells; it is then kept only while no row or surrounding
    // input has changed.
    bool refers = false;
    bool built = false;
    std::vector<OLuoi> cells;
    // A width of -1 means not measured yet.
    int measuredWidth = -1;
    int measuredHeight = 0;
};

// Gives every pointer a target before the first hien, which copies *hangMuc_ at its start, and
// lets the reference accessors work on an empty model.
WorksheetModel::WorksheetModel(QObject* parent) : QAbstractTableModel(parent)
{
    static const json::Value none;
    hangMuc_ = &none;
    diaChi_ = std::make_unique<BanDoDiaChi>(std::vector<std::string>{}, rows_);
    ketQua_ = std::make_shared<KetQuaHangMuc>();
}

// Defined here because Entry is only declared in the header, and destroying the vector of entries
// needs the complete type.
WorksheetModel::~WorksheetModel() = default;

// Must run again whenever hangMuc_, diaChi_ or ketQua_ is replaced, since nguon_ holds plain
// pointers to what they point at.
void WorksheetModel::fillSources()
{
    nguon_.duAn = &duAn_;
    nguon_.hangMuc = hangMuc_;
    nguon_.dong = &rows_;
    nguon_.ketQua = ketQua_.get();
    nguon_.stt = &stt_;
    nguon_.diaChi = diaChi_.get();
    nguon_.traMa = &inputs_.traMa;
    nguon_.cot = &inputs_.cot;
    nguon_.soDongHangMuc = static_cast<int>(rows_.size());
    nguon_.boDinhMuc = inputs_.boDinhMuc;
    const std::vector<int> numbers = taskNumbers(rows_);
    // The new row is offered the highest task number plus one: numbers 1, 2, 3 give "4", and no
    // tasks give "1". The empty case is tested first because max_element would return the end
    // iterator.
    const int last = numbers.empty() ? 0 : *std::max_element(numbers.begin(), numbers.end());
    nguon_.nhanSttMoi = std::to_string(last + 1);
}

void WorksheetModel::hien(const DauVaoLuoi& inputs)
{
    // The old result, item and document are held to the end of the call: the comparison below
    // needs them, and hangMuc_ is a bare pointer that has to be read before duAn_ is replaced.
    const std::shared_ptr<const KetQuaHangMuc> oldResult = ketQua_;
    const json::Value oldItem = *hangMuc_;
    const DauVaoLuoi old = std::exchange(inputs_, inputs);
    const json::Value oldDocument = std::exchange(
        duAn_, inputs_.trangThai != nullptr ? inputs_.trangThai->duAn() : json::Value());
    const std::string oldItemId = std::exchange(
        hangMucId_, inputs_.trangThai != nullptr ? inputs_.trangThai->hangMucId() : std::string());
    hangMuc_ = &workItemOf(duAn_, fromText(hangMucId_));
    static const json::Array noRows;
    const json::Array* rows = hangMuc_->get("dong").asArray();
    rows_ = rows != nullptr ? *rows : noRows;
    ketQua_ = computeWorkItem(rows_, duAn_, inputs_.traMa);
    std::vector<DongLuoi> shown = dongLuoi(rows_, inputs_.anDienGiai);
    diaChi_ = std::make_unique<BanDoDiaChi>(inputs_.cot, rows_);
    stt_ = sttTexts(rows_);
    fillSources();

    const bool sameColumns = old.cot == inputs_.cot;
    const bool sameRows = sameColumns && sameLayout(dong_, shown);
    // What every row shows besides its own fields: the price table and norms set names, the
    // library, the columns, and (for references) every row's number.
    const bool sameSurroundings =
        sameColumns && old.traMa.sameAs(inputs_.traMa) && old.boDinhMuc == inputs_.boDinhMuc &&
        oldDocument.get("bangGia").stringOr() == duAn_.get("bangGia").stringOr() &&
        oldItemId == hangMucId_ && mergesOf(oldItem) == mergesOf(*hangMuc_);
    const bool sameAddresses = sameRows && sameSurroundings;

    std::vector<Entry> next(shown.size());
    std::vector<bool> changed(shown.size(), true);
    // This loop works on two generations at once: rows_, stt_ and ketQua_ are already new, while
    // entries_, dong_, rowOf_ and sttBefore_ still describe the previous call. Those four may be
    // replaced only after it.
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const DongLuoi& row = shown[k];
        Entry& made = next[k];
        made.viTri = row.viTri;
        if (row.loai != LoaiDongLuoi::HangMuc) {
            continue;
        }
        const json::Value& value = rows_[row.viTri];
        made.identity = identityOf(value);
        const json::Object* object = value.asObject();
        made.refers = object != nullptr && mayReferToCells(*object);
        const auto before = rowOf_.find(row.id);
        // Leaving the loop body here keeps the fresh, unbuilt entry and its changed mark, so the
        // row is rebuilt on demand.
        if (!sameSurroundings || before == rowOf_.end() ||
            static_cast<std::size_t>(before->second) >= entries_.size()) {
            continue;
        }
        const int was = before->second;
        Entry& kept = entries_[static_cast<std::size_t>(was)];
        const DongLuoi& oldRow = dong_[static_cast<std::size_t>(was)];
        const bool subtotal = value.get("loai").stringOr() == "tongnhom";
        // A row is kept when it is the same object with equal computed numbers. Subtotals are
        // excluded, and a row with references also needs unchanged addresses. Both positions are
        // checked against their result lists before indexing, as the row may have moved from, say,
        // position 5 to 6.
        const bool same =
            kept.identity == made.identity && !subtotal && (!kept.refers || sameAddresses) &&
            oldRow.viTri < oldResult->theoDong.size() && row.viTri < ketQua_->theoDong.size() &&
            oldResult->theoDong[oldRow.viTri] == ketQua_->theoDong[row.viTri] &&
            kept.viTri != DongLuoi::npos;
        if (!same) {
            continue;
        }
        // The STT of a task moves when a task is inserted above it.
        const std::vector<std::string>& oldStt = sttBefore_;
        if (kept.viTri >= oldStt.size() || oldStt[kept.viTri] != stt_[row.viTri]) {
            continue;
        }
        // The measured height moves along even if the cells were never built, which saves
        // measuring again. Such an unbuilt row still counts as changed.
        made.built = kept.built;
        made.cells = std::move(kept.cells);
        made.measuredWidth = kept.measuredWidth;
        made.measuredHeight = kept.measuredHeight;
        changed[k] = !made.built;
    }
    // Rows the model builds every time (title rows, the new row, the total row) are compared.
    std::vector<std::vector<OLuoi>> previous(shown.size());
    // Old and new positions match only when the layout is the same; otherwise the model is reset
    // and no comparison is needed.
    if (sameRows) {
        for (std::size_t k = 0; k < shown.size(); ++k) {
            if (shown[k].loai != LoaiDongLuoi::HangMuc && entries_[k].built) {
                previous[k] = std::move(entries_[k].cells);
            }
        }
    }
    // Announced while the old rows are still in place, so that the views remember which row
    // their focus is on by its id, not by a number that now names a neighbour.
    if (!sameRows) {
        beginResetModel();
    }
    entries_ = std::move(next);
    const std::vector<DongLuoi> oldShown = std::exchange(dong_, std::move(shown));
    rowOf_.clear();
    rowOf_.reserve(dong_.size());
    for (std::size_t k = 0; k < dong_.size(); ++k) {
        // If an id repeats, the first grid row keeps it.
        rowOf_.try_emplace(dong_[k].id, static_cast<int>(k));
    }
    // Saved for the next call, which overwrites stt_ before it compares the rows.
    sttBefore_ = stt_;
    // Needs the new dong_ and rowOf_ to turn ids into grid rows, and has to precede any call of
    // entry, which writes the merge spans into the cells.
    findMerges();
    for (std::size_t k = 0; k < dong_.size(); ++k) {
        if (dong_[k].loai != LoaiDongLuoi::HangMuc) {
            Entry& fixed = entries_[k];
            fixed.cells = oCuaDong(nguon_, dong_[k]);
            fixed.built = true;
            changed[k] = !sameRows || !sameCells(previous[k], fixed.cells);
        }
    }
    if (!sameRows) {
        endResetModel();
        return;
    }
    const int last = columnCount() - 1;
    // Joins neighbouring changed rows into one signal: with rows 1, 2 and 4 changed out of 0 to 4,
    // views get one signal for 1 to 2 and one for 4.
    for (std::size_t k = 0; k < changed.size();) {
        if (!changed[k]) {
            ++k;
            continue;
        }
        std::size_t end = k;
        while (end + 1 < changed.size() && changed[end + 1]) {
            ++end;
        }
        emit dataChanged(index(static_cast<int>(k), 0), index(static_cast<int>(end), last));
        k = end + 1;
    }
}

void WorksheetModel::findMerges()
{
    merges_.clear();
    for (const VungGop& merge : cacGop(*hangMuc_)) {
        const Merge at{dongCua(merge.tuDong), dongCua(merge.denDong), cotCua(merge.tuCot),
                       cotCua(merge.denCot)};
        // A merge is dropped if an end row or column is not displayed, or if either end is not a
        // work item row. The test for -1 comes first so that dong is not indexed with it.
        const bool rows = at.top >= 0 && at.bottom >= at.top &&
                          dong(at.top).loai == LoaiDongLuoi::HangMuc &&
                          dong(at.bottom).loai == LoaiDongLuoi::HangMuc;
        if (rows && at.left >= 0 && at.right >= at.left) {
            merges_.push_back(at);
        }
    }
}

// Builds the row on first use, which is why entries_ is mutable. The row must be in range, and the
// reference lasts only until the next hien replaces the entries.
WorksheetModel::Entry& WorksheetModel::entry(int row) const
{
    Entry& found = entries_[static_cast<std::size_t>(row)];
    if (!found.built) {
        found.cells = oCuaDong(nguon_, dong_[static_cast<std::size_t>(row)]);
        for (const Merge& merge : merges_) {
            if (row < merge.top || row > merge.bottom) {
                continue;
            }
            for (int c = merge.left; c <= merge.right; ++c) {
                OLuoi& cell = found.cells[static_cast<std::size_t>(c)];
                // The top left cell carries the spans and the others are marked as covered. For
                // rows 4 to 5 and columns 1 to 3, cell (4, 1) gets gop 3 and gopDoc 2, and the
                // other five get biGop.
                if (row == merge.top && c == merge.left) {
                    cell.gop = merge.right - merge.left + 1;
                    cell.gopDoc = merge.bottom - merge.top + 1;
                } else {
                    cell.biGop = true;
                }
            }
        }
        found.built = true;
    }
    return found;
}

// Also answers for the top left cell itself: with a merge over rows 4 to 5 and columns 1 to 3,
// both (5, 2) and (4, 1) give (4, 1).
std::optional<std::pair<int, int>> WorksheetModel::chuGop(int row, int column) const
{
    for (const Merge& merge : merges_) {
        if (row >= merge.top && row <= merge.bottom && column >= merge.left &&
            column <= merge.right) {
            return std::pair{merge.top, merge.left};
        }
    }
    return std::nullopt;
}

const std::vector<OLuoi>& WorksheetModel::o(int row) const
{
    return entry(row).cells;
}

KieuDongLuoi WorksheetModel::kieu(int row) const
{
    return kieuDongLuoi(nguon_, dong_[static_cast<std::size_t>(row)]);
}

int WorksheetModel::cotCua(std::string_view id) const
{
    const auto found = std::find(inputs_.cot.begin(), inputs_.cot.end(), id);
    return found != inputs_.cot.end() ? static_cast<int>(found - inputs_.cot.begin()) : -1;
}

int WorksheetModel::dongCua(std::string_view id) const
{
    const auto found = rowOf_.find(std::string(id));
    return found != rowOf_.end() ? found->second : -1;
}

int WorksheetModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent gives zero, as Qt expects.
    return parent.isValid() ? 0 : soDong();
}

int WorksheetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(inputs_.cot.size());
}

QVariant WorksheetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= soDong() || index.column() >= columnCount()) {
        return {};
    }
    // Asking for any role builds the whole row if it is not built yet.
    const OLuoi& cell = o(index.row())[static_cast<std::size_t>(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return fromText(cell.chu);
    case Qt::ToolTipRole:
        return cell.goiY.empty() ? QVariant() : QVariant(fromText(cell.goiY));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter | (cell.phai ? Qt::AlignRight : Qt::AlignLeft));
    case KieuDongRole:
        return static_cast<int>(kieu(index.row()));
    default:
        return {};
    }
}

QVariant WorksheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= columnCount()) {
            return {};
        }
        if (role == Qt::DisplayRole) {
            return chuCotLuoi(section);
        }
        if (role == Qt::ToolTipRole) {
            return fromText(tenDayDuCot(inputs_.cot[static_cast<std::size_t>(section)]));
        }
        return {};
    }
    if (role == Qt::DisplayRole && section >= 0 && section < soDong()) {
        // The vertical header shows the sheet row number, which need not equal the grid row index.
        return dong(section).soDong;
    }
    return {};
}

// Work item rows carry their height in their own caoDong. Title and total rows have no object in
// the document, so theirs is looked up under the work item's key, such as "cong-trinh:hm1" for id
// "hm1", and then the row id.
std::optional<int> WorksheetModel::caoTay(int row) const
{
    const DongLuoi& shown = dong(row);
    if (shown.loai == LoaiDongLuoi::HangMuc) {
        return sheets::doDaiCoDinh(rows_[shown.viTri].get("caoDong"));
    }
    if (shown.loai == LoaiDongLuoi::Moi) {
        return std::nullopt;
    }
    const std::string key = "cong-trinh:" + hangMucId_;
    return sheets::doDaiCoDinh(duAn_.get("caoDongTrang").get(key).get(shown.id));
}

int WorksheetModel::caoTuDong(int row, int width,
                              const std::function<int(const OLuoi&, int)>& measure) const
{
    Entry& found = entries_[static_cast<std::size_t>(row)];
    // Only the last width is remembered, so alternating between two widths measures each time.
    if (found.measuredWidth == width) {
        return found.measuredHeight;
    }
    const int description = cotCua("ten");
    int height = 0;
    if (description >= 0) {
        // Measuring needs only the description: the row's other cells wait until it is painted.
        const DongLuoi& shown = dong_[static_cast<std::size_t>(row)];
        height = found.built ? measure(found.cells[static_cast<std::size_t>(description)], width)
                 : shown.loai == LoaiDongLuoi::HangMuc
                     ? measure(oCuaCot(nguon_, shown, "ten"), width)
                     : 0;
    }
    found.measuredWidth = width;
    found.measuredHeight = height;
    return height;
}

// No column has width -1, so the next caoTuDong misses the memo and measures again; the built
// cells stay.
void WorksheetModel::quenDoCao() const
{
    for (Entry& entry : entries_) {
        entry.measuredWidth = -1;
    }
}

std::shared_ptr<const std::set<std::string>> WorksheetModel::maDaDung() const
{
    // The memo holds the document it was made from: an address alone could be a later
    // document's once the first is gone.
    if (codes_ && codesOf_.sameAs(duAn_)) {
        return codes_;
    }
    // A fresh set is made instead of editing the old one, so a caller still holding the earlier
    // pointer keeps an unchanged set.
    auto codes = std::make_shared<std::set<std::string>>();
    if (const json::Array* items = duAn_.get("hangMuc").asArray()) {
        for (const json::Value& item : *items) {
            if (const json::Array* rows = item.get("dong").asArray()) {
                for (const json::Value& row : *rows) {
                    const std::string_view code = row.get("ma").stringOr();
                    if (!code.empty()) {
                        codes->emplace(code);
                    }
                }
            }
        }
    }
    codes_ = std::move(codes);
    codesOf_ = duAn_;
    return codes_;
}

QString WorksheetModel::diaChiO(int row, int column) const
{
    if (row < 0 || row >= soDong() || column < 0 || column >= columnCount()) {
        return {};
    }
    // Column 11 on a row whose sheet number is 8 gives "L8"; the number comes from soDong, not
    // from the grid row.
    return chuCotLuoi(column) + QString::number(dong(row).soDong);
}

QString chuCotLuoi(int column)
{
    return QString::fromStdString(columnLetters(column));
}

}  // namespace velor::ui

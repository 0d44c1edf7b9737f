/*
 * Edits the row list of one work item and answers questions about it, leaving the document passed
 * in untouched. An edit hands doiDongHangMuc a function from the old rows to the new ones; that
 * function says there is nothing to do by returning the rows it was given, otherwise the subtotals
 * are restored and the new list is put back in the document. Ids are turned into positions by
 * viTriCuaDong, and khoiDong widens a position to a block. Positions hold only for the list they
 * were computed on.
 */
#include "core/worksheet/row_commands.h"

#include <algorithm>
#include <unordered_set>

#include "core/document/ids.h"
#include "core/document/list_rebuild.h"
#include "core/document/rows.h"
#include "core/number/blanks.h"

namespace velor {
namespace {

// Being the largest size_t, it also fails an "index < size" test, so khoiDong gives an empty block
// for it.
constexpr std::size_t npos = static_cast<std::size_t>(-1);

bool hasText(const json::Value& value)
{
    return !trimBlanks(value.stringOr()).empty();
}

json::Value emptyRow(std::string id, std::string_view kind)
{
    return json::Object{{"id", std::move(id)}, {"loai", kind}, {"ten", ""}};
}

}  // namespace

json::Array dongHangMuc(const json::Value& duAn, std::string_view hangMucId)
{
    const json::Array* rows = timHangMuc(duAn, hangMucId).get("dong").asArray();
    return rows != nullptr ? *rows : json::Array();
}

json::Value doiDongHangMuc(const json::Value& duAn, std::string_view hangMucId,
                           const std::function<json::Array(const json::Array&)>& change)
{
    const std::optional<std::size_t> index = viTriHangMuc(duAn, hangMucId);
    if (!index) {
        return duAn;
    }
    const json::Array rows = dongHangMuc(duAn, hangMucId);
    const json::Array changed = change(rows);
    // Tested before restoreSubtotals: a change that hands back its input leaves the document as it
    // is, subtotals included.
    if (changed.sameAs(rows)) {
        return duAn;
    }
    return json::setIn(duAn, {"hangMuc", *index, "dong"}, restoreSubtotals(changed));
}

std::size_t viTriCuaDong(const json::Array& rows, std::string_view id)
{
    // A row without an id reads as empty text, so an empty id would otherwise match the first such
    // row instead of meaning no row.
    if (id.empty()) {
        return npos;
    }
    std::size_t index = 0;
    for (const json::Value& row : rows) {
        if (row.get("id").stringOr() == id) {
            return index;
        }
        ++index;
    }
    return npos;
}

KhoiDong khoiDong(const json::Array& rows, std::size_t index)
{
    const std::size_t n = rows.size();
    if (index >= n) {
        return {n, n};
    }
    const std::string_view kind = rowKind(rows[index]);
    std::size_t end = index + 1;
    if (kind == kTask) {
        // With a task at 2, lines at 3 and 4 and a heading at 5, end stops at 5 and the block is
        // [2, 5).
        while (end < n && rowKind(rows[end]) == kMeasurement) {
            ++end;
        }
    } else if (kind == kHeading) {
        // Subtotal rows do not end the section, so the block takes them in. The search starts at
        // index + 1, or the heading would stop it at once.
        while (end < n && rowKind(rows[end]) != kHeading) {
            ++end;
        }
    }
    return {index, end};
}

DongMoiChen chenDong(const json::Value& duAn, std::string_view hangMucId, std::string_view dongId)
{
    // Filled in by the function below, since the new id depends on the rows; it stays empty when
    // the work item is not found and the function is not called.
    std::string id;
    json::Value changed = doiDongHangMuc(duAn, hangMucId, [&](const json::Array& rows) {
        id = newId(rows);
        const std::size_t at = viTriCuaDong(rows, dongId);
        if (at == npos) {
            return rows.push_back(emptyRow(id, kTask));
        }
        // A task inserted before a measurement line would cut that line off from the task above
        // it, so a line gets a line.
        const bool line = rowKind(rows[at]) == kMeasurement;
        return rows.insert(at, emptyRow(id, line ? kMeasurement : kTask));
    });
    if (changed.sameAs(duAn)) {
        id.clear();
    }
    return {std::move(changed), std::move(id)};
}

KeHoachXoa keHoachXoa(const json::Array& rows, std::span<const std::string> dongIds)
{
    // Holds views into dongIds, which must stay alive while the plan is made.
    const std::unordered_set<std::string_view> selected(dongIds.begin(), dongIds.end());
    KeHoachXoa plan;
    std::vector<bool> taken(rows.size(), false);
    std::size_t index = 0;
    for (const json::Value& row : rows) {
        // Subtotal rows are the program's to place; deleting one would only bring it back.
        if (rowKind(row) != kSubtotal && selected.contains(row.get("id").stringOr())) {
            // Counts rows found, not ids asked for: unknown ids and subtotal rows add nothing.
            ++plan.soChon;
            taken[index] = true;
            plan.canHoi = plan.canHoi || hasText(row.get("ten")) || hasText(row.get("ma"));
            if (rowKind(row) == kTask) {
                const KhoiDong block = khoiDong(rows, index);
                // Flags rather than a list of positions, so a line both selected and under a
                // selected task is removed once. A heading is not widened this way: only its own
                // row goes and its section stays.
                std::fill(taken.begin() + static_cast<std::ptrdiff_t>(block.dau),
                          taken.begin() + static_cast<std::ptrdiff_t>(block.cuoi), true);
            }
        }
        ++index;
    }
    for (std::size_t i = 0; i < taken.size(); ++i) {
        if (taken[i]) {
            plan.viTri.push_back(i);
        }
    }
    // A task with three lines, selected together with one of them, gives soChon 2 and four
    // positions, so the user is asked even when the rows hold no text.
    plan.canHoi = plan.canHoi || plan.viTri.size() > plan.soChon;
    return plan;
}

std::string cauHoiXoa(std::size_t soChon)
{
    if (soChon <= 1) {
        return "Bạn có muốn xóa dòng này không?";
    }
    return "Bạn có muốn xóa " + std::to_string(soChon) + " dòng này không?";
}

KetQuaXoa xoaDong(const json::Value& duAn, std::string_view hangMucId,
                  std::span<const std::string> dongIds)
{
    KetQuaXoa result;
    result.duAn = doiDongHangMuc(duAn, hangMucId, [&](const json::Array& rows) {
        const KeHoachXoa plan = keHoachXoa(rows, dongIds);
        if (plan.viTri.empty()) {
            return rows;
        }
        std::vector<json::Value> kept;
        kept.reserve(rows.size() - plan.viTri.size());
        // The positions are ascending, so one cursor moving in step with index is enough to skip
        // the deleted rows.
        std::size_t next = 0;
        std::size_t index = 0;
        for (const json::Value& row : rows) {
            if (next < plan.viTri.size() && plan.viTri[next] == index) {
                ++next;
            } else {
                kept.push_back(row);
            }
            ++index;
        }
        return json::Array(std::move(kept));
    });
    if (!result.duAn.sameAs(duAn)) {
        const json::Array before = dongHangMuc(duAn, hangMucId);
        // The document differs only when the plan had positions, so front() below has one to give.
        // The plan is made again on the rows before the deletion because the first one is local to
        // the function above.
        const KeHoachXoa plan = keHoachXoa(before, dongIds);
        const json::Array after = dongHangMuc(result.duAn, hangMucId);
        // The rows before the first deleted one are untouched, so the row now at that position
        // is the one the focus goes to.
        result.dongTiepTheo = std::string(after[plan.viTri.front()].get("id").stringOr());
    }
    return result;
}

json::Value anKhoi(const json::Value& duAn, std::string_view hangMucId, std::string_view dongId)
{
    return doiDongHangMuc(duAn, hangMucId, [&](const json::Array& rows) {
        const std::size_t at = viTriCuaDong(rows, dongId);
        if (at == npos) {
            return rows;
        }
        const KhoiDong block = khoiDong(rows, at);
        json::Array out = rows;
        // For a heading this hides the whole section, its subtotal rows included. Replacing a row
        // moves no other, so positions in rows stay valid in out.
        for (std::size_t i = block.dau; i < block.cuoi; ++i) {
            const json::Object* row = rows[i].asObject();
            if (row != nullptr) {
                out = out.set(i, row->set("an", true));
            }
        }
        return out;
    });
}

json::Value hienMoiDong(const json::Value& duAn, std::string_view hangMucId)
{
    return doiDongHangMuc(duAn, hangMucId, [](const json::Array& rows) {
        ListRebuild out(rows);
        for (const json::Value& row : rows) {
            const json::Object* fields = row.asObject();
            // The field is removed rather than set to false; soDongAn reads a missing one as
            // shown.
            out.push(fields != nullptr ? json::Value(fields->erase("an")) : row);
        }
        return out.finish();
    });
}

std::size_t soDongAn(const json::Array& rows)
{
    return static_cast<std::size_t>(std::count_if(
        rows.begin(), rows.end(), [](const auto& row) { return row.get("an").boolOr(false); }));
}

TrangThaiCap trangThaiCap(const json::Array& rows, std::span<const std::string> dongChon,
                          std::string_view dongFocus)
{
    TrangThaiCap state;
    const std::size_t focus = viTriCuaDong(rows, dongFocus);
    bool selectedRows = false;  // the selection holds rows of the work item (not the new row)
    for (const std::string& id : dongChon) {
        const std::size_t at = viTriCuaDong(rows, id);
        // Ids that name no row have no say here, and one row that may change level is enough for
        // the whole selection.
        selectedRows = selectedRows || at != npos;
        state.doiDuoc = state.doiDuoc || (at != npos && levelBlock(rows, at) == LevelBlock::None);
    }
    if (!selectedRows) {
        // The focused row alone; on the new row levels 1 and 2 append an empty row.
        state.doiDuoc = focus == npos || levelBlock(rows, focus) == LevelBlock::None;
    }
    if (focus != npos) {
        state.capHienTai = levelOf(rows[focus]);
        state.danhSoDuoc = rowKind(rows[focus]) == kHeading;
        if (state.danhSoDuoc) {
            state.danhSo = std::string(rows[focus].get("danhSo").stringOr());
        }
    }
    if (!state.doiDuoc) {
        // The focused row's reason, else that of the first selected row that has one.
        LevelBlock block = focus != npos ? levelBlock(rows, focus) : LevelBlock::None;
        // If rows were selected, doiDuoc is false only when each of them has a reason, so this
        // search ends with one even when the focused row has none.
        for (std::size_t i = 0; block == LevelBlock::None && i < dongChon.size(); ++i) {
            const std::size_t at = viTriCuaDong(rows, dongChon[i]);
            block = at != npos ? levelBlock(rows, at) : LevelBlock::None;
        }
        if (block != LevelBlock::None) {
            state.lyDo = "Không đổi cấp được: " + std::string(levelBlockText(block));
        }
    }
    return state;
}

}  // namespace velor

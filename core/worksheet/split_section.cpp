/*
 * Moves a heading's section out of one work item into a new one. The section's rows are set aside
 * first, then its block is removed from the old item, and the new item is added to the document
 * that came out of that. Moved rows keep their ids, and both items get their subtotals restored.
 */
#include "core/worksheet/split_section.h"

#include "core/document/ids.h"
#include "core/document/rows.h"
#include "core/document/work_item.h"
#include "core/number/blanks.h"
#include "core/worksheet/row_commands.h"

namespace velor {

KetQuaTach splitSection(const json::Value& duAn, std::string_view hangMucId,
                        std::string_view headingId)
{
    const json::Array rows = dongHangMuc(duAn, hangMucId);
    const std::size_t at = viTriCuaDong(rows, headingId);
    if (at >= rows.size() || rowKind(rows[at]) != kHeading) {
        return {duAn, {}};
    }
    const KhoiDong section = khoiDong(rows, at);
    std::vector<json::Value> moved;
    for (std::size_t i = section.dau + 1; i < section.cuoi; ++i) {
        if (rowKind(rows[i]) != kSubtotal) {
            moved.push_back(rows[i]);
        }
    }
    const json::Array items = *duAn.get("hangMuc").asArray();
    const std::size_t itemIndex = viTriHangMuc(duAn, hangMucId).value_or(0);
    std::string name(trimBlanks(rows[at].get("ten").stringOr()));
    if (name.empty()) {
        // The new item's place counted from one: splitting item 0 inserts at 1, so the name is
        // "Hạng mục 2".
        name = "Hạng mục " + std::to_string(itemIndex + 2);
    }
    std::string id = newId(items);
    json::Value updated = doiDongHangMuc(duAn, hangMucId, [&](const json::Array& current) {
        json::Array out = current;
        // Last row first, so the positions still to erase do not shift.
        for (std::size_t i = section.cuoi; i > section.dau; --i) {
            out = out.erase(i - 1);
        }
        return out;
    });
    // Read from the changed document; items still holds the section.
    const json::Array updatedItems = *updated.get("hangMuc").asArray();
    const json::Value item = workItem(id, name, restoreSubtotals(json::Array(std::move(moved))));
    updated = json::setIn(updated, {"hangMuc"}, updatedItems.insert(itemIndex + 1, item));
    return {std::move(updated), std::move(id)};
}

}  // namespace velor

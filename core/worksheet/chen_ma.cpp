/*
 * Puts the norms of the given codes into a work item: the first takes over the target row and the
 * others follow as new tasks. The document comes back unchanged if no code is known, the work item
 * is not found or the target is not a task.
 */
#include "core/document/rows.h"
#include "core/worksheet/ghi.h"
#include "core/worksheet/ghi_fields.h"
#include "core/worksheet/row_commands.h"

namespace velor {
namespace {

// The row as a task of the norm: its code, name and unit, without consumption overrides (they
// belonged to the old norm's lines).
json::Object theoDinhMuc(const json::Object& row, const DinhMuc& norm)
{
    return row.set("ma", json::Value(norm.ma))
        .set("ten", json::Value(norm.ten))
        .set("donVi", json::Value(norm.donVi))
        .erase("haoPhiSua");
}

}  // namespace

KetQuaGhi chenMa(const json::Value& duAn, std::string_view hangMucId, std::string_view dongId,
                 const std::vector<std::string>& cacMa, const TraMa& traMa)
{
    KetQuaGhi unchanged{duAn, std::nullopt, std::string(dongId)};
    std::vector<const DinhMuc*> norms;
    for (const std::string& code : cacMa) {
        // An unknown code is dropped; a repeated one gives a task each time.
        if (const DinhMuc* norm = traMa(code)) {
            norms.push_back(norm);
        }
    }
    if (norms.empty() || timHangMuc(duAn, hangMucId).isNull()) {
        return unchanged;
    }
    json::Array rows = dongHangMuc(duAn, hangMucId);
    std::size_t at = 0;
    // The new row is not among the stored rows, so a task is inserted first and then filled like a
    // chosen one.
    if (dongId == kDongMoi) {
        at = viTriDongMoi(rows);
        rows = rows.insert(at, json::Value(congTacMoi(rows)));
    } else {
        at = viTriCuaDong(rows, dongId);
        if (at >= rows.size() || rowKind(rows[at]) != kTask) {
            return unchanged;
        }
    }
    const json::Object* first = rows[at].asObject();
    rows = rows.set(at, json::Value(theoDinhMuc(*first, *norms.front())));
    std::string id(rows[at].get("id").stringOr());
    // Measurement rows directly below belong to the task and must stay attached to it, so further
    // tasks go after them.
    std::size_t next = at + 1;
    while (next < rows.size() && rowKind(rows[next]) == kMeasurement) {
        ++next;
    }
    // `next` advances with each insertion, which keeps the tasks in the order of the codes.
    for (std::size_t k = 1; k < norms.size(); ++k, ++next) {
        rows = rows.insert(next, json::Value(theoDinhMuc(congTacMoi(rows), *norms[k])));
    }
    return {doiDongHangMuc(duAn, hangMucId, [&](const json::Array&) { return rows; }), std::nullopt,
            std::move(id)};
}

}  // namespace velor

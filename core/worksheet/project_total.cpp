/*
 * Computes each work item on its own against the whole project and adds up its three group totals;
 * a project without a `hangMuc` array adds nothing.
 */
#include "core/worksheet/project_total.h"

#include "core/worksheet/compute_work_item.h"

namespace velor {

Decimal tongDuAn(const json::Value& duAn, const TraMa& traMa)
{
    // Stands in for the rows of a work item that has no `dong` array.
    static const json::Array noRows;
    Decimal total;
    const json::Array* items = duAn.get("hangMuc").asArray();
    if (items == nullptr) {
        return total;
    }
    for (const json::Value& item : *items) {
        const json::Array* rows = item.get("dong").asArray();
        const auto result = computeWorkItem(rows != nullptr ? *rows : noRows, duAn, traMa);
        total += result->tong.vl + result->tong.nc + result->tong.m;
    }
    return total;
}

}  // namespace velor

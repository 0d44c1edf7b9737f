/*
 * Deletes the measurement lines of a work item while keeping the quantities they produced. The
 * work item is computed first, with its lines still present; then doiDongHangMuc rebuilds the
 * rows, writing the result into tasks that would otherwise lose it.
 */
#include "core/worksheet/remove_measurements.h"

#include "core/document/rows.h"
#include "core/number/blanks.h"
#include "core/number/number_text.h"
#include "core/worksheet/compute_work_item.h"
#include "core/worksheet/row_commands.h"

namespace velor {

// Rounding comes before the zero test, so 0.00004 gives an empty text and 1234.56789 gives
// "1234,5679".
std::string klGoTay(const Decimal& kl)
{
    const Decimal rounded = roundPlaces(kl, 4);
    if (rounded.isZero()) {
        return {};
    }
    return storedText(rounded);
}

bool coDienGiai(const json::Array& rows)
{
    for (const json::Value& row : rows) {
        if (rowKind(row) == kMeasurement) {
            return true;
        }
    }
    return false;
}

json::Value xoaHetDienGiai(const json::Value& duAn, std::string_view hangMucId, const TraMa& traMa)
{
    const json::Array rows = dongHangMuc(duAn, hangMucId);
    // Returns the same document without paying for a computation.
    if (!coDienGiai(rows)) {
        return duAn;
    }
    const std::shared_ptr<const KetQuaHangMuc> result = computeWorkItem(rows, duAn, traMa);
    return doiDongHangMuc(duAn, hangMucId, [&](const json::Array& current) {
        std::vector<json::Value> kept;
        const std::size_t n = current.size();
        for (std::size_t i = 0; i < n; ++i) {
            const json::Value& row = current[i];
            if (rowKind(row) == kMeasurement) {
                continue;
            }
            const json::Object* fields = row.asObject();
            const bool linesBelow = i + 1 < n && rowKind(current[i + 1]) == kMeasurement;
            // A quantity already typed is kept as it is; one holding only blanks counts as not
            // typed.
            if (rowKind(row) == kTask && linesBelow && fields != nullptr &&
                trimBlanks(row.get("klNhap").stringOr()).empty()) {
                const KetQuaDong* computed = result->kq(row.get("id").stringOr());
                const std::string typed =
                    computed != nullptr && computed->kl ? klGoTay(*computed->kl) : std::string();
                // With no computed quantity, or one that rounds to zero, the task keeps its row
                // unchanged instead of gaining an empty klNhap.
                kept.push_back(typed.empty() ? row : json::Value(fields->set("klNhap", typed)));
            } else {
                kept.push_back(row);
            }
        }
        return json::Array(std::move(kept));
    });
}

}  // namespace velor

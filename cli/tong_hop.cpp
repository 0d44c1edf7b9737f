#include "cli/command.h"
#include "cli/library.h"
#include "core/costs/tong_hop_hang_muc.h"
#include "core/document/json.h"
#include "core/worksheet/compute_work_item.h"
#include "core/worksheet/tra_ma.h"

#include <ostream>
#include <string>
#include <vector>

namespace velor::cli {
namespace {

constexpr std::string_view kUsage = "Cách dùng: velor tong-hop [FILE] [--du-lieu THƯ_MỤC]";

json::Value summaryOut(const json::Value& item, const TongHopHangMuc& summary)
{
    std::vector<json::Value> lines;
    lines.reserve(summary.dong.size());
    for (const DongTongHop& line : summary.dong) {
        lines.emplace_back(json::Object{{"stt", line.stt},
                                        {"noiDung", line.noiDung},
                                        {"cachTinh", line.cachTinh},
                                        {"kyHieu", line.kyHieu},
                                        {"giaTri", line.giaTri.toString()}});
    }
    return json::Object{{"id", item.get("id")},
                        {"ten", item.get("ten")},
                        {"dong", json::Array(std::move(lines))},
                        {"tongCong", summary.tongCong.toString()},
                        {"lamTron", summary.lamTron.toString()},
                        {"bangChu", summary.bangChu}};
}

json::Value summaries(const json::Value& document, const TraMa& traMa)
{
    // Stands in for a missing or non-array list, both for the document and for an item; such an
    // item is still computed, with zero rows, and still gets a summary.
    static const json::Array noRows;
    std::vector<json::Value> items;
    const json::Array* workItems = document.get("hangMuc").asArray();
    for (const json::Value& item : workItems != nullptr ? *workItems : noRows) {
        const json::Array* found = item.get("dong").asArray();
        const auto result = computeWorkItem(found != nullptr ? *found : noRows, document, traMa);
        items.push_back(summaryOut(item, tongHopHangMuc(result->tong, document)));
    }
    return json::Object{{"hangMuc", json::Array(std::move(items))}};
}

}  // namespace

// Prints the estimate summary of every work item of an estimate file (or of the built-in sample)
// as JSON: the build-up lines, the total, its rounding to thousands and that amount in words
// ("Không đồng./." for nothing: the "(chưa có giá)" of a zero total belongs to the printed row),
// every number as the canonical text of its exact value.
int tongHop(Invocation& call)
{
    const std::optional<Estimate> opened = openEstimate(call, kUsage);
    if (!opened) {
        return 1;
    }
    const json::Value& document = opened->document;
    call.out << json::write(summaries(document, TraMa(opened->library))) << '\n';
    return 0;
}

}  // namespace velor::cli

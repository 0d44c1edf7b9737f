/*
 * Computes an estimate row by row and prints the results as JSON. The opened estimate supplies the
 * document and the norm library; from these each work item is computed on its own, and its rows
 * are paired by position with their results and numbering texts. The project total comes from a
 * separate computation over the document, not from adding up the printed items. Missing arrays
 * count as empty, so an estimate without work items still gives valid output.
 */
#include "cli/command.h"
#include "cli/library.h"
#include "core/document/json.h"
#include "core/norms/thu_vien.h"
#include "core/worksheet/compute_work_item.h"
#include "core/worksheet/numbering.h"
#include "core/worksheet/project_total.h"
#include "core/worksheet/tra_ma.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace velor::cli {
namespace {

constexpr std::string_view kUsage = "Cách dùng: velor tinh [FILE] [--du-lieu THƯ_MỤC]";

// A missing value becomes JSON null, which keeps "not computed" apart from a computed zero.
json::Value number(const std::optional<Decimal>& value)
{
    return value ? json::Value(value->toString()) : json::Value();
}

// Each of the three parts can be null on its own, so a row may show a price for one and null for
// the others.
json::Value groups(const BaNhom& values)
{
    return json::Object{
        {"vl", number(values.vl)}, {"nc", number(values.nc)}, {"m", number(values.m)}};
}

// Joins three sequences by position: the rows, their numbering texts and result.theoDong. The
// result must come from these same rows, otherwise the index k would pair a row with another row's
// numbers or run past the end.
json::Value rowsOut(const json::Array& rows, const KetQuaHangMuc& result)
{
    const std::vector<std::string> stt = sttTexts(rows);
    std::vector<json::Value> out;
    out.reserve(rows.size());
    std::size_t k = 0;
    for (const json::Value& row : rows) {
        const KetQuaDong& computed = result.theoDong[k];
        out.emplace_back(json::Object{{"id", row.get("id")},
                                      {"loai", row.get("loai")},
                                      {"stt", stt[k]},
                                      {"kl", number(computed.kl)},
                                      {"donGia", groups(computed.donGia)},
                                      {"thanhTien", groups(computed.thanhTien)},
                                      {"khongCoMa", computed.khongCoMa}});
        ++k;
    }
    return json::Array(std::move(out));
}

json::Value computed(const json::Value& document, const TraMa& traMa)
{
    // Static so that the references bound to it below stay valid; it stands in for a missing
    // "hangMuc" or "dong" array.
    static const json::Array noRows;
    std::vector<json::Value> items;
    const json::Array* workItems = document.get("hangMuc").asArray();
    for (const json::Value& item : workItems != nullptr ? *workItems : noRows) {
        const json::Array* found = item.get("dong").asArray();
        const json::Array& rows = found != nullptr ? *found : noRows;
        // The same rows reference goes to the computation and to rowsOut, which keeps the two
        // aligned.
        const auto result = computeWorkItem(rows, document, traMa);
        items.emplace_back(json::Object{{"id", item.get("id")},
                                        {"ten", item.get("ten")},
                                        {"vongLap", result->vongLap},
                                        {"tong", groups(result->tong)},
                                        {"dong", rowsOut(rows, *result)}});
    }
    return json::Object{{"hangMuc", json::Array(std::move(items))},
                        {"tong", number(tongDuAn(document, traMa))}};
}

}  // namespace

// Computes every work item of an estimate file (or of the built-in sample) and prints the numbers
// of each row as JSON, every number as the canonical text of its exact value.
int tinh(Invocation& call)
{
    const std::optional<Estimate> opened = openEstimate(call, kUsage);
    if (!opened) {
        return 1;
    }
    const json::Value& document = opened->document;
    call.out << json::write(computed(document, TraMa(opened->library))) << '\n';
    return 0;
}

}  // namespace velor::cli

// Speed of the changed-value marks after a one-cell edit of the 10,000-row work item: the
// snapshot of tracked values taken again and compared with the one before, with the description
// of the edit, as the window does after each change. "Warm": the worksheet result and the three
// resource lists of the edited document are already known, as when a sheet showing them has
// redrawn; "Cold": they are worked out in the timed part too. The documents come from
// bench/make-large-document (folder VELOR_BENCH_DOCS, default /tmp/velor-bench).

#include <benchmark/benchmark.h>

#include <optional>
#include <string_view>

#include "bench/bench_support.h"
#include "bench/run_benchmarks.h"
#include "core/costs/vat_tu.h"
#include "core/worksheet/change_tracker.h"
#include "core/worksheet/compute_work_item.h"
#include "core/worksheet/tra_ma.h"
#include "sheets/tracked_values.h"

namespace {

using velor::json::Value;
using namespace velor::bench;

void warm(const Value& document, const velor::TraMa& traMa)
{
    velor::computeWorkItem(rowsOf(document), document, traMa);
    for (const std::string_view group : {"VL", "NC", "M"}) {
        velor::danhSachVatTuHangMuc(document, itemOf(document), traMa, group);
    }
}

// 0: warm, 1: cold.
void BM_ChangeMarksAfterOneEdit(benchmark::State& state)
{
    std::optional<Value> document = openLarge(10000);
    if (!ready(state, document)) {
        return;
    }
    const bool cold = state.range(0) == 1;
    const velor::TraMa traMa(library());
    const auto tracked = [&traMa](const Value& doc) {
        return velor::sheets::giaTriTheoDoi(doc, traMa);
    };
    velor::TheoDoiThayDoi tracker;
    for (const std::string_view sheet :
         {"cong-trinh", "don-gia-chi-tiet", "thdt-hang-muc", "vat-lieu", "nhan-cong"}) {
        tracker.moSheet(sheet);
    }
    tracker.doiTaiLieu(*document, {"may-thi-cong", "Máy thi công", 0}, tracked);
    std::size_t step = 0;
    std::int64_t now = 0;
    for (auto _ : state) {
        state.PauseTiming();
        document = editOneRow(*document, ++step);
        if (!cold) {
            warm(*document, traMa);
        }
        tracker.thaoTac(++now);
        state.ResumeTiming();
        tracker.doiTaiLieu(*document, {"may-thi-cong", "Máy thi công", now}, tracked);
    }
    std::size_t values = 0;
    for (const auto& group : tracker.anhChup()) {
        values += group->muc.size();
    }
    state.counters["rows"] = static_cast<double>(rowsOf(*document).size());
    state.counters["tracked"] = static_cast<double>(values);
}
BENCHMARK(BM_ChangeMarksAfterOneEdit)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace

VELOR_BENCHMARK_MAIN()

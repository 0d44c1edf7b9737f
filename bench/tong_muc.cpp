// Speed of the whole investment total after one edit of a large document: the edited work item
// computed again, the other work items' results and the cost model taken from their memos where
// their inputs are the same objects, and the model's passes. Also an edit of the total's own
// record, which leaves every work item alone. The documents come from bench/make-large-document
// (folder VELOR_BENCH_DOCS, default /tmp/velor-bench), made from the norms file this benchmark
// loads (VELOR_NORMS_FILE, default the carried data/du-lieu/tt38-chot/tt38-dinh-muc.json).

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "bench/bench_support.h"
#include "bench/run_benchmarks.h"
#include "core/costs/tong_muc.h"
#include "core/document/json.h"
#include "core/norms/thu_vien.h"
#include "core/worksheet/tra_ma.h"

namespace {

using velor::json::Value;
using namespace velor::bench;

// Every cost of the catalog chosen, so that every pass does all the lookups.
Value withEveryCost(const Value& document)
{
    std::vector<Value> codes;
    for (const velor::KhoanTmdt& k : velor::danhMucTmdt()) {
        codes.emplace_back(k.ma);
    }
    const Value chosen =
        velor::json::setIn(document, {"tmdt", "bat"}, Value(velor::json::Array(std::move(codes))));
    return velor::json::setIn(chosen, {"tmdt", "tyLe", "dp-khoi-luong"}, "5");
}

// 0: a worksheet row edited; 1: a typed rate of the total edited.
void BM_InvestmentTotalAfterOneEdit(benchmark::State& state)
{
    std::optional<Value> document = openLarge(50000);
    if (!ready(state, document)) {
        return;
    }
    document = withEveryCost(*document);
    const velor::TraMa traMa(library());
    benchmark::DoNotOptimize(velor::tongMucDuAn(*document, traMa));
    std::size_t step = 0;
    std::size_t lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++step;
        document = state.range(0) == 0 ? editOneRow(*document, step)
                                       : velor::json::setIn(*document, {"tmdt", "tyLe", "bao-hiem"},
                                                            Value(std::to_string(step % 7) + ",1"));
        state.ResumeTiming();
        const auto total = velor::tongMucDuAn(*document, traMa);
        lines = total->dong.size();
        benchmark::DoNotOptimize(total);
    }
    state.counters["rows"] = static_cast<double>(rowsOf(*document).size());
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_InvestmentTotalAfterOneEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

VELOR_BENCHMARK_MAIN()

// Speed of recomputing a large work item after a one-cell edit, and the memory of an undo history
// of such edits. The documents come from bench/make-large-document (folder VELOR_BENCH_DOCS,
// default /tmp/velor-bench), made from the norms file this benchmark loads (VELOR_NORMS_FILE,
// default the carried data/du-lieu/tt38-chot/tt38-dinh-muc.json).

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_support.h"
#include "bench/heap.h"
#include "bench/run_benchmarks.h"
#include "core/norms/thu_vien.h"
#include "core/worksheet/compute_work_item.h"
#include "core/worksheet/environment.h"
#include "core/worksheet/tra_ma.h"
#include "core/worksheet/work_item_passes.h"

namespace {

using velor::json::Value;
using namespace velor::bench;

// One cell typed by the user: a measurement line's description, a task's typed quantity, or the
// name of any other row.
Value editOneCell(const Value& document, std::size_t step)
{
    const velor::json::Array& rows = rowsOf(document);
    const std::size_t at = (step * 7919) % rows.size();
    const std::string_view kind = rows[at].get("loai").stringOr();
    const std::string field = kind == "diengiai" ? "ten" : kind == "congtac" ? "klNhap" : "ten";
    const std::string text = kind == "nhom" || kind == "tongnhom" || kind == "nhomnhanh"
                                 ? rows[at].get("ten").stringOr() == "x" ? "y" : "x"
                                 : "2x" + std::to_string(step % 97 + 1) + ",5";
    return velor::json::setIn(document, {"hangMuc", 0, "dong", at, field}, text);
}

// One cell edited, then the work item recomputed, per iteration.
void recomputeAfterEdits(benchmark::State& state, std::string_view variant)
{
    std::optional<Value> document = openLarge(state.range(0), variant);
    if (!ready(state, document)) {
        return;
    }
    const velor::TraMa traMa(library());
    benchmark::DoNotOptimize(velor::computeWorkItem(rowsOf(*document), *document, traMa));
    std::size_t step = 0;
    bool looped = false;
    double computed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        document = editOneCell(*document, ++step);
        state.ResumeTiming();
        const auto result = velor::computeWorkItem(rowsOf(*document), *document, traMa);
        looped = looped || result->vongLap;
        computed += static_cast<double>(result->vet->dongTinhLai);
        benchmark::DoNotOptimize(result);
    }
    state.counters["rows"] = static_cast<double>(rowsOf(*document).size());
    // Rows computed again per edit, on average: the rest keep the results before the edit.
    state.counters["computed"] = computed / static_cast<double>(std::max<std::size_t>(step, 1));
    state.counters["vongLap"] = looped ? 1 : 0;
}

void BM_RecomputeAfterOneCellEdit(benchmark::State& state)
{
    recomputeAfterEdits(state, "");
}
BENCHMARK(BM_RecomputeAfterOneCellEdit)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);

// The same after an edit of a document whose lines hold 20 000 references between typed texts:
// 40-deep chains, circles of one to three lines (through ranges too) and plain references
// (bench/make-large-document --cross-references 20000).
void BM_RecomputeWithCrossReferences(benchmark::State& state)
{
    recomputeAfterEdits(state, "-refs");
}
BENCHMARK(BM_RecomputeWithCrossReferences)->Arg(50000)->Unit(benchmark::kMillisecond);

// The same document's work item computed whole, every row, as when a document is opened or an
// edit cannot build on the result before it.
void BM_ComputeWholeItemWithCrossReferences(benchmark::State& state)
{
    const std::optional<Value> document = openLarge(state.range(0), "-refs");
    if (!ready(state, document)) {
        return;
    }
    const velor::TraMa traMa(library());
    const auto env =
        std::make_shared<const velor::MoiTruongTinh>(velor::moiTruongTinh(*document, traMa));
    for (auto _ : state) {
        benchmark::DoNotOptimize(velor::tinhHangMuc(rowsOf(*document), env));
    }
}
BENCHMARK(BM_ComputeWholeItemWithCrossReferences)->Arg(50000)->Unit(benchmark::kMillisecond);

// The same document asked again: what every further sheet pays.
void BM_AskAgain(benchmark::State& state)
{
    const std::optional<Value> document = openLarge(state.range(0));
    if (!ready(state, document)) {
        return;
    }
    const velor::TraMa traMa(library());
    // The first answer computes; what is measured is every later one, which the memo serves.
    benchmark::DoNotOptimize(velor::computeWorkItem(rowsOf(*document), *document, traMa));
    for (auto _ : state) {
        benchmark::DoNotOptimize(velor::computeWorkItem(rowsOf(*document), *document, traMa));
    }
}
BENCHMARK(BM_AskAgain)->Arg(50000)->Unit(benchmark::kMicrosecond);

// A loaded 50 000-row document and 200 undo states that each changed one row, over the memory of
// the loaded document alone; and the same with the current state's result computed.
void BM_UndoHistoryMemory(benchmark::State& state)
{
    const velor::TraMa traMa(library());  // loaded before anything is counted
    for (auto _ : state) {
        const HeapGrowth grown(state);
        if (!grown.readable()) {
            return;
        }
        std::optional<Value> loaded = openLarge(50000);
        if (!ready(state, loaded)) {
            return;
        }
        const double one = grown.bytes();
        if (one <= 0) {
            state.SkipWithError("loading the document showed no growth of the heap");
            return;
        }
        std::vector<Value> history{*loaded};
        loaded.reset();
        history.reserve(201);
        for (std::size_t step = 1; step <= 200; ++step) {
            history.push_back(editOneCell(history.back(), step));
        }
        const double all = grown.bytes();
        const auto result = velor::computeWorkItem(rowsOf(history.back()), history.back(), traMa);
        const double withResult = grown.bytes();
        benchmark::DoNotOptimize(result);
        state.counters["states"] = static_cast<double>(history.size());
        state.counters["one_state_MB"] = one / 1e6;
        state.counters["history_MB"] = all / 1e6;
        state.counters["history_over_one"] = all / one;
        state.counters["result_MB"] = (withResult - all) / 1e6;
    }
}
BENCHMARK(BM_UndoHistoryMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

VELOR_BENCHMARK_MAIN()

// Speed of what the four cost sheets of a work item compute (consumption lines, unit price lines,
// mortar list, item summary) once the worksheet result is known, after a one-cell edit of a large
// work item. The documents come from bench/make-large-document (folder VELOR_BENCH_DOCS, default
// /tmp/velor-bench), made from the norms file this benchmark loads (VELOR_NORMS_FILE, default the
// carried data/du-lieu/tt38-chot/tt38-dinh-muc.json).

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "bench/bench_support.h"
#include "bench/run_benchmarks.h"
#include "core/costs/dong_don_gia.h"
#include "core/costs/dong_hao_phi.h"
#include "core/costs/phu_luc_vua.h"
#include "core/costs/tong_hop_hang_muc.h"
#include "core/costs/vat_tu.h"
#include "core/norms/thu_vien.h"
#include "core/worksheet/compute_work_item.h"
#include "core/worksheet/tra_ma.h"

namespace {

using velor::json::Value;
using namespace velor::bench;

// The four sheets' computations over one worksheet result.
std::size_t computeSheets(const Value& document,
                          const std::shared_ptr<const velor::KetQuaHangMuc>& result,
                          const velor::TraMa& traMa)
{
    const velor::json::Array& rows = rowsOf(document);
    const auto consumption = velor::lapDongHaoPhi(rows, result, traMa);
    const auto unitPrices = velor::lapDongDonGia(rows, result, document, traMa);
    const auto mortars = velor::lapPhuLucVua(rows, result, document, traMa);
    const auto summary = velor::tongHopHangMuc(result->tong, document);
    benchmark::DoNotOptimize(summary);
    return consumption->size() + unitPrices->size() + mortars->vua.size();
}

void BM_SheetsAfterOneEdit(benchmark::State& state)
{
    std::optional<Value> document = openLarge(state.range(0));
    if (!ready(state, document)) {
        return;
    }
    const velor::TraMa traMa(library());
    std::size_t step = 0;
    std::size_t lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        document = editOneRow(*document, ++step);
        const auto result = velor::computeWorkItem(rowsOf(*document), *document, traMa);
        state.ResumeTiming();
        lines = computeSheets(*document, result, traMa);
    }
    state.counters["rows"] = static_cast<double>(rowsOf(*document).size());
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_SheetsAfterOneEdit)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Each list alone, after an edit: what each sheet costs of the total above.
enum class Sheet { ConsumptionLines, UnitPriceLines, MortarList, Summary };

void BM_OneSheetAfterOneEdit(benchmark::State& state)
{
    std::optional<Value> document = openLarge(10000);
    if (!ready(state, document)) {
        return;
    }
    const auto sheet = static_cast<Sheet>(state.range(0));
    const velor::TraMa traMa(library());
    std::size_t step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        document = editOneRow(*document, ++step);
        const auto result = velor::computeWorkItem(rowsOf(*document), *document, traMa);
        state.ResumeTiming();
        const velor::json::Array& rows = rowsOf(*document);
        switch (sheet) {
        case Sheet::ConsumptionLines:
            benchmark::DoNotOptimize(velor::lapDongHaoPhi(rows, result, traMa));
            break;
        case Sheet::UnitPriceLines:
            benchmark::DoNotOptimize(velor::lapDongDonGia(rows, result, *document, traMa));
            break;
        case Sheet::MortarList:
            benchmark::DoNotOptimize(velor::lapPhuLucVua(rows, result, *document, traMa));
            break;
        case Sheet::Summary:
            benchmark::DoNotOptimize(velor::tongHopHangMuc(result->tong, *document));
            break;
        }
    }
}
// 0 consumption lines, 1 unit price lines, 2 mortar list (with its own consumption lines),
// 3 item summary.
BENCHMARK(BM_OneSheetAfterOneEdit)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The same with the worksheet computation the sheets stand on.
void BM_WorksheetAndSheetsAfterOneEdit(benchmark::State& state)
{
    std::optional<Value> document = openLarge(state.range(0));
    if (!ready(state, document)) {
        return;
    }
    const velor::TraMa traMa(library());
    std::size_t step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        document = editOneRow(*document, ++step);
        state.ResumeTiming();
        const auto result = velor::computeWorkItem(rowsOf(*document), *document, traMa);
        benchmark::DoNotOptimize(computeSheets(*document, result, traMa));
    }
}
BENCHMARK(BM_WorksheetAndSheetsAfterOneEdit)->Arg(10000)->Unit(benchmark::kMillisecond);

// Every further sheet, print or change mark asking for the same state.
void BM_SheetsAskedAgain(benchmark::State& state)
{
    const std::optional<Value> document = openLarge(state.range(0));
    if (!ready(state, document)) {
        return;
    }
    const velor::TraMa traMa(library());
    const auto result = velor::computeWorkItem(rowsOf(*document), *document, traMa);
    computeSheets(*document, result, traMa);
    for (auto _ : state) {
        benchmark::DoNotOptimize(computeSheets(*document, result, traMa));
    }
}
BENCHMARK(BM_SheetsAskedAgain)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The resource lists after a one-cell edit: the work item's three lists (consumption lines
// included) and the project lists over them, once the worksheet result is known.
void BM_ResourceListsAfterOneEdit(benchmark::State& state)
{
    std::optional<Value> document = openLarge(state.range(0));
    if (!ready(state, document)) {
        return;
    }
    const velor::TraMa traMa(library());
    std::size_t step = 0;
    std::size_t entries = 0;
    for (auto _ : state) {
        state.PauseTiming();
        document = editOneRow(*document, ++step);
        const auto result = velor::computeWorkItem(rowsOf(*document), *document, traMa);
        state.ResumeTiming();
        const velor::GiaDuAn prices(*document);
        entries = 0;
        for (const std::string_view group : {"VL", "NC", "M"}) {
            entries +=
                velor::danhSachVatTu(rowsOf(*document), result, prices, traMa, group)->size();
        }
        if (state.range(1) != 0) {
            benchmark::DoNotOptimize(velor::vatTuDuAn(*document, traMa));
        }
    }
    state.counters["rows"] = static_cast<double>(rowsOf(*document).size());
    state.counters["entries"] = static_cast<double>(entries);
}
// Second argument 0: the work item's lists alone; 1: with the project lists.
BENCHMARK(BM_ResourceListsAfterOneEdit)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({50000, 0})
    ->Args({50000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

VELOR_BENCHMARK_MAIN()

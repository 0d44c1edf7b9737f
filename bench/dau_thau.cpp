// Speed of the bidding tables after a one-cell edit of a large work item, once the worksheet
// result is known: the bid lines alone, the bid price page built from them, and the two package
// pages with the bid summary (which read every work item's summary and bid lines through their
// memos). The documents come from bench/make-large-document (folder VELOR_BENCH_DOCS, default
// /tmp/velor-bench), made from the norms file this benchmark loads (VELOR_NORMS_FILE, default the
// carried data/du-lieu/tt38-chot/tt38-dinh-muc.json).

#include <benchmark/benchmark.h>

#include <optional>

#include "bench/bench_support.h"
#include "bench/run_benchmarks.h"
#include "core/costs/gia_du_thau.h"
#include "core/worksheet/compute_work_item.h"
#include "core/worksheet/tra_ma.h"
#include "sheets/du_thau.h"
#include "sheets/goi_thau.h"
#include "sheets/th_gia_du_thau.h"

namespace {

using velor::json::Value;
using namespace velor::bench;

// 0: the bid lines; 1: with the "du-thau" page; 2: "th-gia-du-thau", "goi-thau-xd" and
// "goi-thau-tb".
void BM_BiddingTablesAfterOneEdit(benchmark::State& state)
{
    std::optional<Value> document = openLarge(state.range(1));
    if (!ready(state, document)) {
        return;
    }
    const velor::TraMa traMa(library());
    std::size_t step = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        document = editOneRow(*document, ++step);
        const auto result = velor::computeWorkItem(rowsOf(*document), *document, traMa);
        state.ResumeTiming();
        switch (state.range(0)) {
        case 0:
            rows = velor::lapGiaDuThau(rowsOf(*document), result, *document, traMa)->dong.size();
            break;
        case 1:
            rows =
                velor::sheets::dungTrangDuThau(*document, itemOf(*document), traMa, false).soDong();
            break;
        default:
            rows = velor::sheets::dungTrangThGiaDuThau(*document, traMa).soDong() +
                   velor::sheets::dungTrangGoiThauXD(*document, traMa).soDong() +
                   velor::sheets::dungTrangGoiThauTB(*document).soDong();
            break;
        }
    }
    state.counters["rows"] = static_cast<double>(rowsOf(*document).size());
    state.counters["pageRows"] = static_cast<double>(rows);
}
BENCHMARK(BM_BiddingTablesAfterOneEdit)
    ->ArgsProduct({{0, 1, 2}, {10000, 50000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

VELOR_BENCHMARK_MAIN()

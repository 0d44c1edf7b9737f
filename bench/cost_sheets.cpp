// Speed of building the four cost sheets of a work item ("hao-phi-vt", "don-gia-chi-tiet",
// "phu-luc-vua", "thdt-hang-muc") after a one-cell edit of a large work item, once the worksheet
// result is known: the line lists and the pages built from them (the pages share the rows of the
// tasks the edit left alone with the pages built before). Also the first build of the four pages
// and their line lists, when there is nothing to share yet. The documents come from
// bench/make-large-document (folder VELOR_BENCH_DOCS, default /tmp/velor-bench), made from the
// norms file this benchmark loads (VELOR_NORMS_FILE, default the carried
// data/du-lieu/tt38-chot/tt38-dinh-muc.json).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/run_benchmarks.h"
#include "core/costs/dong_don_gia.h"
#include "core/costs/dong_hao_phi.h"
#include "core/costs/phu_luc_vua.h"
#include "core/costs/tong_hop_hang_muc.h"
#include "core/norms/thu_vien.h"
#include "core/worksheet/compute_work_item.h"
#include "core/worksheet/tra_ma.h"
#include "sheets/don_gia_chi_tiet.h"
#include "sheets/hao_phi_vt.h"
#include "sheets/phu_luc_vua.h"
#include "sheets/thdt_hang_muc.h"

namespace {

using velor::json::Value;
using namespace velor::bench;

long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

enum class Sheet { HaoPhi, DonGia, PhuLucVua, TongHop, All };

std::size_t build(Sheet sheet, const Value& document,
                  const std::shared_ptr<const velor::KetQuaHangMuc>& result,
                  const velor::TraMa& traMa)
{
    using namespace velor::sheets;
    const Value& item = itemOf(document);
    std::size_t rows = 0;
    if (sheet == Sheet::HaoPhi || sheet == Sheet::All) {
        rows += dungTrangHaoPhiVatTu(document, item, result, traMa).soDong();
    }
    if (sheet == Sheet::DonGia || sheet == Sheet::All) {
        rows += dungTrangDonGiaChiTiet(document, item, result, traMa).soDong();
    }
    if (sheet == Sheet::PhuLucVua || sheet == Sheet::All) {
        rows += dungTrangPhuLucVua(document, item, result, traMa).soDong();
    }
    if (sheet == Sheet::TongHop || sheet == Sheet::All) {
        rows += dungTrangThdtHangMuc(document, item, result).soDong();
    }
    return rows;
}

// 0 "hao-phi-vt", 1 "don-gia-chi-tiet", 2 "phu-luc-vua", 3 "thdt-hang-muc", 4 all four.
void BM_CostSheetsAfterOneEdit(benchmark::State& state)
{
    std::optional<Value> document = openLarge(10000);
    if (!ready(state, document)) {
        return;
    }
    const auto sheet = static_cast<Sheet>(state.range(0));
    const velor::TraMa traMa(library());
    std::size_t step = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        document = editOneRow(*document, ++step);
        const auto result = velor::computeWorkItem(rowsOf(*document), *document, traMa);
        state.ResumeTiming();
        rows = build(sheet, *document, result, traMa);
    }
    state.counters["rows"] = static_cast<double>(rowsOf(*document).size());
    state.counters["pageRows"] = static_cast<double>(rows);
}
BENCHMARK(BM_CostSheetsAfterOneEdit)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The pages alone, their line lists already known (a second sheet, print or export of the same
// state).
void BM_CostSheetsAskedAgain(benchmark::State& state)
{
    const std::optional<Value> document = openLarge(10000);
    if (!ready(state, document)) {
        return;
    }
    const velor::TraMa traMa(library());
    const auto result = velor::computeWorkItem(rowsOf(*document), *document, traMa);
    build(Sheet::All, *document, result, traMa);
    for (auto _ : state) {
        benchmark::DoNotOptimize(build(Sheet::All, *document, result, traMa));
    }
}
BENCHMARK(BM_CostSheetsAskedAgain)->Unit(benchmark::kMillisecond);

// The four pages of a work item built with nothing to share, their line lists included: what
// opening the work item costs. Each pass edits one row, so that no memoised list is found. The
// previous pass's pages are released with the clock stopped: a view lets go of its old page after
// showing the new one, and releasing is timed on its own below.
void BM_CostSheetsFirstBuild(benchmark::State& state)
{
    std::optional<Value> document = openLarge(10000);
    if (!ready(state, document)) {
        return;
    }
    const velor::TraMa traMa(library());
    const velor::BaNhom none;
    std::size_t step = 0;
    std::size_t pageRows = 0;
    std::vector<velor::sheets::Trang> pages;
    std::vector<std::shared_ptr<const void>> lists;
    const long faultsBefore = minorFaults();
    for (auto _ : state) {
        state.PauseTiming();
        pages.clear();
        lists.clear();
        document = editOneRow(*document, ++step);
        const velor::json::Array& rows = rowsOf(*document);
        const auto result = velor::computeWorkItem(rows, *document, traMa);
        state.ResumeTiming();
        using namespace velor::sheets;
        const Value& item = itemOf(*document);
        const auto consumption = velor::lapDongHaoPhi(rows, result, traMa);
        const auto prices = velor::lapDongDonGia(rows, result, *document, traMa);
        const auto mortar = velor::lapPhuLucVua(rows, result, *document, traMa);
        pages.push_back(trangHaoPhiVatTu(*document, item, *consumption));
        pages.push_back(trangDonGiaChiTiet(*document, item, *prices));
        pages.push_back(trangPhuLucVua(*document, item, *mortar));
        pages.push_back(trangThdtHangMuc(
            *document, item, velor::tongHopHangMuc(result ? result->tong : none, *document)));
        lists = {consumption, prices, mortar};
        pageRows = 0;
        for (const Trang& page : pages) {
            pageRows += page.soDong();
        }
        benchmark::DoNotOptimize(pageRows);
    }
    state.counters["pageRows"] = static_cast<double>(pageRows);
    // Fresh memory is paid for in page faults, which the timing of a loaded machine hides.
    state.counters["faults"] = benchmark::Counter(static_cast<double>(minorFaults() - faultsBefore),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CostSheetsFirstBuild)->Unit(benchmark::kMillisecond);

// Letting go of the four pages and their lists of a 10,000-row work item.
void BM_CostSheetsRelease(benchmark::State& state)
{
    std::optional<Value> document = openLarge(10000);
    if (!ready(state, document)) {
        return;
    }
    const velor::TraMa traMa(library());
    std::size_t step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        document = editOneRow(*document, ++step);
        const velor::json::Array& rows = rowsOf(*document);
        const auto result = velor::computeWorkItem(rows, *document, traMa);
        const Value& item = itemOf(*document);
        auto consumption = velor::lapDongHaoPhi(rows, result, traMa);
        auto prices = velor::lapDongDonGia(rows, result, *document, traMa);
        std::vector<velor::sheets::Trang> pages;
        pages.push_back(velor::sheets::trangHaoPhiVatTu(*document, item, *consumption));
        pages.push_back(velor::sheets::trangDonGiaChiTiet(*document, item, *prices));
        state.ResumeTiming();
        pages.clear();
        consumption.reset();
        prices.reset();
    }
}
BENCHMARK(BM_CostSheetsRelease)->Unit(benchmark::kMillisecond);

}  // namespace

VELOR_BENCHMARK_MAIN()

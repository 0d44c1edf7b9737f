// Speed of reading and writing a large estimate file, of one-row edits of a large work item, and
// the memory an undo history of such edits costs (as the allocator reports its heap).

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "bench/heap.h"
#include "bench/run_benchmarks.h"
#include "core/document/document.h"

namespace {

using velor::bench::HeapGrowth;
using velor::json::Array;
using velor::json::Object;
using velor::json::Value;

// The kind and content of a row follow from n alone, so the generated documents are the same on
// every run. Ids are unique within one work item only, because each work item numbers its rows
// from 0. For n = 201 the result is a "congtac" row with ma "AB.11201", klNhap "201,25" and an
// empty ghiChu, since 201 % 7 is 5.
Value row(int n)
{
    const std::string number = std::to_string(n);
    // Tested before the n % 3 case, so it wins where both hold: row 200 is a "nhom" row although
    // 200 % 3 is 2. Row 0 lands here too.
    if (n % 100 == 0) {
        return Object{{"id", "h" + number},
                      {"loai", "nhom"},
                      {"ten", "Hạng mục con " + number},
                      {"danhSo", "lama"}};
    }
    if (n % 3 == 2) {
        return Object{{"id", "d" + number},
                      {"loai", "diengiai"},
                      {"ten", "Móng M" + number + ": 2x3,5x" + std::to_string(n % 17) + " = 7"}};
    }
    return Object{{"id", "r" + number},
                  {"loai", "congtac"},
                  {"ma", "AB." + std::to_string(11000 + n % 900)},
                  {"ten", "Bê tông móng đá 1x2, vữa mác 250, chiều rộng <= 250 cm, số " + number},
                  {"donVi", "m3"},
                  {"klNhap", std::to_string(n % 1000) + ",25"},
                  {"heSo", Object{{"vl", "1"}, {"nc", "1,05"}, {"m", "1"}}},
                  {"ghiChu", n % 7 == 0 ? "kiểm tra lại bản vẽ KC-0" + number : ""}};
}

Value workItem(int id, int rows)
{
    std::vector<Value> list;
    list.reserve(static_cast<std::size_t>(rows));
    for (int n = 0; n < rows; ++n) {
        list.push_back(row(n));
    }
    // Appended rather than prepended: GCC 12 at -O3 warns wrongly (-Wrestrict) about a short
    // literal put before a temporary string.
    return Object{{"id", std::string("w").append(std::to_string(id))},
                  {"ten", "Hạng mục " + std::to_string(id)},
                  {"dong", Array(std::move(list))}};
}

Value documentOf(int workItems, int rowsEach)
{
    std::vector<Value> items;
    for (int i = 0; i < workItems; ++i) {
        items.push_back(workItem(i, rowsEach));
    }
    Object prices;
    // The keys run from "VL.0" at "1000,5" to "VL.2999" at "3999,5", written with a decimal comma
    // like the quantities in the rows.
    for (int i = 0; i < 3000; ++i) {
        prices = prices.set("VL." + std::to_string(i), std::to_string(1000 + i) + ",5");
    }
    return Object{{"dinhDang", "du-toan/1"},
                  {"quyUocSo", 1},
                  {"ten", "Dự án thử"},
                  {"gia", prices},
                  {"hangMuc", Array(std::move(items))}};
}

// About 20 MB written with one blank of indentation.
const std::string& largeFile()
{
    // Built on the first call and then shared by the read and write benchmarks. Each of them calls
    // this before its loop, so generating the 80,000 rows stays out of the timing.
    static const std::string text = velor::saveFile(documentOf(8, 10000));
    return text;
}

void BM_ParseLargeFile(benchmark::State& state)
{
    const std::string& text = largeFile();
    for (auto _ : state) {
        // Declared inside the loop, so the time of a pass includes destroying the parsed tree as
        // well as building it.
        velor::json::Parsed parsed = velor::json::parse(text);
        benchmark::DoNotOptimize(parsed.value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_ParseLargeFile)->Unit(benchmark::kMillisecond);

void BM_OpenLargeFile(benchmark::State& state)
{
    const std::string& text = largeFile();
    for (auto _ : state) {
        velor::OpenedFile opened = velor::openFile(text);
        benchmark::DoNotOptimize(opened.document);
    }
}
BENCHMARK(BM_OpenLargeFile)->Unit(benchmark::kMillisecond);

void BM_WriteLargeDocument(benchmark::State& state)
{
    const Value document = *velor::json::parse(largeFile()).value;
    const int indent = static_cast<int>(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = velor::json::write(document, indent);
        // The size depends on the indent, so it is taken from the output; every pass writes the
        // same document, which makes the last size valid for all of them.
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_WriteLargeDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_EditOneRowOf50000(benchmark::State& state)
{
    Value document = documentOf(1, 50000);
    std::size_t at = 0;
    for (auto _ : state) {
        // 7919 shares no factor with 50000, so the edits jump about the list and reach every row
        // once before any repeats: 7919, 15838, and after seven steps 5433. Each edit starts from
        // the document the previous one left.
        at = (at + 7919) % 50000;
        document = velor::json::setIn(document, {"hangMuc", 0, "dong", at, "ten"},
                                      "sửa " + std::to_string(at));
        benchmark::DoNotOptimize(document);
    }
}
BENCHMARK(BM_EditOneRowOf50000);

void BM_RestoreSubtotalsOf50000(benchmark::State& state)
{
    // The rows go through restoreSubtotals once before the clock starts, so the loop times a call
    // on rows that have already been restored. The temporary document lives until the end of this
    // statement, long enough for the array to be read from it.
    const Array rows = velor::restoreSubtotals(
        *velor::json::getIn(documentOf(1, 50000), {"hangMuc", 0, "dong"}).asArray());
    for (auto _ : state) {
        benchmark::DoNotOptimize(velor::restoreSubtotals(rows));
    }
}
BENCHMARK(BM_RestoreSubtotalsOf50000)->Unit(benchmark::kMicrosecond);

// 200 undo states of a 50 000-row document, each changing one row: the live memory of all of
// them over that of one.
void BM_UndoHistoryMemory(benchmark::State& state)
{
    for (auto _ : state) {
        // Created before the history, so that the first document and all later states count as
        // growth.
        const HeapGrowth grown(state);
        if (!grown.readable()) {
            return;
        }
        std::vector<Value> history;
        // Room for the first state and 200 edits, taken before the first reading so that the
        // vector's own buffer is in both figures and does not grow between them.
        history.reserve(201);
        history.push_back(documentOf(1, 50000));
        const double one = grown.bytes();
        // This figure divides the total below, so zero must not get past here.
        if (one <= 0) {
            state.SkipWithError("building the document showed no growth of the heap");
            return;
        }
        for (std::size_t step = 0; step < 200; ++step) {
            const std::size_t at = (step * 7919) % 50000;
            history.push_back(velor::json::setIn(history.back(), {"hangMuc", 0, "dong", at, "ten"},
                                                 "sửa lần " + std::to_string(step)));
        }
        // Read while history still holds all 201 states. Were nothing shared between them,
        // history_over_one would come out near 201; the closer it is to 1, the less each edit
        // adds.
        const double all = grown.bytes();
        state.counters["states"] = static_cast<double>(history.size());
        state.counters["one_state_MB"] = one / 1e6;
        state.counters["history_MB"] = all / 1e6;
        state.counters["history_over_one"] = all / one;
    }
}
// One pass is enough because the result is in the memory counters, not in the time.
BENCHMARK(BM_UndoHistoryMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

VELOR_BENCHMARK_MAIN()

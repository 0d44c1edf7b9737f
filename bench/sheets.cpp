// Speed of making the printed worksheet of a work item of 10,000 rows: building its page, laying
// the hand edits over it and laying it out into pages. Text is measured at 7 pixels per character
// through the width cache; the work item is made here (headings of 20 tasks, each with two
// measurement lines and typed unit prices, and a subtotal).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/run_benchmarks.h"
#include "core/document/json.h"
#include "core/worksheet/compute_work_item.h"
#include "core/worksheet/tra_ma.h"
#include "sheets/cong_trinh_page.h"
#include "sheets/margins.h"
#include "sheets/overlay_apply.h"
#include "sheets/sheet_layout.h"
#include "sheets/text_measure.h"

namespace {

using velor::json::Array;
using velor::json::Object;
using velor::json::Value;

// Builds groups of a heading, up to 20 tasks of three rows each, and a subtotal: 62 rows when
// full. The row count is a lower bound that can be passed by one. For 10,000, 161 full groups give
// 9,982 rows, a group of five tasks brings 9,999, and a last heading with its subtotal ends at
// 10,001.
Value largeDocument(std::size_t rowCount)
{
    std::vector<Value> rows;
    rows.reserve(rowCount);
    std::size_t n = 0;
    // Numbers rows in the order they are made, with one counter for the whole document, so no id
    // repeats: the first group runs from r0 to r61 and the next heading is r62.
    const auto id = [&n] {
        char text[24];
        std::snprintf(text, sizeof text, "r%zu", n++);
        return std::string(text);
    };
    while (rows.size() < rowCount) {
        const std::string heading = id();
        // The number in the name is the row's position, not a count of headings: 0, then 62, then
        // 124.
        rows.emplace_back(Object{{"id", heading},
                                 {"loai", "nhom"},
                                 {"ten", "Phần công việc số " + std::to_string(rows.size())},
                                 {"danhSo", "lama"}});
        // The 4 stands for the three rows of a task plus the subtotal that must still follow.
        for (int t = 0; t < 20 && rows.size() + 4 <= rowCount; ++t) {
            // Restarts at 0 in each group, so codes and names repeat between groups while ids do
            // not.
            const std::string k = std::to_string(t);
            rows.emplace_back(Object{
                {"id", id()},
                {"loai", "congtac"},
                {"ma", "AF.112" + k},
                {"ten", "Bê tông móng, đá 1x2, mác 200, chiều rộng móng ≤ 250 cm, đợt " + k},
                {"donVi", "m³"},
                {"donGiaNhap", Object{{"vl", "1.234.567"}, {"nc", "234.567"}, {"m", "45.678"}}}});
            rows.emplace_back(Object{
                {"id", id()}, {"loai", "diengiai"}, {"ten", "Móng M" + k + ": 2x1,2x0,8x" + k}});
            rows.emplace_back(Object{{"id", id()},
                                     {"loai", "diengiai"},
                                     {"ten", "Cổ móng: (0,22+0,3)x1,1x" + k + "/2"}});
        }
        // Points back to its group's heading by id, which is why that id was kept: the first
        // subtotal, r61, names r0.
        rows.emplace_back(Object{
            {"id", id()}, {"loai", "tongnhom"}, {"ten", "TỔNG ĐẦU MỤC"}, {"dauMuc", heading}});
    }
    Object item{{"id", "hm1"}, {"ten", "Nhà lớn"}, {"dong", Array(std::move(rows))}};
    return Object{{"dinhDang", "du-toan/1"},
                  {"ten", "Công trình thử"},
                  {"heSoDinhMuc", Object{{"vl", "1"}, {"nc", "1"}, {"m", "1"}}},
                  {"hangMuc", Array::of({Value(std::move(item))})}};
}

// Member order matters: item is taken from document, and result is computed from both, so each
// must be initialised after the ones it uses.
struct Fixture {
    Value document = largeDocument(10'000);
    const Value& item = document.get("hangMuc")[0];
    std::shared_ptr<const velor::KetQuaHangMuc> result =
        velor::computeWorkItem(*item.get("dong").asArray(), document, velor::TraMa());
};

// Made on the first call and shared by both benchmarks. They call it ahead of their loops, so
// generating and computing the work item is never timed.
const Fixture& fixture()
{
    static const Fixture made;
    return made;
}

void BM_BuildWorksheetPage(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state) {
        auto page = velor::sheets::dungTrangCongTrinh(f.document, f.item, *f.result, {});
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(BM_BuildWorksheetPage)->Unit(benchmark::kMillisecond);

// Everything printing does after the computation, with a fresh width cache each time.
void BM_BuildOverlayAndPaginate(benchmark::State& state)
{
    const Fixture& f = fixture();
    const velor::sheets::DoTheoKyTu perCharacter(7);
    std::size_t pages = 0;
    for (auto _ : state) {
        // Made inside the loop on purpose: a cache kept between passes would already hold the
        // widths, and later passes would skip the measuring.
        const velor::sheets::DoCoNho measure(perCharacter);
        auto page = velor::sheets::dungTrangCongTrinh(f.document, f.item, *f.result, {});
        // Needs the page whole, so it runs before the next line moves page.trang away. The id must
        // match the one largeDocument gives its work item.
        const auto overlays = velor::sheets::lopPhuCongTrinh(f.document, "hm1", page);
        const auto shown = velor::sheets::phuTrang(std::move(page.trang), overlays);
        const auto layout = velor::sheets::boTriTrang(shown, velor::sheets::leCua(f.document),
                                                      measure, {.in = true, .congTrinh = true});
        // Every pass lays out the same input, so the count from the last one serves for the
        // counter.
        pages = layout.trang.size();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_BuildOverlayAndPaginate)->Unit(benchmark::kMillisecond);

}  // namespace

// Stands outside the unnamed namespace because it expands to main, which must be global to be the
// program's entry point.
VELOR_BENCHMARK_MAIN()

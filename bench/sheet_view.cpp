// Speed of the sheet view over a sheet page of 3,000 table rows (a resource summary's shape: an
// order number, a name that sometimes wraps, a unit and three amounts, a bold subtotal every 50
// rows, two signature blocks below): the first paint of a new view, and one scroll step of three
// rows. Offscreen.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QApplication>
#include <QScrollBar>
#include <QTableView>

#include "bench/widget_bench_main.h"
#include "core/document/json.h"
#include "sheets/builder.h"
#include "sheets/titles.h"
#include "ui/sheet_view/grid_table.h"
#include "ui/sheet_view/luoi_trang.h"

namespace {

using namespace velor;
using namespace velor::sheets;

O cell(std::string text, DinhDang style = {}, bool wraps = false)
{
    O made;
    made.gt = std::move(text);
    made.dd = std::move(style);
    made.xuong = wraps;
    made.lienKet = true;
    return made;
}

Trang largePage(int rows)
{
    SheetBuilder b({40, 300, 60, 120, 120, 140});
    dongTieuDe(b, "BẢNG TỔNG HỢP VẬT TƯ");
    dongNhan(b, "Công trình", "Nhà làm việc 5 tầng");
    b.dongBang({{0, cell("STT", dam())},
                {1, cell("Tên vật tư", dam())},
                {2, cell("Đơn vị", dam())},
                {3, cell("Khối lượng", dam())},
                {4, cell("Đơn giá", dam())},
                {5, cell("Thành tiền", dam())}});
    for (int i = 1; i <= rows; ++i) {
        const bool subtotal = i % 50 == 0;
        const DinhDang style = subtotal ? dam() : DinhDang();
        const std::string name = i % 7 == 0 ? "Thép tròn đường kính nhỏ hơn hoặc bằng 10 mm, "
                                              "loại CB240-T, cắt uốn tại hiện trường"
                                            : "Xi măng PCB40 số " + std::to_string(i);
        b.dongBang({{0, cell(std::to_string(i), style)},
                    {1, cell(name, style, true)},
                    {2, cell("kg", style)},
                    {3, cell("1.234,56", ghepKieu({style, phai()}))},
                    {4, cell("15.600", ghepKieu({style, phai()}))},
                    {5, cell("19.259.136", ghepKieu({style, phai()}))}});
    }
    Trang page = b.ket();
    // Two signers under the table, drawn over the grid on every paint.
    page.kyMacDinh = json::parse(R"({"khoi": [
        {"id": "md0", "x": 0, "rong": 0.5, "y": 52, "cao": 78, "chucDanh": "NGƯỜI LẬP"},
        {"id": "md1", "x": 0.5, "rong": 0.5, "y": 26, "cao": 78, "chucDanh": "NGƯỜI CHỦ TRÌ",
         "ngay": true}]})")
                         .value.value_or(json::Value());
    return page;
}

ui::XuLyLuoi noHandlers()
{
    return {};
}

void firstPaint(benchmark::State& state)
{
    const Trang page = largePage(3000);
    const json::Value duAn = json::Object{{"tenCongTrinh", "Thử"}};
    for (auto _ : state) {
        ui::LuoiTrang view(noHandlers());
        view.resize(1400, 800);
        view.hien(page, "vat-lieu", duAn);
        view.show();
        benchmark::DoNotOptimize(view.grab());
    }
}
BENCHMARK(firstPaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void scrollStep(benchmark::State& state)
{
    const Trang page = largePage(3000);
    const json::Value duAn = json::Object{{"tenCongTrinh", "Thử"}};
    ui::LuoiTrang view(noHandlers());
    view.resize(1400, 800);
    view.hien(page, "vat-lieu", duAn);
    view.show();
    QScrollBar* bar = view.bang()->verticalScrollBar();
    QWidget* viewport = view.bang()->viewport();
    benchmark::DoNotOptimize(viewport->grab());
    if (view.moHinh().rowCount() < 3000) {
        state.SkipWithError("the page was not shown");
    }
    // Three rows down, then drawing what the viewport shows; from the bottom back to the top, so
    // that every step really moves (a step past the end would draw the same rows again).
    constexpr int kThreeRows = 78;
    const int end = bar->maximum();
    if (end < 100 * kThreeRows) {
        state.SkipWithError("the page does not scroll far enough to measure");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        bar->setValue((step++ * kThreeRows) % end);
        benchmark::DoNotOptimize(viewport->grab());
    }
    state.counters["scrollEndPx"] = end;
}
BENCHMARK(scrollStep)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return velor::bench::runWidgetBenchmarks(argc, argv);
}

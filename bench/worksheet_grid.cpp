// Speed of the worksheet grid on the generated 10,000-row work item, offscreen: a confirmed cell
// edit until the grid has repainted (the set-cell operation, the undo step, the computation, the
// model's changed rows and the paint), scrolling one page, the first showing of the screen, and
// opening the 10,000- and 50,000-row documents until the grid is painted.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <QApplication>
#include <QScrollBar>

#include "bench/bench_support.h"
#include "bench/widget_bench_main.h"
#include "core/document/estimate_file.h"
#include "core/worksheet/tra_ma.h"
#include "ui/document_store.h"
#include "ui/worksheet/worksheet_grid.h"
#include "ui/worksheet/worksheet_model.h"
#include "ui/worksheet/worksheet_view.h"

namespace {

using namespace velor;

// The screen over a store of the large document, redrawn after every change as the window does.
struct Screen {
    ui::DocumentStore store;
    ui::WorksheetView view;
    TraMa traMa;

    explicit Screen(json::Value duAn) : store(std::move(duAn)), view(store), traMa(bench::library())
    {
        store.chonHangMuc(std::string(bench::itemOf(store.hienTai()).get("id").stringOr()));
        QObject::connect(&store, &ui::DocumentStore::changed, &view, [this] { show(); });
        view.resize(1400, 860);
        view.show();
        show();
    }

    void show() { view.showInputs(ui::SheetInputs{&store.trangThai(), traMa, &bench::library()}); }
};

std::unique_ptr<Screen> openScreen(benchmark::State& state)
{
    const std::optional<json::Value> document = bench::openLarge(10'000);
    if (!bench::ready(state, document)) {
        return nullptr;
    }
    auto screen = std::make_unique<Screen>(*document);
    benchmark::DoNotOptimize(screen->view.grid()->viewport()->grab());
    return screen;
}

// The typed quantity of the work item's row `id`.
std::string quantityOf(const json::Value& document, const std::string& id)
{
    for (const json::Value& row : bench::rowsOf(document)) {
        if (row.get("id").stringOr() == id) {
            return std::string(row.get("klNhap").stringOr());
        }
    }
    return {};
}

// The first task row that is on screen, for typing its quantity.
int visibleTask(const ui::WorksheetModel& model)
{
    for (int r = 0; r < model.soDong(); ++r) {
        const DongLuoi& row = model.dong(r);
        if (row.loai == LoaiDongLuoi::HangMuc &&
            model.cacDongHangMuc()[row.viTri].get("loai").stringOr() == "congtac") {
            return r;
        }
    }
    return -1;
}

void confirmedEditToRepaint(benchmark::State& state)
{
    const std::unique_ptr<Screen> screen = openScreen(state);
    if (!screen) {
        return;
    }
    ui::WorksheetGrid& grid = *screen->view.grid();
    const ui::WorksheetModel& model = *screen->view.model();
    const int row = visibleTask(model);
    if (row < 0) {
        state.SkipWithError("no task row to edit");
        return;
    }
    const std::string id = model.dong(row).id;
    int step = 0;
    std::string typed;
    for (auto _ : state) {
        typed = std::to_string(10 + step++ % 50) + ",5";
        grid.denO(id, "kl");
        grid.batDauSua(QString::fromStdString(typed));
        grid.xacNhanSua();
        benchmark::DoNotOptimize(grid.viewport()->grab());
    }
    // An edit that never reached the document would time an idle grid.
    if (model.dong(model.dongCua(id)).loai != LoaiDongLuoi::HangMuc) {
        state.SkipWithError("the edited row went away");
    } else if (quantityOf(screen->store.hienTai(), id) != typed) {
        state.SkipWithError("the typed quantity did not reach the document");
    }
}
BENCHMARK(confirmedEditToRepaint)->Unit(benchmark::kMillisecond);

// Typing a task on the new row: a row more, so the grid lays its rows out again.
void newRowToRepaint(benchmark::State& state)
{
    const std::unique_ptr<Screen> screen = openScreen(state);
    if (!screen) {
        return;
    }
    ui::WorksheetGrid& grid = *screen->view.grid();
    const std::size_t rowsBefore = bench::rowsOf(screen->store.hienTai()).size();
    int step = 0;
    for (auto _ : state) {
        grid.denO("__moi__", "ten");
        grid.batDauSua(QStringLiteral("Xây tường gạch đặc số ") + QString::number(step++));
        grid.xacNhanSua();
        benchmark::DoNotOptimize(grid.viewport()->grab());
    }
    const std::size_t added = bench::rowsOf(screen->store.hienTai()).size() - rowsBefore;
    if (added != static_cast<std::size_t>(step)) {
        state.SkipWithError("typing on the new row did not add a row each time");
    }
}
BENCHMARK(newRowToRepaint)->Unit(benchmark::kMillisecond);

void scrollOnePage(benchmark::State& state)
{
    const std::unique_ptr<Screen> screen = openScreen(state);
    if (!screen) {
        return;
    }
    QScrollBar* bar = screen->view.grid()->verticalScrollBar();
    QWidget* viewport = screen->view.grid()->viewport();
    if (bar->maximum() < 2 * bar->pageStep()) {
        state.SkipWithError("the grid does not scroll: nothing to measure");
        return;
    }
    int page = 0;
    for (auto _ : state) {
        bar->setValue((page++ * bar->pageStep()) % std::max(1, bar->maximum()));
        benchmark::DoNotOptimize(viewport->grab());
    }
}
BENCHMARK(scrollOnePage)->Unit(benchmark::kMillisecond);

void firstShow(benchmark::State& state)
{
    const std::optional<json::Value> document = bench::openLarge(10'000);
    if (!bench::ready(state, document)) {
        return;
    }
    for (auto _ : state) {
        // A fresh copy of the rows, so that nothing is remembered from the last round.
        Screen screen(bench::editOneRow(*document, static_cast<std::size_t>(state.iterations())));
        benchmark::DoNotOptimize(screen.view.grid()->viewport()->grab());
    }
}
BENCHMARK(firstShow)->Unit(benchmark::kMillisecond)->Iterations(5);

// Opening a generated document until its worksheet is on screen: the file read, parsed and made
// ready as the window opens one, then the grid's first painting. Each round parses anew, so
// nothing is remembered from the round before.
void openToGrid(benchmark::State& state)
{
    const std::filesystem::path path = bench::largeDocumentPath(state.range(0));
    if (!bench::ready(state, std::filesystem::exists(path) ? std::optional(json::Value())
                                                           : std::nullopt)) {
        return;
    }
    for (auto _ : state) {
        const std::optional<json::Value> document = openFile(bench::readAll(path)).document;
        if (!document) {
            state.SkipWithError("the document does not open");
            return;
        }
        Screen screen(*document);
        benchmark::DoNotOptimize(screen.view.grid()->viewport()->grab());
    }
}
BENCHMARK(openToGrid)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    return velor::bench::runWidgetBenchmarks(argc, argv);
}

// Speed of printing a large worksheet: its first 300 pages written as one PDF file, and the
// preparation (computation, page build, layout measured with the real fonts) before it. The
// document comes from bench/make-large-document (folder VELOR_BENCH_DOCS, default
// /tmp/velor-bench, file large-10000.dutoan.json).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "bench/bench_support.h"
#include "bench/run_benchmarks.h"
#include "core/document/estimate_file.h"
#include "core/norms/thu_vien.h"
#include "core/worksheet/tra_ma.h"
#include "data/embedded.h"
#include "output/render_device.h"
#include "output/render_measure.h"
#include "output/render_print_set.h"
#include "output/render_worksheet.h"
#include "sheets/margins.h"

namespace {

// Used three times over: the minimum the worksheet must reach, the length the page list is cut to,
// and so the work behind each timing. The 300 in the benchmark's name, error text and file name is
// written out separately and has to change with it.
constexpr std::size_t kPages = 300;

struct Large {
    velor::json::Value duAn;
    std::shared_ptr<const velor::ThuVien> library;
};

// Loads the document and the norms on the first call and keeps the outcome for the whole run. A
// failed load is kept too, so later calls return the same null without trying again. The pointer
// stays valid until the program exits.
const Large* large()
{
    static const std::unique_ptr<Large> loaded = []() -> std::unique_ptr<Large> {
        velor::OpenedFile opened =
            velor::openFile(velor::bench::readAll(velor::bench::largeDocumentPath(10000)));
        velor::KetQuaTaiDinhMuc norms = velor::taiThuVien(velor::embedded::tt38DinhMuc());
        if (!opened.document || !norms.thuVien) {
            return nullptr;
        }
        auto made = std::make_unique<Large>();
        made->duAn = std::move(*opened.document);
        made->library = std::make_shared<const velor::ThuVien>(std::move(*norms.thuVien));
        return made;
    }();
    return loaded.get();
}

// Prepares only the first work item, so the document must hold a non-empty "hangMuc" array;
// neither the array nor its first element is checked here.
velor::output::SheetInPtr prepare(const Large& doc)
{
    const velor::TraMa traMa(*doc.library);
    const velor::json::Value& item = (*doc.duAn.get("hangMuc").asArray())[0];
    return velor::output::chuanBiCongTrinh(doc.duAn, item, traMa, velor::output::doChuChung());
}

void BM_PrepareLargeWorksheet(benchmark::State& state)
{
    // Loading happens before the loop, so reading the file and parsing the norms stay out of the
    // figure.
    const Large* doc = large();
    if (doc == nullptr) {
        state.SkipWithError("no large-10000.dutoan.json: run bench/make-large-document");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(prepare(*doc));
    }
}
BENCHMARK(BM_PrepareLargeWorksheet)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Pdf300Pages(benchmark::State& state)
{
    const Large* doc = large();
    if (doc == nullptr) {
        state.SkipWithError("no large-10000.dutoan.json: run bench/make-large-document");
        return;
    }
    // Prepared once, outside the timed loop: this benchmark measures only the writing of the PDF.
    const std::vector<velor::output::SheetInPtr> sheets = {prepare(*doc)};
    std::vector<velor::output::TrangBo> pages = velor::output::trangCuaBo(sheets);
    // Must come before the resize, which would pad a shorter list with default-made pages instead
    // of failing.
    if (pages.size() < kPages) {
        state.SkipWithError("the worksheet has fewer than 300 pages");
        return;
    }
    pages.resize(kPages);
    // A folder of this run's own: two runs on one machine must not write the same file.
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    // Each pass writes to this same path, and the folder is deleted with its contents when the
    // function returns.
    const QString path = folder.filePath(QStringLiteral("velor-bench-300.pdf"));
    for (auto _ : state) {
        const QString error = velor::output::ghiPdf(path, pages, velor::output::ViTriSo::DuoiGiua,
                                                    velor::sheets::leCua(doc->duAn));
        if (!error.isEmpty()) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
    }
    state.counters["pages"] = static_cast<double>(pages.size());
    // Reads the file left by the last pass, while the temporary folder still exists.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path.toStdString()));
}
BENCHMARK(BM_Pdf300Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    // Has to be set before the application object is made, because Qt picks its platform plugin in
    // that constructor. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Qt is shown only the program name, so it cannot take or remove flags meant for the benchmark
    // library, which gets the full argc below. Qt keeps a reference to this variable, so it must
    // outlive app.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    return velor::bench::runBenchmarks(argc, argv);
}

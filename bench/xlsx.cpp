// Speed of writing the Excel workbook of a large worksheet, with its link formulas resolved and
// without. The worksheet is prepared for printing once, outside the timing; the documents come
// from bench/make-large-document (folder VELOR_BENCH_DOCS, default /tmp/velor-bench).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/run_benchmarks.h"
#include "core/document/estimate_file.h"
#include "core/norms/thu_vien.h"
#include "core/worksheet/tra_ma.h"
#include "output/xlsx_export.h"
#include "output/xlsx_prepared.h"
#include "sheets/cong_trinh_page.h"
#include "sheets/overlays.h"
#include "sheets/prepared_sheet.h"
#include "sheets/text_measure.h"

namespace {

using velor::json::Value;
using namespace velor::bench;

// Opens the document of that many rows and builds the printable sheet of its first work item. A
// missing file, a document that does not open and a sheet that cannot be made all come back as
// nullopt, so the caller cannot tell them apart.
std::optional<velor::xlsx::SheetXuat> preparedWorksheet(std::int64_t rows)
{
    const std::filesystem::path path = largeDocumentPath(rows);
    if (!std::filesystem::exists(path)) {
        return std::nullopt;
    }
    // Static, so the norms are parsed on the first call that finds its document and reused for
    // later sizes. A failed load leaves an empty library in place for the whole run instead of
    // stopping it.
    static const velor::ThuVien library =
        velor::taiThuVien(readAll(carriedNormsFile())).thuVien.value_or(velor::ThuVien());
    const std::optional<Value> document = velor::openFile(readAll(path)).document;
    if (!document) {
        return std::nullopt;
    }
    const std::string id(document->get("hangMuc")[0].get("id").stringOr());
    const velor::sheets::DoTheoKyTu measure;
    const auto sheet = velor::sheets::inCongTrinh(*document, id, velor::TraMa(library),
                                                  velor::sheets::TrangThaiCot{}, measure);
    if (!sheet) {
        return std::nullopt;
    }
    return velor::xlsx::sheetXuat(*sheet, *document,
                                  velor::sheets::khoaSheet(velor::sheets::kSheetCongTrinh, id), id,
                                  "Công trình");
}

// Times xuatExcel alone: the sheet is prepared and copied into the list before the loop starts.
void exportWorksheet(benchmark::State& state, velor::xlsx::CachXuat cach)
{
    const std::optional<velor::xlsx::SheetXuat> sheet = preparedWorksheet(state.range(0));
    if (!sheet) {
        state.SkipWithError("no large documents: run bench/make-large-document first");
        return;
    }
    const std::vector<velor::xlsx::SheetXuat> sheets{*sheet};
    std::size_t bytes = 0;
    std::size_t formulas = 0;
    for (auto _ : state) {
        const velor::xlsx::KetQuaXuat result = velor::xlsx::xuatExcel(sheets, cach);
        // Overwritten each round, so the counters describe the last workbook written, not a sum.
        bytes = result.tep.size();
        formulas = result.thongKe.congThuc;
        benchmark::DoNotOptimize(result.tep.data());
    }
    state.counters["rows"] = static_cast<double>(sheet->trang.soDong());
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["formulas"] = static_cast<double>(formulas);
}

void BM_ExportLinked(benchmark::State& state)
{
    exportWorksheet(state, velor::xlsx::CachXuat::LienKet);
}

void BM_ExportPlain(benchmark::State& state)
{
    exportWorksheet(state, velor::xlsx::CachXuat::SoChet);
}

}  // namespace

// Each Arg reaches preparedWorksheet through state.range(0) and picks the document. Both ways of
// writing run at 10000 rows, which is where their times can be compared; 1000 against 10000 shows
// how the linked export grows.
BENCHMARK(BM_ExportLinked)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPlain)->Arg(10000)->Unit(benchmark::kMillisecond);
VELOR_BENCHMARK_MAIN()

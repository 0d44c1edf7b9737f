#include <benchmark/benchmark.h>

#include "bench/heap.h"
#include "bench/run_benchmarks.h"
#include "core/norms/thu_vien.h"
#include "synthetic_norms.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

// The norms file measured: the file named by VELOR_NORMS_FILE (for instance the output of
// make-synthetic-norms.py or the carried set), else a synthetic file of the same size made here.

namespace {

using velor::ThuVien;

const std::string& normsBytes()
{
    static const std::string bytes = [] {
        // A file that cannot be opened gives an empty text and no error at this point; judging the
        // content is left to taiThuVien.
        if (const char* path = std::getenv("VELOR_NORMS_FILE")) {
            std::ifstream in(path, std::ios::binary);
            std::ostringstream content;
            content << in.rdbuf();
            return content.str();
        }
        return velor::bench::SyntheticNorms().make();
    }();
    return bytes;
}

// Resident and peak resident memory of this process, in bytes.
struct Memory {
    double resident = 0;
    double peak = 0;
};

// Reads Linux's /proc/self/status. Where that file is missing the loop never runs and both figures
// stay 0.
Memory memoryNow()
{
    Memory m;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // Takes the number after the colon: stod skips the blanks before it and stops at " kB", so
        // 2048 kB becomes 2,097,152 bytes. It is a lambda so that it runs only on the two matching
        // lines; on a line such as the process name, stod would throw.
        const auto kb = [&] { return std::stod(line.substr(line.find(':') + 1)) * 1024.0; };
        if (line.starts_with("VmRSS:")) {
            m.resident = kb();
        } else if (line.starts_with("VmHWM:")) {
            m.peak = kb();
        }
    }
    return m;
}

// Runs first: the memory the loaded library keeps, and the peak while loading.
void loadMemory(benchmark::State& state)
{
    const std::string& bytes = normsBytes();
    for (auto _ : state) {
        const Memory before = memoryNow();
        const std::optional<std::size_t> heapBefore = velor::bench::heapAllocatedBytes();
        velor::KetQuaTaiDinhMuc loaded = velor::taiThuVien(bytes);
        const std::optional<std::size_t> heapAfter = velor::bench::heapAllocatedBytes();
        const Memory after = memoryNow();
        if (!loaded.thuVien) {
            state.SkipWithError(loaded.loi.c_str());
            return;
        }
        if (!heapBefore || !heapAfter || *heapAfter <= *heapBefore || after.peak <= 0) {
            state.SkipWithError("the memory figures cannot be read");
            return;
        }
        state.counters["fileMB"] = static_cast<double>(bytes.size()) / 1e6;
        state.counters["entries"] = static_cast<double>(loaded.thuVien->soMa());
        state.counters["heldMB"] = static_cast<double>(loaded.thuVien->memoryBytes()) / 1e6;
        // What the allocator hands out for the loaded library; resident memory also keeps the
        // pages tcmalloc holds on to after the parse's scratch is freed.
        state.counters["heapHeldMB"] = static_cast<double>(*heapAfter - *heapBefore) / 1e6;
        state.counters["rssGrowthMB"] = (after.resident - before.resident) / 1e6;
        state.counters["peakAboveStartMB"] =
            (std::max(after.peak, before.peak) - before.resident) / 1e6;
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(loadMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// Parse, build the entries and the search index.
void loadAndIndex(benchmark::State& state)
{
    const std::string& bytes = normsBytes();
    std::size_t lines = 0;
    for (auto _ : state) {
        velor::KetQuaTaiDinhMuc loaded = velor::taiThuVien(bytes);
        benchmark::DoNotOptimize(loaded);
        if (loaded.thuVien) {
            // Reset on each pass, so the counter shows the lines of one load and not the sum over
            // all passes. It stays 0 when no load succeeds.
            lines = 0;
            for (const velor::DinhMuc& entry : loaded.thuVien->ds()) {
                lines += entry.haoPhi.size();
            }
        }
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}
// A longer minimum time gives a slow load more passes to average over.
BENCHMARK(loadAndIndex)->Unit(benchmark::kMillisecond)->MinTime(2.0);

const ThuVien& library()
{
    // An unreadable file gives an empty library, and every search then reports no results.
    static const ThuVien loaded = velor::taiThuVien(normsBytes()).thuVien.value_or(ThuVien());
    return loaded;
}

constexpr std::array<std::string_view, 8> kQueries{
    "AB.111",         // code prefix
    "11310",          // digits inside codes
    "bê tông móng",   // words with diacritics
    "van khuon",      // folded words
    "BTCT cột",       // abbreviation
    "vuaw xi mang",   // a misspelt word: the loose second pass
    "bê tông mongg",  // loose pass after a full first pass
    "mong be",        // word order reversed
};

void search(benchmark::State& state)
{
    const ThuVien& lib = library();
    const std::string_view query = kQueries[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(query));
    double slowest = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto results = lib.tim(query);
        const auto took =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count();
        slowest = std::max(slowest, took);
        found = results.size();
        benchmark::DoNotOptimize(results);
    }
    state.counters["results"] = static_cast<double>(found);
    state.counters["slowest_us"] = slowest;
    // Each query is one that finds codes in a full norms set; none found would time the shortcut
    // of an empty answer.
    if (found == 0) {
        state.SkipWithError("the query finds nothing");
    }
}
BENCHMARK(search)->DenseRange(0, kQueries.size() - 1)->Unit(benchmark::kMicrosecond);

void searchPhrase(benchmark::State& state)
{
    const ThuVien& lib = library();
    for (auto _ : state) {
        // Passes true as the second argument of tim, which the search benchmark leaves out.
        benchmark::DoNotOptimize(lib.tim("móng, đá 1x2", true));
    }
}
BENCHMARK(searchPhrase)->Unit(benchmark::kMicrosecond);

void lookupCode(benchmark::State& state)
{
    // Obtained once outside the loop, so only the lookup is timed. The code is passed in lower
    // case with blanks around it.
    const velor::LayDinhMuc lay = library().lay();
    for (auto _ : state) {
        benchmark::DoNotOptimize(lay(" ab.10007 "));
    }
}
BENCHMARK(lookupCode);

}  // namespace

VELOR_BENCHMARK_MAIN()

// What the benchmarks over the large generated documents share: where those documents and the
// norms file are, and how they are read. The documents come from bench/make-large-document
// (folder VELOR_BENCH_DOCS, default /tmp/velor-bench); the norms file is VELOR_NORMS_FILE, default
// the carried data/du-lieu/tt38-chot/tt38-dinh-muc.json.

#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "core/document/document.h"
#include "core/document/json.h"
#include "core/norms/thu_vien.h"

namespace velor::bench {

inline std::filesystem::path repoRoot()
{
    return std::filesystem::path(__FILE__).parent_path().parent_path();
}

inline std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline std::filesystem::path carriedNormsFile()
{
    return repoRoot() / "data" / "du-lieu" / "tt38-chot" / "tt38-dinh-muc.json";
}

// Loaded once for the whole program; empty when the file is missing, which ready() reports.
inline const ThuVien& library()
{
    static const ThuVien loaded = [] {
        const char* path = std::getenv("VELOR_NORMS_FILE");
        const std::filesystem::path file =
            path != nullptr ? std::filesystem::path(path) : carriedNormsFile();
        auto result = taiThuVien(readAll(file));
        return result.thuVien.value_or(ThuVien());
    }();
    return loaded;
}

inline std::filesystem::path largeDocumentPath(std::int64_t rows)
{
    const char* folder = std::getenv("VELOR_BENCH_DOCS");
    return std::filesystem::path(folder != nullptr ? folder : "/tmp/velor-bench") /
           ("large-" + std::to_string(rows) + ".dutoan.json");
}

// `variant` "" is the plain document, "-refs" the one with many cross-references.
inline std::optional<json::Value> openLarge(std::int64_t rows, std::string_view variant = "")
{
    std::filesystem::path path = largeDocumentPath(rows);
    if (!variant.empty()) {
        path.replace_filename("large-" + std::to_string(rows) + std::string(variant) +
                              ".dutoan.json");
    }
    if (!std::filesystem::exists(path)) {
        return std::nullopt;
    }
    return openFile(readAll(path)).document;
}

inline const json::Value& itemOf(const json::Value& document)
{
    return json::getIn(document, {"hangMuc", 0});
}

inline const json::Array& rowsOf(const json::Value& document)
{
    return *itemOf(document).get("dong").asArray();
}

// A new name for some row: a new rows object, so that every memo recomputes.
inline json::Value editOneRow(const json::Value& document, std::size_t step)
{
    const std::size_t at = (step * 7919) % rowsOf(document).size();
    return json::setIn(document, {"hangMuc", 0, "dong", at, "ten"},
                       "Dòng sửa " + std::to_string(step));
}

inline bool ready(benchmark::State& state, const std::optional<json::Value>& document)
{
    if (!library().daTai()) {
        state.SkipWithError("norms file not found (set VELOR_NORMS_FILE)");
        return false;
    }
    if (!document) {
        state.SkipWithError("no large documents: run bench/make-large-document first");
        return false;
    }
    return true;
}

}  // namespace velor::bench

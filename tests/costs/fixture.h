/*
 * Shared test data and short cuts for the cost tests: a small norm library, a lookup over it, the
 * computing of a document's rows, and a price source held in memory. The norm text is built first,
 * the library is loaded from it, and lookup and compute work on that one library. Text and library
 * are function-local statics, built on first use and then shared, so tests must treat them as
 * read-only.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/document/json.h"
#include "core/norms/thu_vien.h"
#include "core/prices/nguon_gia.h"
#include "core/worksheet/compute_work_item.h"
#include "core/worksheet/tra_ma.h"
#include "data/embedded.h"
#include "tests/support/norms_fixture.h"

namespace velor::costs_fixture {

using test_support::document;
using test_support::parse;
using test_support::rowsOf;
using test_support::text;

// Concrete with "other materials" after one priced line; a norm whose "other materials" comes once
// before and once after two priced lines; plastering with a mortar mix; a labour-only task.
inline const std::string& normsText()
{
    static const std::string text = test_support::carriedNorms(R"json(
    ["AF.11111", "Bê tông lót móng", "1 m³", "PL2", "CHƯƠNG V", "", 200, [["XM", "218"], ["VLK", "10", 1]], 1],
    ["AF.22222", "Hai vật liệu", "1 m³", "PL2", "CHƯƠNG V", "", 201, [["VLK", "5", 1], ["XM", "2"], ["CAT", "3"], ["VLK", "10", 1], ["NC1", "1"]], 1],
    ["AK.21120", "Trát tường", "1 m²", "PL2", "CHƯƠNG X", "", 300, [["VUA", "0.02"], ["NC1", "0.2"], ["MTR", "0.01"], ["MK", "2", 1]], 1]
)json",
                                                               R"json(
    "VUA": [["XM", "0.25"], ["CAT", "1.1"]]
)json");
    return text;
}

inline const ThuVien& library()
{
    static const ThuVien loaded = test_support::carriedLibrary(normsText());
    return loaded;
}

inline TraMa lookup()
{
    return TraMa(library());
}

inline std::shared_ptr<const KetQuaHangMuc> compute(const json::Value& doc)
{
    return computeWorkItem(rowsOf(doc), doc, lookup());
}

// The carried price files, some of them hidden or replaced, and local store files.
class CarriedPrices final : public NguonGia {
public:
    // The transparent std::less<> lets find take a string_view without building a string first.
    std::map<std::string, std::optional<std::string>, std::less<>> carried;  // nullopt: hidden
    std::map<std::string, std::string, std::less<>> store;

    Result<std::string> docNhung(std::string_view tep) const override
    {
        // There are three outcomes: an entry with text replaces the embedded file, an entry
        // holding nullopt goes straight to the error below without trying the embedded file, and a
        // name with no entry falls back to the embedded file.
        if (const auto own = carried.find(tep); own != carried.end()) {
            if (own->second) {
                return *own->second;
            }
        } else if (const std::optional<std::string_view> bytes = embedded::bangGia(tep)) {
            return std::string(*bytes);
        }
        return EvalError{std::string(kThuMucBangGia) + std::string(tep) + ": 404"};
    }
    Result<std::optional<std::string>> docKho(std::string_view tep) const override
    {
        const auto it = store.find(tep);
        // A file that is not in the store is a successful result holding an empty optional, unlike
        // docNhung, which answers a missing file with an error.
        return it == store.end() ? std::optional<std::string>() : std::optional(it->second);
    }
};

// A bare JSON member without outer braces, so it has to be placed inside an object before parsing.
inline constexpr std::string_view kPrices =
    R"("gia": {"XM": "1.500", "CAT": "123.457", "NC1": "200.000", "MTR": "300.000"})";

}  // namespace velor::costs_fixture

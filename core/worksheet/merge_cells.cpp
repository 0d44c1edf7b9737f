/*
 * Reads, tests and rewrites the merges of a work item, which are stored by row and column ids.
 * Every geometric test first resolves the ids to positions with viTriGop, against the current rows
 * and displayed columns, and a merge that does not resolve takes no part. Changes load the whole
 * list with cacGop, edit it, and write it back through withMerges, which returns a new document
 * value. gopO turns the final positions back into ids before storing them.
 */
#include "core/worksheet/merge_cells.h"

#include <algorithm>

#include "core/worksheet/row_commands.h"

namespace velor {
namespace {

constexpr std::size_t npos = static_cast<std::size_t>(-1);

std::size_t columnIndex(std::span<const std::string> cot, std::string_view id)
{
    const auto found = std::find(cot.begin(), cot.end(), id);
    return found == cot.end() ? npos : static_cast<std::size_t>(found - cot.begin());
}

// Both ends are inclusive, so sharing a single cell is enough: rows 2-4 and 4-6 overlap if their
// columns do too.
bool overlap(const ViTriGop& a, const ViTriGop& b)
{
    return a.dongDau <= b.dongCuoi && b.dongDau <= a.dongCuoi && a.cotDau <= b.cotCuoi &&
           b.cotDau <= a.cotCuoi;
}

// Equal ranges count as inside, so selecting exactly the merged area qualifies.
bool inside(const ViTriGop& inner, const ViTriGop& outer)
{
    return inner.dongDau >= outer.dongDau && inner.dongCuoi <= outer.dongCuoi &&
           inner.cotDau >= outer.cotDau && inner.cotCuoi <= outer.cotCuoi;
}

json::Value mergeRecord(const VungGop& gop)
{
    return json::Object{{"tuDong", gop.tuDong},
                        {"denDong", gop.denDong},
                        {"tuCot", gop.tuCot},
                        {"denCot", gop.denCot}};
}

json::Value withMerges(const json::Value& duAn, std::string_view hangMucId,
                       const std::vector<VungGop>& merges)
{
    const json::Array* items = duAn.get("hangMuc").asArray();
    if (items == nullptr) {
        return duAn;
    }
    for (std::size_t i = 0; i < items->size(); ++i) {
        const json::Object* item = (*items)[i].asObject();
        if (item == nullptr || item->get("id").stringOr() != hangMucId) {
            continue;
        }
        // An empty list is stored as no field at all, the same form as a work item that never had
        // merges.
        if (merges.empty()) {
            return json::setIn(duAn, {"hangMuc", i}, item->erase("gopO"));
        }
        std::vector<json::Value> records;
        records.reserve(merges.size());
        for (const VungGop& gop : merges) {
            records.push_back(mergeRecord(gop));
        }
        return json::setIn(duAn, {"hangMuc", i, "gopO"}, json::Array(std::move(records)));
    }
    return duAn;
}

}  // namespace

std::vector<VungGop> cacGop(const json::Value& hangMuc)
{
    std::vector<VungGop> merges;
    if (const json::Array* list = hangMuc.get("gopO").asArray()) {
        for (const json::Value& record : *list) {
            merges.push_back({std::string(record.get("tuDong").stringOr()),
                              std::string(record.get("denDong").stringOr()),
                              std::string(record.get("tuCot").stringOr()),
                              std::string(record.get("denCot").stringOr())});
        }
    }
    return merges;
}

std::optional<ViTriGop> viTriGop(const VungGop& gop, const json::Array& rows,
                                 std::span<const std::string> cot)
{
    const ViTriGop at{viTriCuaDong(rows, gop.tuDong), viTriCuaDong(rows, gop.denDong),
                      columnIndex(cot, gop.tuCot), columnIndex(cot, gop.denCot)};
    // Moving rows or columns can put the end before the start. Callers index with the returned
    // positions, so every one of them must be found and in order.
    if (at.dongDau == npos || at.dongCuoi == npos || at.cotDau == npos || at.cotCuoi == npos ||
        at.dongDau > at.dongCuoi || at.cotDau > at.cotCuoi) {
        return std::nullopt;
    }
    return at;
}

std::optional<VungGop> gopChua(const json::Value& hangMuc, std::span<const std::string> cot,
                               std::string_view dongId, std::string_view cotId)
{
    const json::Array* rows = hangMuc.get("dong").asArray();
    // A missing row list also gives npos, and the return below then keeps `*rows` from being
    // dereferenced as null.
    const std::size_t row = rows != nullptr ? viTriCuaDong(*rows, dongId) : npos;
    const std::size_t column = columnIndex(cot, cotId);
    if (row == npos || column == npos) {
        return std::nullopt;
    }
    // The first match in stored order wins if several merges hold the cell.
    for (const VungGop& gop : cacGop(hangMuc)) {
        const auto at = viTriGop(gop, *rows, cot);
        if (at && at->chua(row, column)) {
            return gop;
        }
    }
    return std::nullopt;
}

bool gopDuoc(const json::Array& rows, std::span<const std::string> dongKhoi, bool coCotSoDong,
             std::size_t cotDau, std::size_t cotCuoi, std::size_t soCotCoDinh)
{
    if (coCotSoDong || dongKhoi.empty() || cotDau > cotCuoi) {
        return false;
    }
    // With 2 fixed columns, columns 0-1 or 2-5 pass, while 1-2 would straddle the boundary and is
    // refused.
    const bool oneSide = cotCuoi < soCotCoDinh || cotDau >= soCotCoDinh;
    return oneSide && std::all_of(dongKhoi.begin(), dongKhoi.end(), [&](const std::string& id) {
               return viTriCuaDong(rows, id) != npos;
           });
}

std::optional<VungGop> gopBoDuoc(const json::Value& hangMuc, std::span<const std::string> cot,
                                 std::string_view dongFocus, std::string_view cotFocus,
                                 const std::optional<VungGop>& khoi)
{
    std::optional<VungGop> merge = gopChua(hangMuc, cot, dongFocus, cotFocus);
    if (!merge || !khoi) {
        return merge;
    }
    // gopChua finds a merge only when `dong` is an array, so the pointer is not null here.
    const json::Array* rows = hangMuc.get("dong").asArray();
    const auto block = viTriGop(*khoi, *rows, cot);
    const auto at = viTriGop(*merge, *rows, cot);
    return block && at && inside(*block, *at) ? merge : std::nullopt;
}

json::Value gopO(const json::Value& duAn, std::string_view hangMucId, const VungGop& khoi,
                 std::span<const std::string> cot)
{
    const json::Value& item = timHangMuc(duAn, hangMucId);
    const json::Array rows = dongHangMuc(duAn, hangMucId);
    // A block with an unknown or reversed edge leaves the document unchanged.
    std::optional<ViTriGop> grown = viTriGop(khoi, rows, cot);
    if (!grown) {
        return duAn;
    }
    std::vector<VungGop> merges = cacGop(item);
    std::vector<bool> absorbed(merges.size(), false);
    // Absorbing one merge may make the block reach another, so go round until nothing grows.
    for (bool grew = true; grew;) {
        grew = false;
        // Take a block on rows 1-2, columns 0-1, with merges on rows 4-5 of column 1 and rows 2-4
        // of column 0. The first pass misses the first merge and absorbs the second, growing to
        // rows 1-4; the second pass then reaches the first merge and ends at rows 1-5. Each merge
        // is absorbed at most once, so the rounds end.
        for (std::size_t i = 0; i < merges.size(); ++i) {
            // A merge that does not resolve cannot overlap, so it stays in the list and can apply
            // again if its rows and columns return.
            const auto at = absorbed[i] ? std::nullopt : viTriGop(merges[i], rows, cot);
            if (at && overlap(*grown, *at)) {
                absorbed[i] = true;
                grown = ViTriGop{
                    std::min(grown->dongDau, at->dongDau), std::max(grown->dongCuoi, at->dongCuoi),
                    std::min(grown->cotDau, at->cotDau), std::max(grown->cotCuoi, at->cotCuoi)};
                grew = true;
            }
        }
    }
    std::vector<VungGop> kept;
    for (std::size_t i = 0; i < merges.size(); ++i) {
        if (!absorbed[i]) {
            kept.push_back(merges[i]);
        }
    }
    // The ids are taken from the grown edges, since these may come from an absorbed merge and not
    // from the selected block.
    kept.push_back({std::string(rows[grown->dongDau].get("id").stringOr()),
                    std::string(rows[grown->dongCuoi].get("id").stringOr()), cot[grown->cotDau],
                    cot[grown->cotCuoi]});
    return withMerges(duAn, hangMucId, kept);
}

json::Value boGopO(const json::Value& duAn, std::string_view hangMucId, const VungGop& gop)
{
    std::vector<VungGop> merges = cacGop(timHangMuc(duAn, hangMucId));
    // All four ids must match; a merge that is not in the list leaves the document as it was.
    const auto found = std::find(merges.begin(), merges.end(), gop);
    if (found == merges.end()) {
        return duAn;
    }
    merges.erase(found);
    return withMerges(duAn, hangMucId, merges);
}

std::string khoaGopO(std::string_view hangMucId)
{
    return "gop:" + std::string(hangMucId);
}

}  // namespace velor

/*
 * Turns the pages of the exported sheets into a lookup from reference keys to cells, named
 * formulas and named columns. The constructor numbers the work items, sizes one hash table for the
 * cells of all sheets and fills it in sheet, row and column order, so that the first bearer of a
 * key wins. Cell lookups then go through probe, which compares the key with the text still held by
 * the page; formulas and columns have a map per work item. The pages and the work item names must
 * outlive the index.
 */
#include "output/xlsx_key_index.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <tuple>

namespace velor::xlsx {
namespace {

// The largest sheet and column numbers a slot can hold; past them a cell is not indexed, so that
// a formula reading it stays a value (no workbook comes near: Excel has 16 384 columns).
constexpr std::size_t kMaxSheet = 0xfffe;
constexpr std::size_t kMaxColumn = 0xffff;
constexpr std::size_t kMaxRow = std::numeric_limits<std::uint32_t>::max();

// Sheet 0xffff is refused because that value marks an empty slot; column 0xffff still fits.
// Without this test the narrowing casts in the constructor would wrap, and sheet 65536 would be
// stored as sheet 0.
bool indexable(std::size_t sheet, std::size_t row, std::size_t column)
{
    return sheet <= kMaxSheet && row <= kMaxRow && column <= kMaxColumn;
}

}  // namespace

template <class T>
const T* ChiMucXuat::find(const Map<T>& map, std::string_view key)
{
    const auto found = map.find(key);
    return found != map.end() ? &found->second : nullptr;
}

std::uint64_t ChiMucXuat::hashOf(std::uint32_t scope, std::string_view key)
{
    // The scope is mixed in so that one key used in many work items does not crowd around a single
    // place. Adding 1 keeps scope 0 from leaving the key's hash unchanged.
    std::uint64_t h = std::hash<std::string_view>{}(key) ^ ((scope + 1ULL) * 0x9e3779b97f4a7c15ULL);
    // A final mix, so that both halves of the hash depend on every bit of the key and work item.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return h;
}

std::size_t ChiMucXuat::home(std::uint64_t hash) const
{
    // Scales the low half of the hash to a slot number without a division: 0x80000000 with 16
    // slots gives slot 8. The result stays below the table size.
    return static_cast<std::size_t>(((hash & 0xffffffffULL) * slots_.size()) >> 32);
}

std::string_view ChiMucXuat::keyAt(const Slot& slot) const
{
    return pages_[slot.sheet]->row(slot.row).o[slot.column].khoa.view();
}

std::size_t ChiMucXuat::probe(std::uint32_t scope, std::string_view key) const
{
    const std::uint64_t hash = hashOf(scope, key);
    // The tag is the high half while home uses the low half, so neighbours in the table mostly
    // differ in their tags and the page is rarely read for a wrong key.
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    // A linear search that wraps at the end. It stops because the constructor leaves free slots;
    // in a full table the search for an absent key would not end.
    for (std::size_t i = home(hash);; i = i + 1 == slots_.size() ? 0 : i + 1) {
        const Slot& slot = slots_[i];
        // An empty slot names no sheet, so it must be ruled out before sheetScope_ and pages_ are
        // indexed.
        if (slot.sheet == kEmpty ||
            (slot.hash == tag && sheetScope_[slot.sheet] == scope && keyAt(slot) == key)) {
            return i;
        }
    }
}

ChiMucXuat::ChiMucXuat(const std::vector<sheets::SheetTrongBo>& sheets)
{
    std::size_t keyed = 0;
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        const sheets::SheetTrongBo& sheet = sheets[s];
        pages_.push_back(sheet.trang);
        auto [found, added] = scopes_.try_emplace(sheet.hangMuc);
        if (added) {
            // Ids count up from 0 in order of first appearance, so they are also positions in
            // order_; o and tatCa rely on this when they count through the work items.
            found->second.id = static_cast<std::uint32_t>(order_.size());
            order_.push_back(sheet.hangMuc);
        }
        sheetScope_.push_back(found->second.id);
        const std::size_t rows = std::min(sheet.soDong, sheet.trang->soDong());
        for (std::size_t r = 0; r < rows; ++r) {
            for (const sheets::O& cell : sheet.trang->row(r).o) {
                // Repeated keys are counted too, so this is an upper bound on the slots used: 100
                // keyed cells give 150 slots.
                keyed += !cell.khoa.empty() && !cell.biGop;
            }
        }
    }
    // Counted first, so that the table is sized once: a third of it stays empty.
    slots_.resize(std::max<std::size_t>(keyed + keyed / 2, 16));
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        const sheets::SheetTrongBo& sheet = sheets[s];
        const std::uint32_t item = sheetScope_[s];
        Scope& scope = scopes_.find(sheet.hangMuc)->second;
        const sheets::Trang& page = *sheet.trang;
        // try_emplace keeps an entry that is already there, so the earliest sheet of a work item
        // wins.
        for (const auto& [key, formula] : page.khoaCongThuc) {
            scope.formulas.try_emplace(key, sheets::CongThucTen{s, formula});
        }
        for (const auto& [key, column] : page.khoaCot) {
            // A negative column would become a huge index in the unsigned cast.
            if (column >= 0) {
                scope.columns.try_emplace(key, sheets::CotTen{s, static_cast<std::size_t>(column)});
            }
        }
        const std::size_t rows = std::min(sheet.soDong, page.soDong());
        for (std::size_t r = 0; r < rows; ++r) {
            const sheets::Dong& row = page.row(r);
            for (std::size_t c = 0; c < row.o.size(); ++c) {
                const sheets::O& cell = row.o[c];
                if (cell.khoa.empty() || cell.biGop || !indexable(s, r, c)) {
                    continue;
                }
                Slot& slot = slots_[probe(item, cell.khoa.view())];
                // A filled slot means that an earlier cell of this work item bears the key, and
                // that cell stays.
                if (slot.sheet == kEmpty) {
                    slot = Slot{static_cast<std::uint32_t>(hashOf(item, cell.khoa.view()) >> 32),
                                static_cast<std::uint32_t>(r), static_cast<std::uint16_t>(s),
                                static_cast<std::uint16_t>(c)};
                }
            }
        }
    }
}

std::optional<sheets::ViTriO> ChiMucXuat::cell(std::uint32_t scope, std::string_view key) const
{
    const Slot& slot = slots_[probe(scope, key)];
    if (slot.sheet == kEmpty) {
        return std::nullopt;
    }
    return sheets::ViTriO{slot.sheet, slot.row, slot.column};
}

const ChiMucXuat::Scope* ChiMucXuat::scope(std::string_view hangMuc) const
{
    return find(scopes_, hangMuc);
}

std::optional<sheets::ViTriO> ChiMucXuat::o(const sheets::ThamChieu& reference,
                                            std::string_view hangMuc) const
{
    if (reference.loai != sheets::LoaiThamChieu::O) {
        return std::nullopt;
    }
    if (reference.batKy) {
        // The first cell anywhere: the earliest of the work items' first cells.
        std::optional<sheets::ViTriO> first;
        const auto before = [](const sheets::ViTriO& a, const sheets::ViTriO& b) {
            return std::tie(a.sheet, a.dong, a.cot) < std::tie(b.sheet, b.dong, b.cot);
        };
        // The least of the per-item first cells is the first in the workbook. The order of the
        // items is not enough: an item that starts earlier may bear the key only on a later sheet.
        for (std::uint32_t item = 0; item < order_.size(); ++item) {
            const std::optional<sheets::ViTriO> found = cell(item, reference.khoa);
            if (found && (!first || before(*found, *first))) {
                first = found;
            }
        }
        return first;
    }
    // A work item named in the reference replaces the referring sheet's and rules out the
    // project-wide fallback.
    const std::string_view item = reference.hangMuc.empty() ? hangMuc : reference.hangMuc;
    if (const Scope* own = scope(item)) {
        if (std::optional<sheets::ViTriO> found = cell(own->id, reference.khoa)) {
            return found;
        }
    }
    if (!reference.hangMuc.empty() || item.empty()) {
        return std::nullopt;
    }
    const Scope* project = scope({});
    return project != nullptr ? cell(project->id, reference.khoa) : std::nullopt;
}

std::optional<sheets::CongThucTen> ChiMucXuat::congThuc(std::string_view key,
                                                        std::string_view hangMuc) const
{
    // The empty name is the one the project-wide sheets are filed under. An empty work item goes
    // round once, since the second pass would repeat the first.
    for (const std::string_view item : {hangMuc, std::string_view()}) {
        if (const Scope* own = scope(item)) {
            if (const sheets::CongThucTen* found = find(own->formulas, key)) {
                return *found;
            }
        }
        if (item.empty()) {
            break;
        }
    }
    return std::nullopt;
}

std::optional<sheets::CotTen> ChiMucXuat::cot(std::string_view key, std::string_view hangMuc) const
{
    for (const std::string_view item : {hangMuc, std::string_view()}) {
        if (const Scope* own = scope(item)) {
            if (const sheets::CotTen* found = find(own->columns, key)) {
                return *found;
            }
        }
        if (item.empty()) {
            break;
        }
    }
    // When no column has this name, the key may belong to a cell, and that cell's column is taken.
    sheets::ThamChieu reference;
    reference.khoa = std::string(key);
    const std::optional<sheets::ViTriO> cell = o(reference, hangMuc);
    return cell ? std::optional(sheets::CotTen{cell->sheet, cell->cot}) : std::nullopt;
}

std::vector<sheets::ViTriO> ChiMucXuat::tatCa(std::string_view key) const
{
    std::vector<sheets::ViTriO> out;
    for (std::uint32_t item = 0; item < order_.size(); ++item) {
        if (const std::optional<sheets::ViTriO> found = cell(item, key)) {
            out.push_back(*found);
        }
    }
    return out;
}

}  // namespace velor::xlsx

/*
 * Indexes the cells, named formulas and named columns of a set of sheets by key, so that
 * references in formulas can be resolved to positions. The constructor fills all the maps in one
 * pass and the lookups only read them. Entries are stored per work item, and where a key repeats
 * the first one wins, so the order of the sheets matters.
 */
#include "sheets/key_index.h"

#include <algorithm>

namespace velor::sheets {

// The separator keeps item "a" with key "bc" apart from item "ab" with key "c".
std::string ChiMucKhoa::scoped(std::string_view hangMuc, std::string_view key)
{
    std::string out(hangMuc);
    out += '\x1f';
    out += key;
    return out;
}

// Tries the given item first, then entries of sheets that belong to no item.
template <class Map>
auto ChiMucKhoa::lookup(const Map& map, std::string_view key, std::string_view hangMuc) -> const
    typename Map::mapped_type*
{
    if (!hangMuc.empty()) {
        if (const auto found = map.find(scoped(hangMuc, key)); found != map.end()) {
            return &found->second;
        }
    }
    const auto found = map.find(scoped({}, key));
    return found != map.end() ? &found->second : nullptr;
}

ChiMucKhoa::ChiMucKhoa(std::vector<SheetTrongBo> sheets) : sheets_(std::move(sheets))
{
    for (std::size_t s = 0; s < sheets_.size(); ++s) {
        const SheetTrongBo& sheet = sheets_[s];
        const Trang& page = *sheet.trang;
        for (const auto& [key, formula] : page.khoaCongThuc) {
            formulas_.try_emplace(scoped(sheet.hangMuc, key), CongThucTen{s, formula});
        }
        for (const auto& [key, column] : page.khoaCot) {
            if (column >= 0) {
                columns_.try_emplace(scoped(sheet.hangMuc, key),
                                     CotTen{s, static_cast<std::size_t>(column)});
            }
        }
        // Rows beyond the sheet's own count are not indexed, even if the page has more.
        const std::size_t rows = std::min(sheet.soDong, page.soDong());
        for (std::size_t r = 0; r < rows; ++r) {
            const Dong& row = page.row(r);
            for (std::size_t c = 0; c < row.o.size(); ++c) {
                const O& cell = row.o[c];
                if (cell.khoa.empty() || cell.biGop) {
                    continue;
                }
                const ViTriO at{s, r, c};
                // all_ grows only when the key is new for its item, so it holds one position per
                // item.
                if (byItem_.try_emplace(scoped(sheet.hangMuc, cell.khoa), at).second) {
                    all_[cell.khoa].push_back(at);
                }
                anywhere_.try_emplace(cell.khoa, at);
            }
        }
    }
}

// A batKy reference takes the first cell in any sheet. One that names an item is looked up there
// alone, without falling back; the rest start from the caller's item.
std::optional<ViTriO> ChiMucKhoa::o(const ThamChieu& reference, std::string_view hangMuc) const
{
    if (reference.loai != LoaiThamChieu::O) {
        return std::nullopt;
    }
    if (reference.batKy) {
        const auto found = anywhere_.find(reference.khoa);
        return found != anywhere_.end() ? std::optional(found->second) : std::nullopt;
    }
    if (!reference.hangMuc.empty()) {
        const auto found = byItem_.find(scoped(reference.hangMuc, reference.khoa));
        return found != byItem_.end() ? std::optional(found->second) : std::nullopt;
    }
    const ViTriO* found = lookup(byItem_, reference.khoa, hangMuc);
    return found != nullptr ? std::optional(*found) : std::nullopt;
}

std::optional<CongThucTen> ChiMucKhoa::congThuc(std::string_view key,
                                                std::string_view hangMuc) const
{
    const CongThucTen* found = lookup(formulas_, key, hangMuc);
    return found != nullptr ? std::optional(*found) : std::nullopt;
}

// Without a named column, the column of the cell with that key is used.
std::optional<CotTen> ChiMucKhoa::cot(std::string_view key, std::string_view hangMuc) const
{
    if (const CotTen* named = lookup(columns_, key, hangMuc)) {
        return *named;
    }
    ThamChieu reference;
    reference.khoa = std::string(key);
    const std::optional<ViTriO> cell = o(reference, hangMuc);
    return cell ? std::optional(CotTen{cell->sheet, cell->cot}) : std::nullopt;
}

// The static empty list keeps the returned reference valid for unknown keys.
const std::vector<ViTriO>& ChiMucKhoa::tatCa(std::string_view key) const
{
    static const std::vector<ViTriO> none;
    const auto found = all_.find(std::string(key));
    return found != all_.end() ? found->second : none;
}

}  // namespace velor::sheets

#include "output/xlsx_key_index.h"

#include <algorithm>

namespace velor::xlsx {

template <class T>
const T* ChiMucXuat::find(const Map<T>& map, std::string_view key)
{
    const auto found = map.find(key);
    return found != map.end() ? &found->second : nullptr;
}

ChiMucXuat::ChiMucXuat(const std::vector<sheets::SheetTrongBo>& sheets)
{
    // Counted first, so that each map is sized once to its keys rather than to every cell.
    std::size_t keyed = 0;
    std::unordered_map<std::string_view, std::size_t> keyedPerItem;
    for (const sheets::SheetTrongBo& sheet : sheets) {
        std::size_t count = 0;
        const std::size_t rows = std::min(sheet.soDong, sheet.trang->soDong());
        for (std::size_t r = 0; r < rows; ++r) {
            for (const sheets::O& cell : sheet.trang->row(r).o) {
                count += !cell.khoa.empty() && !cell.biGop;
            }
        }
        keyed += count;
        keyedPerItem[sheet.hangMuc] += count;
    }
    anywhere_.reserve(keyed);
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        const sheets::SheetTrongBo& sheet = sheets[s];
        const std::string_view item = sheet.hangMuc;
        auto [found, added] = scopes_.try_emplace(item);
        if (added) {
            order_.push_back(item);
            found->second.cells.reserve(keyedPerItem[item]);
        }
        Scope& scope = found->second;
        const sheets::Trang& page = *sheet.trang;
        for (const auto& [key, formula] : page.khoaCongThuc) {
            scope.formulas.try_emplace(key, sheets::CongThucTen{s, formula});
        }
        for (const auto& [key, column] : page.khoaCot) {
            if (column >= 0) {
                scope.columns.try_emplace(key, sheets::CotTen{s, static_cast<std::size_t>(column)});
            }
        }
        const std::size_t rows = std::min(sheet.soDong, page.soDong());
        for (std::size_t r = 0; r < rows; ++r) {
            const sheets::Dong& row = page.row(r);
            for (std::size_t c = 0; c < row.o.size(); ++c) {
                const sheets::O& cell = row.o[c];
                if (cell.khoa.empty() || cell.biGop) {
                    continue;
                }
                const sheets::ViTriO at{s, r, c};
                scope.cells.try_emplace(cell.khoa, at);
                anywhere_.try_emplace(cell.khoa, at);
            }
        }
    }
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
        const sheets::ViTriO* found = find(anywhere_, reference.khoa);
        return found != nullptr ? std::optional(*found) : std::nullopt;
    }
    const std::string_view item = reference.hangMuc.empty() ? hangMuc : reference.hangMuc;
    if (const Scope* own = scope(item)) {
        if (const sheets::ViTriO* found = find(own->cells, reference.khoa)) {
            return *found;
        }
    }
    if (!reference.hangMuc.empty() || item.empty()) {
        return std::nullopt;
    }
    const Scope* project = scope({});
    const sheets::ViTriO* found =
        project != nullptr ? find(project->cells, reference.khoa) : nullptr;
    return found != nullptr ? std::optional(*found) : std::nullopt;
}

std::optional<sheets::CongThucTen> ChiMucXuat::congThuc(std::string_view key,
                                                        std::string_view hangMuc) const
{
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
    sheets::ThamChieu reference;
    reference.khoa = std::string(key);
    const std::optional<sheets::ViTriO> cell = o(reference, hangMuc);
    return cell ? std::optional(sheets::CotTen{cell->sheet, cell->cot}) : std::nullopt;
}

std::vector<sheets::ViTriO> ChiMucXuat::tatCa(std::string_view key) const
{
    std::vector<sheets::ViTriO> out;
    for (const std::string_view item : order_) {
        if (const sheets::ViTriO* found = find(scope(item)->cells, key)) {
            out.push_back(*found);
        }
    }
    return out;
}

}  // namespace velor::xlsx

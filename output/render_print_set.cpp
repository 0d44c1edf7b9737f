/*
 * Page numbers are given out over the whole set before any range is applied, so a page keeps its
 * number when only part of the set is printed. A typed range is checked against the length of that
 * same list and selects by place in it, so unnumbered cover pages count as places too. The caller
 * builds the list, parses the range, then picks.
 */
#include "output/render_print_set.h"

#include "core/number/blanks.h"

#include <algorithm>
#include <charconv>

namespace velor::output {
namespace {

// A page number of digits only, within 1..count.
std::optional<std::size_t> pageNumber(std::string_view text, std::size_t count)
{
    text = trimBlanks(text);
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
        return std::nullopt;
    }
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects leftover characters, the error check catches values too big for
    // size_t, and 0 fails because pages are typed from 1.
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > count) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::vector<TrangBo> trangCuaBo(std::span<const SheetInPtr> sheets)
{
    std::vector<TrangBo> pages;
    int next = 1;
    for (const SheetInPtr& sheet : sheets) {
        if (!sheet) {
            continue;
        }
        const bool cover = sheet->loai == kBiaNgoai;
        for (std::size_t k = 0; k < sheet->soTrang(); ++k) {
            // A one-page cover followed by a two-page sheet gives no number, 1, 2.
            pages.push_back({sheet.get(), k, cover ? std::nullopt : std::optional<int>(next)});
            if (!cover) {
                ++next;
            }
        }
    }
    return pages;
}

std::optional<std::vector<std::size_t>> docDaiTrang(std::string_view text, std::size_t count)
{
    std::vector<std::size_t> chosen;
    if (trimBlanks(text).empty()) {
        chosen.resize(count);
        for (std::size_t k = 0; k < count; ++k) {
            chosen[k] = k;
        }
        return chosen;
    }
    // Flags per page merge repeats and restore order: "5;2-3;3" with six pages gives positions 1,
    // 2, 4.
    std::vector<char> picked(count, 0);
    while (true) {
        const std::size_t cut = text.find_first_of(",;");
        const std::string_view item = text.substr(0, cut);
        const std::size_t dash = item.find('-');
        // An empty item fails here, so a trailing comma as in "2," makes the whole text invalid.
        const auto first = pageNumber(item.substr(0, dash), count);
        const auto last =
            dash == std::string_view::npos ? first : pageNumber(item.substr(dash + 1), count);
        if (!first || !last || *first > *last) {
            return std::nullopt;
        }
        for (std::size_t page = *first; page <= *last; ++page) {
            picked[page - 1] = 1;
        }
        if (cut == std::string_view::npos) {
            break;
        }
        text.remove_prefix(cut + 1);
    }
    for (std::size_t k = 0; k < count; ++k) {
        if (picked[k] != 0) {
            chosen.push_back(k);
        }
    }
    return chosen;
}

std::vector<TrangBo> chonTrang(std::span<const TrangBo> all, std::span<const std::size_t> positions)
{
    std::vector<TrangBo> chosen;
    chosen.reserve(positions.size());
    for (std::size_t position : positions) {
        if (position < all.size()) {
            chosen.push_back(all[position]);
        }
    }
    return chosen;
}

}  // namespace velor::output

/*
 * Links communes and wards to the wage regions of a period and lets a user or an address pick one.
 * dsXaKyLuong splits the published region texts into names, and when the province's own list is at
 * hand, gives each place in it the region that names it or else the remaining region. The
 * resulting list feeds xaTrongDiaDiem, which looks for a place in an address, and GoiYXa, which
 * answers typed text with positions in its copy of the list.
 */
#include "core/prices/xa_phuong.h"

#include <algorithm>
#include <numeric>
#include <tuple>
#include <unordered_map>

#include "core/norms/collation.h"
#include "core/norms/text_fold.h"
#include "core/number/blanks.h"
#include "core/prices/ten_trong_van_ban.h"

namespace velor {

namespace {

// The first `count` blank-separated words removed.
std::string_view withoutWords(std::string_view text, int count)
{
    // A text with no more words than `count` ends up empty: "thị trấn" alone with a count of 2
    // leaves nothing.
    for (int k = 0; k < count; ++k) {
        const std::size_t blank = text.find(' ');
        text =
            blank == std::string_view::npos ? std::string_view() : trimBlanks(text.substr(blank));
    }
    return text;
}

// The pieces of a published list of names: cut at "," and at " và ".
std::vector<std::string_view> namePieces(std::string_view text)
{
    std::vector<std::string_view> out;
    std::size_t start = 0;
    // The bound includes the size, so an empty text or one ending in a comma gives a last empty
    // piece, which dsXaKyLuong drops.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        std::string_view part = text.substr(start, comma - start);
        for (std::size_t va = part.find(" và "); va != std::string_view::npos;
             va = part.find(" và ")) {
            out.push_back(trimBlanks(part.substr(0, va)));
            part = part.substr(va + std::string_view(" và ").size());
        }
        out.push_back(trimBlanks(part));
        start = comma + 1;
    }
    return out;
}

// Joins places of the two lists despite differences in case, accents or spacing of the name. The
// kind stays in the key, so a xã and a phường of the same name are kept apart.
std::string key(std::string_view loai, std::string_view ten)
{
    return std::string(loai) + '|' + std::string(trimBlanks(collapseSpaces(foldText(ten))));
}

// Items keep the order of the list, because goiY reports hits as positions in it.
SearchIndex indexOf(const std::vector<XaVung>& list)
{
    std::vector<SearchIndex::Item> items;
    items.reserve(list.size());
    for (const XaVung& xa : list) {
        items.push_back({xa.ten, {}, 0});
    }
    return SearchIndex(items, false);
}

// What was typed without a leading "xã", "phường" or "thị trấn".
std::string_view withoutKind(std::string_view typed)
{
    typed = trimBlanks(typed);
    const std::string folded = foldText(collapseSpaces(typed));
    // The folded text only decides which prefix is there; the words are cut from the typed text,
    // which keeps its accents. The prefix must be followed by a blank or the end, so a name that
    // merely begins with "xa" is left whole.
    for (const auto& [prefix, words] :
         {std::pair<std::string_view, int>{"xa", 1}, {"phuong", 1}, {"thi tran", 2}}) {
        if (folded == prefix ||
            (folded.size() > prefix.size() && folded.compare(0, prefix.size(), prefix) == 0 &&
             folded[prefix.size()] == ' ')) {
            return withoutWords(typed, words);
        }
    }
    return typed;
}

}  // namespace

// Such a region covers the places that no other region names, so its text is not a list of names.
// Composing first lets differently encoded accents match.
bool laVungConLai(const json::Value& vung)
{
    return lowerComposed(vung.get("diaBan").stringOr()).find("còn lại") != std::string::npos;
}

// The first such region counts. An empty result means there is none, and places left without a
// region then carry an empty code.
std::string maVungConLai(const json::Value& kyLuong)
{
    if (const json::Array* regions = kyLuong.get("vung").asArray()) {
        for (const json::Value& region : *regions) {
            if (laVungConLai(region)) {
                return std::string(region.get("ma").stringOr());
            }
        }
    }
    return {};
}

std::vector<XaVung> dsXaKyLuong(const json::Value& kyLuong,
                                const std::optional<std::vector<Xa>>& diaGioi)
{
    std::vector<XaVung> named;
    if (const json::Array* regions = kyLuong.get("vung").asArray()) {
        for (const json::Value& region : *regions) {
            if (laVungConLai(region)) {
                continue;
            }
            const std::string code(region.get("ma").stringOr());
            // The kind carries over to the following pieces until another prefix changes it, and
            // starts again as "xã" in each region. In "các phường Hàm Rồng, Đông Sơn, xã Hà Trung"
            // the first two are phường and the third is xã.
            std::string kind = "xã";
            for (std::string_view piece : namePieces(region.get("diaBan").stringOr())) {
                const std::string lower = lowerComposed(piece);
                for (const auto& [prefix, words, prefixKind] :
                     {std::tuple<std::string_view, int, std::string_view>{"các xã ", 2, "xã"},
                      {"các phường ", 2, "phường"},
                      {"xã ", 1, "xã"},
                      {"phường ", 1, "phường"}}) {
                    if (lower.compare(0, prefix.size(), prefix) == 0) {
                        kind = std::string(prefixKind);
                        piece = withoutWords(piece, words);
                        break;
                    }
                }
                if (!piece.empty()) {
                    named.push_back({std::string(piece), kind, code});
                }
            }
        }
    }
    // The province's list replaces the names read from the regions, so a name found only in the
    // wage document does not survive. Without the list, or with an empty one, those names are the
    // result.
    if (diaGioi && !diaGioi->empty()) {
        std::unordered_map<std::string, std::string> regionOf;
        for (const XaVung& xa : named) {
            // emplace keeps the first entry, so a place named by two regions belongs to the one
            // listed first.
            regionOf.emplace(key(xa.loai, xa.ten), xa.maVung);
        }
        const std::string remaining = maVungConLai(kyLuong);
        std::vector<XaVung> all;
        all.reserve(diaGioi->size());
        for (const Xa& xa : *diaGioi) {
            const auto found = regionOf.find(key(xa.loai, xa.ten));
            all.push_back({xa.ten, xa.loai, found != regionOf.end() ? found->second : remaining});
        }
        named = std::move(all);
    }
    sortByCollation(
        named, [](const XaVung& xa) -> std::string_view { return xa.ten; },
        [](const XaVung&, const XaVung&) { return false; });
    return named;
}

std::string nhanXa(const XaVung& xa)
{
    const std::string kind = xa.loai == "phường" ? "Phường" : xa.loai == "xã" ? "Xã" : xa.loai;
    return kind + " " + xa.ten;
}

// The kind must stand before the name in the address, so a bare "Hà Trung" finds nothing. Several
// matches are accepted as long as they share one region, and the first in list order is returned;
// different regions give no answer, since the wage would depend on a guess.
std::optional<XaVung> xaTrongDiaDiem(const std::vector<XaVung>& ds, std::string_view diaDiem)
{
    const std::string address = dangSoTen(diaDiem);
    const XaVung* first = nullptr;
    for (const XaVung& xa : ds) {
        if (!coNguyenTu(address, dangSoTen(xa.loai + " " + xa.ten))) {
            continue;
        }
        if (first == nullptr) {
            first = &xa;
        } else if (xa.maVung != first->maVung) {
            return std::nullopt;
        }
    }
    // A place without a region is no use for choosing a wage, so it counts as not found.
    if (first == nullptr || first->maVung.empty()) {
        return std::nullopt;
    }
    return *first;
}

// index_ is built from ds_, as the parameter has been moved from. Members are initialised in the
// order of their declaration, so ds_ must stay declared before index_.
GoiYXa::GoiYXa(std::vector<XaVung> ds, bool coDiaGioi, std::string maVungConLai)
    : ds_(std::move(ds)), coDiaGioi_(coDiaGioi), conLai_(std::move(maVungConLai)),
      index_(indexOf(ds_))
{
}

GoiYXa::KetQua GoiYXa::goiY(std::string_view go) const
{
    // Typing only "xã" leaves an empty query, which lists all places like an empty field does. The
    // limit kToiDa applies to searches alone.
    const std::string_view query = withoutKind(go);
    KetQua out;
    const bool typed = !trimBlanks(query).empty();
    if (!typed) {
        out.xa.resize(ds_.size());
        std::iota(out.xa.begin(), out.xa.end(), 0u);
    } else {
        TuyChonTim options;
        options.gioiHan = kToiDa;
        out.xa = index_.tim(query, options);
    }
    // The entry for other places is offered only without the province's list, where a place may be
    // missing from the names, and only if a remaining region exists to assign it to. While typing,
    // it appears once the search finds nothing, with the explanation in front.
    if (!coDiaGioi_ && !conLai_.empty() && (!typed || out.xa.empty())) {
        out.khac = typed ? std::string(kKhongCoTenTrongVanBan) + std::string(kXaKhac)
                         : std::string(kXaKhac);
    }
    // The "not found" text is set only when there is neither a place nor the entry for other
    // places to choose.
    if (out.xa.empty() && out.khac.empty()) {
        out.trong = std::string(kKhongTimThayXa);
    }
    return out;
}

}  // namespace velor

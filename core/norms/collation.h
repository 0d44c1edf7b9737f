#pragma once

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string_view>
#include <vector>

namespace velor {

// Dense collation ranks of texts in Vietnamese order: equal texts share a rank, and sorting by rank
// orders the texts as a Vietnamese reader expects ("Đà Nẵng" after "Cần Thơ", before "Gia Lai").
std::vector<std::uint32_t> collationOrder(const std::vector<std::string_view>& texts);

// Sorts items by the Vietnamese order of name(item), items of equal names by `before` (a strict
// order), and otherwise keeps their order.
template <class T, class Name, class Before>
void sortByCollation(std::vector<T>& items, Name name, Before before)
{
    std::vector<std::string_view> names;
    names.reserve(items.size());
    for (const T& item : items) {
        names.push_back(name(item));
    }
    const std::vector<std::uint32_t> rank = collationOrder(names);
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return rank[a] != rank[b] ? rank[a] < rank[b] : before(items[a], items[b]);
    });
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (const std::size_t k : order) {
        sorted.push_back(std::move(items[k]));
    }
    items = std::move(sorted);
}

}  // namespace velor

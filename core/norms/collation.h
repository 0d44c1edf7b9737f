#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace velor {

// Dense collation ranks of texts in Vietnamese order: equal texts share a rank, and sorting by rank
// orders the texts as a Vietnamese reader expects ("Đà Nẵng" after "Cần Thơ", before "Gia Lai").
std::vector<std::uint32_t> collationOrder(const std::vector<std::string_view>& texts);

}  // namespace velor

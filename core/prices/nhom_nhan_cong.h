#pragma once

// The worker groups of the wage documents: the keys of a wage region's prices.

#include <span>
#include <string_view>

namespace velor {

struct NhomNhanCong {
    std::string_view ma;   // "nhom-1"
    std::string_view ten;  // "Nhân công nhóm 1"
};

// The 16 groups in published order.
std::span<const NhomNhanCong> dsNhomNhanCong();

// The group of a code, or nullptr.
const NhomNhanCong* timNhomNhanCong(std::string_view ma);

}  // namespace velor

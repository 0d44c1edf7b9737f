#pragma once

// What the three site transport tools (manual carry, loading, lifting) share when they write
// their costs into the document: the pending changes against the applied map, the apply button
// and the apply itself, which replaces the tool's `daAp` map in one new document.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/document/json_value.h"
#include "core/number/decimal.h"
#include "core/prices/luong_nc.h"

namespace velor {

struct ChiPhiVatLieu {
    std::string_view ma;
    std::optional<Decimal> chiPhi;  // per material unit
};

// The materials whose non-zero cost differs from the applied one, plus the applied codes that no
// longer have a non-zero cost.
std::size_t soThayDoi(const json::Value& daAp, std::span<const ChiPhiVatLieu> chiPhi);

// The number of materials with a non-zero cost.
std::size_t soCoChiPhi(std::span<const ChiPhiVatLieu> chiPhi);

// Waiting with pending changes, done when something is applied, else off.
NutApDung nutVanChuyen(const json::Value& daAp, std::size_t soDoi);

// The document with `<congCu>.daAp` replaced by {code → cost text} of every non-zero cost.
json::Value apDungChiPhi(const json::Value& duAn, std::string_view congCu,
                         std::span<const ChiPhiVatLieu> chiPhi);

}  // namespace velor

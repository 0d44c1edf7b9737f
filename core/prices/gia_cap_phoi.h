#pragma once

// The price of a consumption line, which for a mix (mortar, concrete grade) is made of the prices
// of its components.

#include <optional>

#include "core/number/decimal.h"
#include "core/number/number_text.h"
#include "core/prices/gia_hien_tai.h"

namespace velor {

// Sum over the components of round(rate x current price) to whole đồng; components without a
// price add nothing, and without any priced component there is no price. A component is anything
// with the canonical rate `muc` and the resource `maVatTu` of group `nhom` (a norms HaoPhi).
template <class Components>
std::optional<Decimal> giaCapPhoi(const GiaDuAn& gia, const Components& components)
{
    std::optional<Decimal> sum;
    for (const auto& component : components) {
        const std::optional<Decimal> price = gia.giaHienTai(component.maVatTu, component.nhom);
        if (!price) {
            continue;
        }
        const Decimal product = roundPlaces(canonicalOr(component.muc, Decimal()) * *price, 0);
        sum = sum ? *sum + product : product;
    }
    return sum;
}

// The price of one unit of a consumption line: of its mix when it has a composition (`capPhoi`),
// else the current price of its own resource.
template <class Line>
std::optional<Decimal> giaDongHaoPhi(const GiaDuAn& gia, const Line& line)
{
    if (!line.capPhoi.empty()) {
        return giaCapPhoi(gia, line.capPhoi);
    }
    return gia.giaHienTai(line.maVatTu, line.nhom);
}

}  // namespace velor

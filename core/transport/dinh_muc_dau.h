#pragma once

// What the transport tools take from a norm: its first labour line's rate and its first machine
// line's rate with the machine.

#include <optional>
#include <string>
#include <string_view>

#include "core/number/decimal.h"
#include "core/worksheet/tra_ma.h"

namespace velor {

struct DongDauDinhMuc {
    bool co = false;                  // the norm exists
    std::optional<Decimal> nhanCong;  // labour per norm unit
    std::optional<Decimal> may;       // machine shifts per norm unit
    std::string maMay;
    std::string tenMay;
};

DongDauDinhMuc dongDauDinhMuc(const TraMa& traMa, std::string_view ma);

}  // namespace velor

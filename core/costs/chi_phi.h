#pragma once

// The regulated cost build-up: direct cost -> indirect cost -> pre-tax profit -> pre-tax cost ->
// VAT -> cost after tax -> site camp -> total.

#include "core/costs/ty_le_chi_phi.h"
#include "core/number/decimal.h"

namespace velor {

struct ChiPhi {
    Decimal VL;
    Decimal NC;
    Decimal M;
    Decimal T;     // direct cost
    Decimal C;     // general cost
    Decimal TT;    // work whose quantity the design does not give
    Decimal GT;    // indirect cost, C + TT
    Decimal TL;    // pre-calculated taxable income
    Decimal G;     // cost before tax
    Decimal GTGT;  // value added tax
    Decimal Gxd;   // cost after tax
    Decimal LT;    // site camp, taxed
    Decimal TongCong;

    friend bool operator==(const ChiPhi&, const ChiPhi&) = default;
};

// Every step is rounded to whole đồng, as the sheets show it; VL, NC and M are kept as given.
ChiPhi tinhChiPhi(const Decimal& vl, const Decimal& nc, const Decimal& m, const TyLeChiPhi& tyLe);

}  // namespace velor

#pragma once

// The cost base of the price-escalation contingency, as far as this program computes the
// investment total's costs: the construction cost Gxd (the work items' pre-tax cost G with its VAT,
// and the site camp) and the equipment cost Gtb, after tax. The management, consultancy and other
// costs of the investment total join it once they are computed.

#include "core/document/json_value.h"
#include "core/number/decimal.h"
#include "core/worksheet/tra_ma.h"

namespace velor {

struct CoSoDuPhong {
    Decimal gxdChinh;    // main construction, after tax
    Decimal gxdLanTrai;  // site camp, after tax
    Decimal gtb;         // equipment, after tax
    Decimal tong;
};

CoSoDuPhong coSoDuPhong(const json::Value& duAn, const TraMa& traMa);

}  // namespace velor

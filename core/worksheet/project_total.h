#pragma once

// The project's direct cost: over every work item, its material, labour and machine amounts.

#include "core/document/json_value.h"
#include "core/number/decimal.h"
#include "core/worksheet/tra_ma.h"

namespace velor {

Decimal tongDuAn(const json::Value& duAn, const TraMa& traMa);

}  // namespace velor

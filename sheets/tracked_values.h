#pragma once

// The values the changed-value marks follow, per work item: the worksheet's task amounts and its
// total, the unit price analysis's unit prices, the item summary's total, and the price and
// quantity of every resource of the three resource lists. Each group is taken from the memoised
// computations the sheets show, and is itself kept per identity of what it was made from, so
// that after an edit only the groups it reached are made again.

#include "core/document/json_value.h"
#include "core/worksheet/change_tracker.h"
#include "core/worksheet/tra_ma.h"

namespace velor::sheets {

AnhChupTheoDoi giaTriTheoDoi(const json::Value& duAn, const TraMa& traMa);

}  // namespace velor::sheets

#pragma once

#include "core/document/json_value.h"
#include "core/formula/cell_context.h"
#include "core/worksheet/environment.h"
#include "core/worksheet/norm_cost.h"
#include "core/worksheet/row_cache.h"

namespace velor {

// The task's norm and what it costs before coefficients.
TaskFixed taskFixed(const json::Object& row, const TraMa& traMa, GiaDongTinh& prices);

// The task's typed quantity, own-dimension quantity, unit costs in effect and typed amounts.
TaskOwn taskOwn(const json::Object& row, const TaskFixed& fixed, const MoiTruongTinh& env,
                const CellContext* context);

// The task's result from its own values and the sum of its measurement lines.
KetQuaDong taskResult(const TaskOwn& own, const TaskFixed& fixed,
                      const std::optional<Decimal>& linesSum);

}  // namespace velor

#pragma once

// The consumption lines of a work item: what the consumption sheet and the mortar list are built
// from.

#include <memory>
#include <vector>

#include "core/document/json_value.h"
#include "core/worksheet/consumption_list.h"
#include "core/worksheet/ket_qua.h"
#include "core/worksheet/tra_ma.h"

namespace velor {

// The consumption list of the rows with their computed results. Memoised: the same rows, results
// object and lookup give the very same list object.
std::shared_ptr<const std::vector<MucHaoPhi>>
lapDongHaoPhi(const json::Array& rows, const std::shared_ptr<const KetQuaHangMuc>& ketQua,
              const TraMa& traMa);

}  // namespace velor

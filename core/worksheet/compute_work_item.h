#pragma once

#include <memory>

#include "core/document/json_value.h"
#include "core/worksheet/ket_qua.h"
#include "core/worksheet/tra_ma.h"

namespace velor {

// The numbers of one work item: quantities, unit direct costs and amounts of every row, heading
// subtotals and the item totals. Memoised: asking again with the same rows object, the same code
// lookup and a document whose prices and norm coefficients are the same objects gives the very
// same result object. Recent results are kept, a bounded number of them.
std::shared_ptr<const KetQuaHangMuc> computeWorkItem(const json::Array& rows,
                                                     const json::Value& duAn, const TraMa& traMa);

// The result computeWorkItem keeps for these inputs, or nullptr; nothing is computed.
std::shared_ptr<const KetQuaHangMuc> ketQuaDaCo(const json::Array& rows, const json::Value& duAn,
                                                const TraMa& traMa);

}  // namespace velor

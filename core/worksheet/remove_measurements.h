#pragma once

#include <string>
#include <string_view>

#include "core/document/json.h"
#include "core/number/decimal.h"
#include "core/worksheet/tra_ma.h"

namespace velor {

// A computed quantity as the user would type it: at most 4 decimals, comma decimal, no thousands
// dots ("1234,5"); empty for zero.
std::string klGoTay(const Decimal& kl);

// "Xóa hết diễn giải khối lượng": every measurement line of the work item removed; a task that
// had lines right below it and no typed quantity keeps its computed quantity as typed quantity.
json::Value xoaHetDienGiai(const json::Value& duAn, std::string_view hangMucId, const TraMa& traMa);

bool coDienGiai(const json::Array& rows);

}  // namespace velor

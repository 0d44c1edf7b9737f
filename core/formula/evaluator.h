#pragma once

#include <optional>
#include <string_view>

#include "core/formula/cell_context.h"
#include "core/formula/result.h"
#include "core/formula/scanner.h"
#include "core/number/decimal.h"

namespace velor {

// The value of a whole formula text, or the message of the first failure met. Scanning failures
// take precedence over everything else, as if the text had been cut into tokens first. Without a
// context, any cell reference fails the formula.
Result<Decimal> evaluateStrict(std::string_view text, const CellContext* context = nullptr);

// As evaluateStrict, failures dropped without building a message. With dimension values, the
// standalone letters D, R and C stand for them.
std::optional<Decimal> evaluateQuietly(std::string_view text, const CellContext* context,
                                       const DimensionValues* dimensions = nullptr);

}  // namespace velor

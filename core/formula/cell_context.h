#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/formula/result.h"
#include "core/number/decimal.h"

namespace velor {

// Resolves the cell references of a formula. A reference is the text between "{" and "}"; the
// context decides what it names. Either operation may fail with its own message, which then fails
// the formula. Implementations must be reentrant: resolving a cell may evaluate further formulas.
class CellContext {
public:
    virtual ~CellContext() = default;

    // The value of one referenced cell; no value counts as 0 in the formula.
    virtual Result<std::optional<Decimal>> cellValue(std::string_view reference) const = 0;

    // The values of the range from `first` to `last` (both reference texts), in the order the
    // functions receive them.
    virtual Result<std::vector<Decimal>> rangeValues(std::string_view first,
                                                     std::string_view last) const = 0;
};

// The context that tells a formula from a note without knowing any cell: every cell is 1 and every
// range is the single value 1.
const CellContext& checkingContext();

}  // namespace velor

#pragma once

#include <optional>
#include <string_view>

#include "core/formula/cell_context.h"
#include "core/formula/scanner.h"
#include "core/number/decimal.h"

namespace velor {

// The formula part of a measurement text: what follows the last label ":" (a ":" directly between
// "}" and "{" joins a range instead), up to the first "=" outside parentheses that is not part of
// "<=" or ">=", trimmed. "Móng M1: 2x3 = 6" gives "2x3".
std::string_view measureBody(std::string_view text);

// The lenient value of a measurement text: label and result tail dropped; a text without a digit,
// without the letters "pi" and without "{" is a note. Never fails: no value instead.
std::optional<Decimal> evaluateMeasure(std::string_view text, const CellContext* context = nullptr);

// The value of a typed number text: nothing for an absent or blank text; otherwise the trimmed text
// without one leading "=", as a measurement text.
std::optional<Decimal> numberValue(std::optional<std::string_view> text,
                                   const CellContext* context = nullptr);

// Whether the text has a value when every cell and range counts as 1: a formula or a number, not a
// note.
bool isFormula(std::string_view text);

// numberValue of a length-width-height formula, its standalone D, R and C standing for the
// dimensions.
std::optional<Decimal> dimensionFormulaValue(std::string_view formula,
                                             const DimensionValues& dimensions,
                                             const CellContext* context = nullptr);

}  // namespace velor

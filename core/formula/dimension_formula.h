#pragma once

#include <string>
#include <string_view>

namespace velor {

inline constexpr std::string_view kDimensionFormulaRefusal =
    "Công thức chưa đúng: dùng D, R, C và các phép tính, vd. 2*(D+R)*C";

// Whether a length-width-height formula is usable: it names D, R or C (either case) and computes
// when each standalone one stands for 1.
bool isDimensionFormula(std::string_view text);

// The formula with each standalone D, R and C (either case, not touching a letter, digit or "_",
// not inside a reference) replaced by the given texts.
std::string substituteDimensions(std::string_view formula, std::string_view dai,
                                 std::string_view rong, std::string_view cao);

}  // namespace velor

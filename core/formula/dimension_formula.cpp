/*
 * Checks formulas written in D, R and C by evaluating them with ones, and writes given texts in
 * place of those letters in a single pass over the characters.
 */
#include "core/formula/dimension_formula.h"

#include "core/formula/measure.h"

namespace velor {
namespace {

bool isWordCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

bool isDimensionFormula(std::string_view text)
{
    // A plain number such as 12 would compute, so text without these letters is turned away first.
    if (text.find_first_of("DdRrCc") == std::string_view::npos) {
        return false;
    }
    const DimensionValues ones{Decimal(1), Decimal(1), Decimal(1)};
    return dimensionFormulaValue(text, ones).has_value();
}

std::string substituteDimensions(std::string_view formula, std::string_view dai,
                                 std::string_view rong, std::string_view cao)
{
    std::string out;
    out.reserve(formula.size() + 16);
    bool inReference = false;
    for (std::size_t i = 0; i < formula.size(); ++i) {
        const char c = formula[i];
        // True from "{" until just before "}", so "D*{D}" with "3" for D becomes "3*{D}".
        inReference = (inReference && c != '}') || c == '{';
        // Neighbours are looked up in the original formula, so text already inserted cannot affect
        // the test.
        const bool standalone = !inReference && (i == 0 || !isWordCharacter(formula[i - 1])) &&
                                (i + 1 == formula.size() || !isWordCharacter(formula[i + 1]));
        if (standalone && (c == 'D' || c == 'd')) {
            out += dai;
        } else if (standalone && (c == 'R' || c == 'r')) {
            out += rong;
        } else if (standalone && (c == 'C' || c == 'c')) {
            out += cao;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace velor

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/number/decimal.h"

namespace velor {

// What the spreadsheet holds behind a reference: how many decimals its exact value can have (also
// once the user edits the workbook), whether the cell holds that value itself (its nearest binary
// number) rather than computing it, and the exact value it has now.
struct ReferenceDigits {
    int decimals = 0;
    bool held = false;
    std::optional<Decimal> value;
};

// The decimals of a value that has at most 15 significant digits, the most a spreadsheet's
// binary number carries exactly; nothing for a longer or non-finite value.
std::optional<int> spreadsheetDecimals(const Decimal& value);

// Writes the cell references of a formula in spreadsheet form. Nothing means the reference cannot
// be written, and the whole translation then has no result.
class ReferenceWriter {
public:
    virtual ~ReferenceWriter() = default;
    virtual std::optional<std::string> cell(std::string_view reference) const = 0;
    virtual std::optional<std::string> range(std::string_view first,
                                             std::string_view last) const = 0;
    // Nothing when not known: a rounding fed by that reference is then written as it stands.
    virtual std::optional<ReferenceDigits> digits(std::string_view /*reference*/) const
    {
        return std::nullopt;
    }
    virtual std::optional<int> rangeDecimals(std::string_view /*first*/,
                                             std::string_view /*last*/) const
    {
        return std::nullopt;
    }
};

struct SpreadsheetFormula {
    std::string text;             // without a leading "="
    std::optional<int> decimals;  // the most decimals its exact value can have, when known
};

// The spreadsheet formula text (without a leading "=") of a formula, or nothing when the formula
// cannot be read or when the spreadsheet would compute something else from the translated text.
// A spreadsheet multiplies in binary, so 2,3 x 173 855 = 399 866,5 comes out as
// 399 866,49999999994 and rounds down: every computed value that feeds a rounding, and whose
// decimals are known, is first rounded to those decimals (ROUND(ROUND(A1*B1,8),0)), which gives
// back the exact value wherever it has at most 15 significant digits. Where the value is known,
// the inner decimals stop where 15 significant digits end, so that the inner rounding still
// works on a large amount.
std::optional<std::string> toSpreadsheetFormula(std::string_view text,
                                                const ReferenceWriter& writer);
std::optional<SpreadsheetFormula> translateToSpreadsheet(std::string_view text,
                                                         const ReferenceWriter& writer);

}  // namespace velor

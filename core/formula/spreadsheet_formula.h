#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velor {

// Writes the cell references of a formula in spreadsheet form. Nothing means the reference cannot
// be written, and the whole translation then has no result.
class ReferenceWriter {
public:
    virtual ~ReferenceWriter() = default;
    virtual std::optional<std::string> cell(std::string_view reference) const = 0;
    virtual std::optional<std::string> range(std::string_view first,
                                             std::string_view last) const = 0;
};

// The spreadsheet formula text (without a leading "=") of a formula, or nothing when the formula
// cannot be read or when the spreadsheet would compute something else from the translated text.
std::optional<std::string> toSpreadsheetFormula(std::string_view text,
                                                const ReferenceWriter& writer);

}  // namespace velor

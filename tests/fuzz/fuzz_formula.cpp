// Any text typed into a cell must evaluate, translate and measure without crashing.
#include "core/formula/cell_context.h"
#include "core/formula/display_text.h"
#include "core/formula/evaluator.h"
#include "core/formula/measure.h"
#include "core/formula/measurement_line.h"
#include "core/formula/spreadsheet_formula.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Answers any reference with a made-up cell name built from text lengths alone, so translation is
// never stopped here by a refused reference.
class EchoWriter final : public velor::ReferenceWriter {
public:
    std::optional<std::string> cell(std::string_view ref) const override
    {
        // The added 1 keeps the row at 1 or above: an empty reference gives A1, a three-byte one
        // A4.
        return "A" + std::to_string(ref.size() + 1);
    }
    std::optional<std::string> range(std::string_view a, std::string_view b) const override
    {
        return "A1:B" + std::to_string(a.size() + b.size() + 1);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)velor::evaluateStrict(text);
    (void)velor::evaluateStrict(text, &velor::checkingContext());
    (void)velor::evaluateMeasure(text);
    (void)velor::isFormula(text);
    (void)velor::displayText(text, 4);
    (void)velor::toSpreadsheetFormula(text, EchoWriter{});
    // For five bytes the halves are two and three long. The cut ignores character boundaries, so a
    // multi-byte character may be split between them.
    const auto half = text.substr(0, size / 2);
    const auto rest = text.substr(size / 2);
    velor::MeasurementLine line;
    line.ten = half;
    line.dai = rest;
    // The same bytes serve as a dimension and as this field.
    line.congThucKT = rest;
    (void)velor::lineQuantity(line, half, &velor::checkingContext());
    return 0;
}

/*
 * Evaluates the text with numberValue and formats the result, putting "0" where formatting leaves
 * nothing to show.
 */
#include "core/formula/display_text.h"

#include "core/formula/measure.h"
#include "core/number/number_text.h"

namespace velor {

std::string displayText(std::string_view text, int places)
{
    const std::optional<Decimal> value = numberValue(text);
    if (!value) {
        return std::string(text);
    }
    std::string shown = formatNumber(value, places);
    return shown.empty() ? std::string("0") : shown;
}

}  // namespace velor

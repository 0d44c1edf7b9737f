/*
 * Commands that try out the number and formula code on a single argument: evaluating an
 * expression, showing a number with a given count of decimals, and spelling an amount in words.
 * Options are taken out first, so the one argument left is the text to work on.
 */
#include "cli/command.h"
#include "core/formula/display_text.h"
#include "core/formula/evaluator.h"
#include "core/formula/measure.h"
#include "core/number/number_text.h"

#include <charconv>
#include <ostream>
#include <string>

namespace velor::cli {

int bieuThuc(Invocation& call)
{
    const bool lenient = takeFlag(call.args, "--do");
    if (call.args.size() != 1) {
        return fail(call, "Cách dùng: velor bieu-thuc [--do] BIỂU_THỨC");
    }
    if (lenient) {
        const auto value = evaluateMeasure(call.args[0]);
        if (!value) {
            // Returns 1 without a message: in this mode a text that has no value is an answer, not
            // a mistake in usage.
            return 1;
        }
        call.out << value->toString() << '\n';
        return 0;
    }
    const auto result = evaluateStrict(call.args[0]);
    if (!result) {
        return fail(call, result.error().message);
    }
    call.out << result.value().toString() << '\n';
    return 0;
}

int hienSo(Invocation& call)
{
    std::string placesText = "4";
    takeOption(call.args, "--le", placesText);
    int places = 0;
    const auto* end = placesText.data() + placesText.size();
    const auto parsed = std::from_chars(placesText.data(), end, places);
    // Accepts 0 to 40 and nothing after the digits, so "4x" and "41" show the usage. A "--le"
    // without a value stays among the arguments and fails the count.
    if (call.args.size() != 1 || parsed.ec != std::errc() || parsed.ptr != end || places < 0 ||
        places > 40) {
        return fail(call, "Cách dùng: velor hien-so SỐ [--le N] (N từ 0 đến 40)");
    }
    call.out << displayText(call.args[0], places) << '\n';
    return 0;
}

int bangChu(Invocation& call)
{
    if (call.args.size() != 1) {
        return fail(call, "Cách dùng: velor bang-chu SỐ");
    }
    const auto value = numberValue(call.args[0]);
    if (!value) {
        return fail(call, "Không đọc được số: " + std::string(call.args[0]));
    }
    call.out << amountInWords(*value) << '\n';
    return 0;
}

}  // namespace velor::cli

/*
 * Cuts free-form measurement text down to its formula part and evaluates that, giving no value
 * where the text holds no formula. Typed text first passes through typedFormula, then measureBody
 * removes label and result, isNote filters out plain words, and evaluateQuietly computes the rest.
 * dimensionFormulaValue takes the same path but also supplies values for the dimension letters.
 */
#include "core/formula/measure.h"

#include "core/formula/blank_text.h"
#include "core/formula/evaluator.h"

namespace velor {
namespace {

bool isWordCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Lets a formula such as "D*R" through, which isNote would reject for lack of a digit. In "DR" the
// letters touch each other, so neither counts.
bool hasStandaloneDimension(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool letter = c == 'D' || c == 'd' || c == 'R' || c == 'r' || c == 'C' || c == 'c';
        if (letter && (i == 0 || !isWordCharacter(text[i - 1])) &&
            (i + 1 == text.size() || !isWordCharacter(text[i + 1]))) {
            return true;
        }
    }
    return false;
}

// A note has nothing a formula could be made of: no digit, no "pi", no reference.
bool isNote(std::string_view body)
{
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if ((c >= '0' && c <= '9') || c == '{') {
            return false;
        }
        // The pair is matched inside longer words too, so a text containing "pipe" is not a note
        // and goes on to the evaluator.
        if ((c == 'p' || c == 'P') && i + 1 < body.size() &&
            (body[i + 1] == 'i' || body[i + 1] == 'I')) {
            return false;
        }
    }
    return true;
}

std::optional<std::string_view> typedFormula(std::optional<std::string_view> text)
{
    if (!text) {
        return std::nullopt;
    }
    std::string_view trimmed = trimBlanks(*text);
    if (trimmed.empty()) {
        return std::nullopt;
    }
    // This sign has to go before measureBody runs, which cuts at the first "=" outside parentheses
    // and would leave nothing of "=2+3".
    if (trimmed.front() == '=') {
        trimmed.remove_prefix(1);
    }
    return trimmed;
}

}  // namespace

std::string_view measureBody(std::string_view text)
{
    // Scanning from the end makes the first label colon found the last one in the text: "A: B:
    // 2x3" leaves " 2x3". In "{a}:{b}" the colon is skipped and the search continues to the left.
    for (std::size_t i = text.size(); i-- > 0;) {
        if (text[i] != ':') {
            continue;
        }
        const bool joinsRange =
            i > 0 && text[i - 1] == '}' && i + 1 < text.size() && text[i + 1] == '{';
        if (!joinsRange) {
            text.remove_prefix(i + 1);
            break;
        }
    }
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            // An unmatched ")" takes the depth below 0, which still counts as outside parentheses,
            // so "2)=5" is cut at the "=".
            --depth;
        } else if (c == '=' && depth <= 0 &&
                   !(i > 0 && (text[i - 1] == '<' || text[i - 1] == '>'))) {
            text = text.substr(0, i);
            break;
        }
    }
    return trimBlanks(text);
}

std::optional<Decimal> evaluateMeasure(std::string_view text, const CellContext* context)
{
    const std::string_view body = measureBody(text);
    if (body.empty() || isNote(body)) {
        return std::nullopt;
    }
    return evaluateQuietly(body, context);
}

std::optional<Decimal> numberValue(std::optional<std::string_view> text, const CellContext* context)
{
    const std::optional<std::string_view> formula = typedFormula(text);
    return formula ? evaluateMeasure(*formula, context) : std::nullopt;
}

bool isFormula(std::string_view text)
{
    return numberValue(text, &checkingContext()).has_value();
}

std::optional<Decimal> dimensionFormulaValue(std::string_view formula,
                                             const DimensionValues& dimensions,
                                             const CellContext* context)
{
    const std::optional<std::string_view> typed = typedFormula(formula);
    if (!typed) {
        return std::nullopt;
    }
    const std::string_view body = measureBody(*typed);
    if (body.empty() || (isNote(body) && !hasStandaloneDimension(body))) {
        return std::nullopt;
    }
    return evaluateQuietly(body, context, &dimensions);
}

}  // namespace velor

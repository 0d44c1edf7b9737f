/*
 * Computes the quantity of a measurement line from its text fields. A typed quantity that can be
 * evaluated wins; otherwise measure() finds a base from the description or the dimensions and
 * multiplies it by the count and the coefficient. The first field that cannot be evaluated there
 * ends the work, with its reason in the LineQuantity. rowDimensionQuantity reuses the same steps
 * but passes on only the quantity.
 */
#include "core/formula/measurement_line.h"

#include "core/formula/blank_text.h"
#include "core/formula/measure.h"

namespace velor {
namespace {

constexpr int kQuantityPlaces = 4;

bool isBlank(std::optional<std::string_view> text)
{
    return !text || isBlankText(*text);
}

std::string unreadable(std::string_view text)
{
    std::string reason = "không tính được \"";
    reason += text;
    reason += '"';
    return reason;
}

// The product of the fields that are not blank; none when all are blank. A field without a value
// fails with its reason.
class Product {
public:
    // A blank field succeeds without touching `result` or `valueOut`, so it counts as absent and
    // not as 0. A failing field also leaves both as they were.
    bool multiply(std::optional<std::string_view> field, const CellContext* context,
                  std::string& reason, std::optional<Decimal>* valueOut = nullptr)
    {
        if (isBlank(field)) {
            return true;
        }
        const std::optional<Decimal> value = numberValue(field, context);
        if (!value) {
            reason = unreadable(*field);
            return false;
        }
        if (valueOut != nullptr) {
            *valueOut = value;
        }
        // The first value is stored as it is rather than multiplied into a 1, so an empty `result`
        // still tells that no field was filled in.
        result = result ? *result * *value : *value;
        return true;
    }

    std::optional<Decimal> result;
};

// Steps shared by measurement lines and rows measured by their own dimensions.
LineQuantity measure(const MeasurementLine& line, std::optional<std::string_view> formula,
                     const CellContext* context)
{
    LineQuantity out;
    Product dimensions;
    std::optional<Decimal> dai;
    std::optional<Decimal> rong;
    std::optional<Decimal> cao;
    // Evaluation stops at the first field that fails, so the reason names that one.
    if (!dimensions.multiply(line.dai, context, out.reason, &dai) ||
        !dimensions.multiply(line.rong, context, out.reason, &rong) ||
        !dimensions.multiply(line.cao, context, out.reason, &cao)) {
        return out;
    }
    std::optional<Decimal> dimensionResult = dimensions.result;
    // The formula applies only when at least one dimension is filled in, and blank ones enter it
    // as 0: with dai 5 and rong blank, "D+R" gives 5. Without a formula, blank dimensions are
    // simply left out of the product.
    if (dimensionResult && formula) {
        const DimensionValues values{dai.value_or(Decimal()), rong.value_or(Decimal()),
                                     cao.value_or(Decimal())};
        dimensionResult = dimensionFormulaValue(*formula, values, context);
        if (!dimensionResult) {
            out.reason = "công thức dài rộng cao \"";
            out.reason += *formula;
            out.reason += "\" không tính được";
            return out;
        }
    }
    // Kept apart from the dimensions so that the count and coefficient scale the formula's result
    // instead of entering it.
    Product multiplier;
    if (!multiplier.multiply(line.sl, context, out.reason) ||
        !multiplier.multiply(line.heSoCK, context, out.reason)) {
        return out;
    }
    // A description with a value replaces the dimension result; one without a value falls back to
    // it silently. The dimensions have been evaluated by now, so an error in them fails the line
    // even when the description has a formula.
    std::optional<Decimal> base = isBlank(line.ten) ? std::nullopt : numberValue(line.ten, context);
    if (!base) {
        base = dimensionResult;
    }
    if (!base && !multiplier.result) {
        if (!isBlank(line.ten)) {
            out.reason = "dòng ghi chú (không có công thức)";
        }
        return out;
    }
    // A missing side counts as 1. Description "2x3" with sl 4 and heSoCK 0.5 gives 6 * 2 = 12, and
    // sl 3 alone gives 3.
    const Decimal quantity = base.value_or(Decimal(1)) * multiplier.result.value_or(Decimal(1));
    out.quantity = quantity.roundPlaces(kQuantityPlaces);
    return out;
}

std::optional<std::string_view> ownOrDefault(std::optional<std::string_view> own,
                                             std::optional<std::string_view> fallback)
{
    if (!isBlank(own)) {
        return own;
    }
    if (!isBlank(fallback)) {
        return fallback;
    }
    return std::nullopt;
}

}  // namespace

LineQuantity lineQuantity(const MeasurementLine& line,
                          std::optional<std::string_view> defaultFormula,
                          const CellContext* context)
{
    // A typed quantity without a value is not an error here: the line is then measured from its
    // other fields.
    if (const std::optional<Decimal> typed = numberValue(line.klNhap, context)) {
        return LineQuantity{typed->roundPlaces(kQuantityPlaces), {}};
    }
    return measure(line, ownOrDefault(line.congThucKT, defaultFormula), context);
}

std::optional<Decimal> rowDimensionQuantity(const MeasurementLine& row, const CellContext* context)
{
    if (isBlank(row.sl) && isBlank(row.dai) && isBlank(row.rong) && isBlank(row.cao) &&
        isBlank(row.heSoCK)) {
        return std::nullopt;
    }
    MeasurementLine measures = row;
    // measure() would let a computable description replace the dimensions, so it is cleared in the
    // copy; the caller's row stays unchanged.
    measures.ten.reset();
    measures.klNhap.reset();
    return measure(measures, ownOrDefault(row.congThucKT, std::nullopt), context).quantity;
}

}  // namespace velor

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/formula/cell_context.h"
#include "core/number/decimal.h"

namespace velor {

// The text fields of a measurement line (or of a task measured by its own dimensions), each absent
// when the row does not have it. Views into the caller's texts: nothing is copied.
struct MeasurementLine {
    std::optional<std::string_view> ten = {};         // description, possibly a formula
    std::optional<std::string_view> klNhap = {};      // typed quantity
    std::optional<std::string_view> sl = {};          // number of identical parts
    std::optional<std::string_view> dai = {};         // length
    std::optional<std::string_view> rong = {};        // width
    std::optional<std::string_view> cao = {};         // height
    std::optional<std::string_view> heSoCK = {};      // component coefficient
    std::optional<std::string_view> congThucKT = {};  // its own length-width-height formula
};

// A line's quantity (4 places), or none with, possibly, the reason shown to the user.
struct LineQuantity {
    std::optional<Decimal> quantity;
    std::string reason;
};

// The quantity of a measurement line. `defaultFormula` is the length-width-height formula of its
// task, used when the line has none of its own.
LineQuantity lineQuantity(const MeasurementLine& line,
                          std::optional<std::string_view> defaultFormula = std::nullopt,
                          const CellContext* context = nullptr);

// The quantity of a row from its own sl, dai, rong, cao, heSoCK and congThucKT (description and
// typed quantity ignored); none when all five measures are blank.
std::optional<Decimal> rowDimensionQuantity(const MeasurementLine& row,
                                            const CellContext* context = nullptr);

}  // namespace velor

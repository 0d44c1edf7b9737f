/*
 * Shared helpers for the formula tests: a short way to write expected decimals, a cell context
 * with fixed contents and a reference writer with fixed addresses. The context answers the
 * evaluator's requests for values, while the writer answers the translator's requests for
 * spreadsheet addresses. Both hold just enough cases to provoke success, missing values and
 * failure.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/formula/cell_context.h"
#include "core/formula/spreadsheet_formula.h"
#include "core/number/decimal.h"

namespace velor::test {

// The text must be valid canonical notation, with a point as the decimal sign, because the result
// is unwrapped without a check.
inline Decimal dec(std::string_view canonical)
{
    return Decimal::fromCanonical(canonical).value();
}

// Cells "a" = 2, "b" = no value, "bad" fails; ranges "a:c" = [1, 2, 3] and "a:b" = [1.234, 2];
// any other range fails.
class TestContext final : public CellContext {
public:
    Result<std::optional<Decimal>> cellValue(std::string_view reference) const override
    {
        ++cellCalls;
        if (reference == "a") {
            return std::optional<Decimal>(Decimal(2));
        }
        if (reference == "bad") {
            return EvalError{"#REF!"};
        }
        // Any unknown name also ends here, so a misspelled cell counts as empty and does not fail.
        return std::optional<Decimal>();
    }

    Result<std::vector<Decimal>> rangeValues(std::string_view first,
                                             std::string_view last) const override
    {
        // Ranges are looked up as a pair and are independent of the single cells: a alone is 2,
        // but a:c starts with 1.
        const std::string key = std::string(first) + ":" + std::string(last);
        if (key == "a:c") {
            return std::vector<Decimal>{Decimal(1), Decimal(2), Decimal(3)};
        }
        if (key == "a:b") {
            return std::vector<Decimal>{dec("1.234"), Decimal(2)};
        }
        return EvalError{"vùng ô phải nằm trong một cột"};
    }

    // Mutable because cellValue is const; range requests are not counted.
    mutable int cellCalls = 0;
};

// References "a" -> A1, "b" -> B2, "s" -> 'Bảng 2'!C3; "missing" cannot be written.
class TestWriter final : public ReferenceWriter {
public:
    std::optional<std::string> cell(std::string_view reference) const override
    {
        // The map has std::string keys and the default comparison, so the view must be copied into
        // a string before the lookup.
        const auto found = cells_.find(std::string(reference));
        if (found == cells_.end()) {
            return std::nullopt;
        }
        return found->second;
    }

    std::optional<std::string> range(std::string_view first, std::string_view last) const override
    {
        const std::optional<std::string> from = cell(first);
        const std::optional<std::string> to = cell(last);
        // One end that cannot be written makes the whole range fail.
        if (!from || !to) {
            return std::nullopt;
        }
        return *from + ":" + *to;
    }

private:
    std::map<std::string, std::string> cells_{{"a", "A1"}, {"b", "B2"}, {"s", "'Bảng 2'!C3"}};
};

}  // namespace velor::test

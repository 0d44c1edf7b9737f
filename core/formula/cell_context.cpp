/*
 * Answers any lookup with 1 and never fails, so checking a formula depends on its own text and not
 * on cells.
 */
#include "core/formula/cell_context.h"

namespace velor {
namespace {

class CheckingContext final : public CellContext {
public:
    Result<std::optional<Decimal>> cellValue(std::string_view) const override
    {
        return std::optional<Decimal>(Decimal(1));
    }

    Result<std::vector<Decimal>> rangeValues(std::string_view, std::string_view) const override
    {
        return std::vector<Decimal>{Decimal(1)};
    }
};

}  // namespace

const CellContext& checkingContext()
{
    // It holds no state, so nested evaluations can share one object.
    static const CheckingContext context;
    return context;
}

}  // namespace velor

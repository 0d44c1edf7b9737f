/*
 * Adds tax to an amount: 1004 at 10% gives tax 100 and total 1104.
 */
#include "core/costs/tien.h"

#include "core/number/number_text.h"

namespace velor {

Tien tienCoThue(const Decimal& truoc, const Decimal& thueSuat)
{
    const Decimal thue = roundPlaces(truoc * thueSuat / Decimal(100), 0);
    return {truoc, thue, truoc + thue};
}

}  // namespace velor

#pragma once

#include "core/number/decimal.h"

#include <gtest/gtest.h>

#include <string_view>

namespace velor::test {

// A decimal from canonical text; a malformed literal in a table fails the test.
inline Decimal dec(std::string_view text)
{
    const std::optional<Decimal> value = Decimal::fromCanonical(text);
    if (!value) {
        ADD_FAILURE() << "not canonical: " << text;
        return Decimal::nan();
    }
    return *value;
}

}  // namespace velor::test

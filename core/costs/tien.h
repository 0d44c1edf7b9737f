#pragma once

// An amount before tax, its value added tax and the amount after tax, as every cost line of the
// equipment and general item summaries carries them.

#include "core/number/decimal.h"

namespace velor {

struct Tien {
    Decimal truoc;
    Decimal thue;
    Decimal sau;

    Tien& operator+=(const Tien& other)
    {
        truoc += other.truoc;
        thue += other.thue;
        sau += other.sau;
        return *this;
    }
};

// A whole-đồng amount with its tax at a rate in percent: the tax rounded to whole đồng.
Tien tienCoThue(const Decimal& truoc, const Decimal& thueSuat);

}  // namespace velor

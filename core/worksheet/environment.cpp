#include "core/worksheet/environment.h"

#include "core/formula/measure.h"
#include "core/worksheet/row_fields.h"

namespace velor {

// The norm coefficients are project settings typed in a dialog, not worksheet cells: they are read
// without a cell context.
MoiTruongTinh moiTruongTinh(const json::Value& duAn, const TraMa& traMa)
{
    MoiTruongTinh env{GiaDuAn(duAn), BaNhom{1, 1, 1}, traMa};
    const json::Value& coefficients = duAn.get("heSoDinhMuc");
    for (std::size_t g = 0; g < 3; ++g) {
        if (const std::string* typed = coefficients.get(kGroupKeys[g]).asString()) {
            env.heSoDinhMuc[g] = numberValue(*typed).value_or(Decimal(1));
        }
    }
    return env;
}

}  // namespace velor

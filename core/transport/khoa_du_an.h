#pragma once

// The key of a computation over a whole document and the norms lookup, for the one memo of the
// program (`BoNhoGan`): it holds both, so their identities stay theirs while the entry lives.

#include "core/document/json_value.h"
#include "core/worksheet/tra_ma.h"

namespace velor {

struct KhoaDuAn {
    json::Value duAn;
    TraMa traMa;
    bool sameAs(const KhoaDuAn& other) const
    {
        return duAn.identity() == other.duAn.identity() && traMa.sameAs(other.traMa);
    }
};

}  // namespace velor

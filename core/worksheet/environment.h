#pragma once

#include "core/document/json_value.h"
#include "core/prices/gia_hien_tai.h"
#include "core/worksheet/ket_qua.h"
#include "core/worksheet/tra_ma.h"

namespace velor {

// What a work item's numbers depend on besides its rows. Holding one keeps its price records and
// its library alive, so their identities name them for as long as it lives.
struct MoiTruongTinh {
    GiaDuAn gia;
    BaNhom heSoDinhMuc;  // the project's norm coefficients, 1 where none is readable
    TraMa traMa;

    // The same prices, coefficients and lookup: every number computed in one holds in the other.
    bool sameAs(const MoiTruongTinh& other) const
    {
        return gia.identity() == other.gia.identity() && traMa.sameAs(other.traMa) &&
               heSoDinhMuc == other.heSoDinhMuc;
    }
};

MoiTruongTinh moiTruongTinh(const json::Value& duAn, const TraMa& traMa);

}  // namespace velor

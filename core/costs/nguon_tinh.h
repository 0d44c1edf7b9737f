#pragma once

// What the line lists of a work item are computed from, held so that its identity can key a memo.

#include <memory>

#include "core/costs/ty_le_chi_phi.h"
#include "core/document/json_value.h"
#include "core/worksheet/environment.h"
#include "core/worksheet/ket_qua.h"
#include "core/worksheet/tra_ma.h"

namespace velor {

struct NguonTinh {
    json::Array rows;
    std::shared_ptr<const KetQuaHangMuc> ketQua;
    MoiTruongTinh moiTruong;  // prices, norm coefficients, code lookup
    TyLeChiPhi tyLe;

    bool sameAs(const NguonTinh& other) const
    {
        return rows.sameAs(other.rows) && ketQua == other.ketQua &&
               moiTruong.sameAs(other.moiTruong) && tyLe == other.tyLe;
    }
};

NguonTinh nguonTinh(const json::Array& rows, std::shared_ptr<const KetQuaHangMuc> ketQua,
                    const json::Value& duAn, const TraMa& traMa);

}  // namespace velor

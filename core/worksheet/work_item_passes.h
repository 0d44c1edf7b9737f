#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/document/json_value.h"
#include "core/worksheet/environment.h"
#include "core/worksheet/ket_qua.h"

namespace velor {

// What a result keeps of its computation for the next one.
struct VetTinh {
    // Per row: it flags vongLap (a text of it was cut in a circle, or it still changed in the
    // last pass).
    std::vector<std::uint8_t> danhDau;
    // Some evaluation was cut for going too deep, so results depend on the order rows are
    // computed in: the next computation computes every row.
    bool catSau = false;
    std::size_t dongTinhLai = 0;  // rows computed (all of them unless built on a result before)
};

// The work item result: one pass, or when some row refers to cells, passes until the results
// settle (at most 30 after the first, else flagged vongLap). Typed texts that refer to each other
// in a circle have no value and flag vongLap too.
// With `truoc`, a result computed in the same environment for rows of which these differ in a few
// rows (same ids and kinds): only the rows those rows can reach are computed again, the others keep
// their results from `truoc`; the result is the same as computing every row.
KetQuaHangMuc tinhHangMuc(const json::Array& rows, std::shared_ptr<const MoiTruongTinh> moiTruong,
                          const KetQuaHangMuc* truoc = nullptr);

}  // namespace velor

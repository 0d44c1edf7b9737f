#pragma once

#include <memory>

#include "core/document/json_value.h"
#include "core/worksheet/environment.h"
#include "core/worksheet/ket_qua.h"

namespace velor {

// The work item result, computed afresh: one pass, or when some row refers to cells, passes until
// the results settle (at most 30 after the first, else flagged vongLap). Typed texts that refer to
// each other in a circle have no value and flag vongLap too.
KetQuaHangMuc tinhHangMuc(const json::Array& rows, std::shared_ptr<const MoiTruongTinh> moiTruong);

}  // namespace velor

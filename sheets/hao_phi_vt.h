#pragma once

// "hao-phi-vt": for every task of a work item its quantity, the consumption rates of its norm and
// the quantities consumed (quantity x rate), with the keys the mortar appendix sums over.

#include <memory>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"
#include "core/worksheet/consumption_list.h"
#include "core/worksheet/ket_qua.h"
#include "core/worksheet/tra_ma.h"
#include "sheets/page.h"

namespace velor::sheets {

inline constexpr std::string_view kSheetHaoPhiVT = "hao-phi-vt";
inline constexpr std::string_view kTieuDeHaoPhiVT =
    "HAO PHÍ VẬT LIỆU, NHÂN CÔNG, MÁY THI CÔNG CHO CÁC CÔNG TÁC XÂY DỰNG";

// The page of work item `hangMuc` (an element of the document's `hangMuc`) from its consumption
// lines.
Trang trangHaoPhiVatTu(const json::Value& duAn, const json::Value& hangMuc,
                       const std::vector<MucHaoPhi>& lines);

// The same from the item's computed result.
Trang dungTrangHaoPhiVatTu(const json::Value& duAn, const json::Value& hangMuc,
                           const std::shared_ptr<const KetQuaHangMuc>& ketQua, const TraMa& traMa);

}  // namespace velor::sheets

#pragma once

// The printed form of a work item's worksheet ("cong-trinh"): "BẢNG CHI TIẾT KHỐI LƯỢNG CÔNG
// TÁC XÂY DỰNG" with the rows and columns the grid shows, a reference key on every worksheet cell
// and the link formulas that reproduce its numbers.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"
#include "core/worksheet/ket_qua.h"
#include "sheets/cong_trinh_columns.h"
#include "sheets/overlays.h"
#include "sheets/page.h"

namespace velor::sheets {

inline constexpr std::string_view kSheetCongTrinh = "cong-trinh";
inline constexpr std::string_view kTieuDeCongTrinh = "BẢNG CHI TIẾT KHỐI LƯỢNG CÔNG TÁC XÂY DỰNG";
inline constexpr std::string_view kThongTuCongTrinh =
    "(Ban hành kèm theo Thông tư số 36/2026/TT-BXD ngày 26/06/2026 của Bộ Xây dựng)";

struct TrangCongTrinh {
    Trang trang;
    std::vector<std::string> gop;  // merges of the work item, "A7:B9" in page addresses
    std::map<int, int> caoTay;     // hand heights by page row number (from 1)
};

// The page of work item `hangMuc` (an element of the document's `hangMuc`) with its computed
// result and the grid's view state.
TrangCongTrinh dungTrangCongTrinh(const json::Value& duAn, const json::Value& hangMuc,
                                  const KetQuaHangMuc& ketQua, const TrangThaiCot& view);

// The document's overlays of the worksheet's sheet key with the page's own merges and hand
// heights: what printing and export lay over it.
LopPhu lopPhuCongTrinh(const json::Value& duAn, std::string_view workItemId,
                       const TrangCongTrinh& page);

}  // namespace velor::sheets

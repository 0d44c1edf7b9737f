#pragma once

// The resource summary sheets: per work item "vat-lieu", "nhan-cong" and "may-thi-cong" (the
// resources of one group with their prices and differences, where base and published prices are
// typed), and the project-wide "th-vl-nc-m" over all three groups.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/costs/vat_tu.h"
#include "core/document/json_value.h"
#include "core/worksheet/tra_ma.h"
#include "sheets/option_bar.h"
#include "sheets/page.h"

namespace velor::sheets {

inline constexpr std::string_view kSheetVatLieu = "vat-lieu";
inline constexpr std::string_view kSheetNhanCong = "nhan-cong";
inline constexpr std::string_view kSheetMayThiCong = "may-thi-cong";
inline constexpr std::string_view kSheetThVlNcM = "th-vl-nc-m";
inline constexpr std::string_view kTieuDeThVlNcM =
    "BẢNG TỔNG HỢP VẬT LIỆU, NHÂN CÔNG, MÁY THI CÔNG";
inline constexpr std::string_view kKhongCoVatTu = "Không có vật tư nào.";

// The dialog the material summary's "Lắp giá vật liệu" opens.
inline constexpr std::string_view kHopLapGiaVL = "lap-gia-vl";

// The view settings of a per-work-item summary's bar (kept on the machine, not in the document).
inline constexpr std::string_view kXemHienCongTac = "hienCongTac";
inline constexpr std::string_view kXemAnKhongChenh = "anKhongChenh";
inline constexpr std::string_view kXemAnTamTinh = "anTamTinh";
inline constexpr std::string_view kXemAnKhoiLuong0 = "anKhoiLuong0";

struct XemVatTu {
    bool hienCongTac = false;  // each entry followed by the tasks that consume it
    TuyChonVatTu an;
};
// The settings from the keys switched on.
XemVatTu xemVatTu(std::span<const std::string> bat);

// The bar of the group's summary: its one template, its buttons and the four check boxes.
ThanhSheet thanhVatTu(std::string_view nhom);

// The summary of one group ("VL", "NC", "M") of a work item.
Trang dungTrangVatTu(const json::Value& duAn, const json::Value& hangMuc, const TraMa& traMa,
                     std::string_view nhom, const XemVatTu& xem = {});

// The project-wide summary of the three groups.
Trang dungTrangThVlNcM(const json::Value& duAn, const TraMa& traMa);

// Typing into a price cell: the edit key "gia:<code>", "giaThongBao:<code>" or
// "buGiaMay:<code>" stores the text as typed; none when nothing changes or the key is another.
std::optional<json::Value> suaGiaVatTu(const json::Value& duAn, std::string_view editKey,
                                       std::string_view typed);

}  // namespace velor::sheets

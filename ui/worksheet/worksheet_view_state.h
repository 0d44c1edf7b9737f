#pragma once

// The worksheet grid's view state kept on the machine under "bang-cong-trinh:mau2": hidden column
// groups, individually hidden columns and the column state (order, widths, fixed side). Shared by
// every work item and document.

#include <string>
#include <string_view>
#include <vector>

#include "sheets/cong_trinh_columns.h"

namespace velor::ui {

inline constexpr const char* kWorksheetViewKey = "bang-cong-trinh:mau2";

sheets::TrangThaiCot docTrangThaiCot();
void ghiTrangThaiCot(const sheets::TrangThaiCot& state);

// The state with one column's width fixed (the column state starts from the displayed columns
// when there is none yet).
sheets::TrangThaiCot voiRongCot(sheets::TrangThaiCot state, std::string_view id, int width);
// A column dragged to another place: before the column `truoc` (at the end when empty), on the
// fixed side or not.
sheets::TrangThaiCot voiThuTuCot(sheets::TrangThaiCot state, std::string_view id,
                                 std::string_view truoc, bool ghimTrai);
// "Ẩn cột": the column joins the individually hidden ones.
sheets::TrangThaiCot anCot(sheets::TrangThaiCot state, std::string_view id);
// "Hiện cột": every column shown, both hidden lists cleared.
sheets::TrangThaiCot hienHetCot(sheets::TrangThaiCot state);
// "Có dài, rộng, cao": hides the group "dgtt", or shows it with its columns.
sheets::TrangThaiCot doiDaiRongCao(sheets::TrangThaiCot state);
// Whether the group "dgtt" and all its columns are shown.
bool coDaiRongCao(const sheets::TrangThaiCot& state);
bool coCotAn(const sheets::TrangThaiCot& state);

std::vector<std::string> idCotHienThi(const sheets::TrangThaiCot& state);

}  // namespace velor::ui

#pragma once

// The three sheets that open the estimate dossier, filled from the project information: the outer
// cover "bia-ngoai" (drawn inside the page frame), the inner cover "bia-trong" with the estimate
// value, and the explanatory note "thuyet-minh" with the legal basis.

#include <string_view>

#include "core/document/json_value.h"
#include "core/worksheet/tra_ma.h"
#include "sheets/page.h"

namespace velor::sheets {

inline constexpr std::string_view kSheetBiaNgoai = "bia-ngoai";
inline constexpr std::string_view kSheetBiaTrong = "bia-trong";
inline constexpr std::string_view kSheetThuyetMinh = "thuyet-minh";

// What an empty field shows.
inline constexpr std::string_view kChoTrong = "……………………………";
// What the value shows when the project has no prices yet.
inline constexpr std::string_view kChuaCoGia = "(Chưa có giá)";

// The current calendar year, the one the outer cover names.
int namHienTai();

// The outer cover of the year `nam`.
Trang trangBiaNgoai(const json::Value& duAn, int nam);
// The inner cover, its value the estimate value of the project.
Trang trangBiaTrong(const json::Value& duAn, const TraMa& traMa);
// The explanatory note.
Trang trangThuyetMinh(const json::Value& duAn, const TraMa& traMa);

}  // namespace velor::sheets

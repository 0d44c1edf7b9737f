#pragma once

// Column widths and row heights of a shown page.

#include <map>
#include <span>
#include <vector>

#include "sheets/overlay_apply.h"
#include "sheets/text_measure.h"

namespace velor::sheets {

inline constexpr int kCaoDongCoSo = 26;   // a row without height of its own
inline constexpr int kDemThuong = 12;     // cell padding of ordinary sheets
inline constexpr int kDemCongTrinh = 6;   // cell padding of the printed worksheet
inline constexpr int kThemBam = 26;       // room for a chooser cell's arrow
inline constexpr int kThemDau = 20;       // room for a changed-value badge
inline constexpr int kRongCotNgoai = 64;  // a column to the right of the table (on screen)

// round(size x 1.35).
int caoDongChu(double fontSize);

// The extra room a cell needs beside its text (chooser arrow, badge).
int themCho(const O& cell);

// The page's widths, each widened to the needs of the texts of its single-column cells (never
// narrowed), then the fixed widths put in place.
std::vector<int> rongCotTuDong(const TrangDaPhu& page, const TextMeasure& measure,
                               int padding = kDemThuong);

// Heights from the rows' own heights and their texts wrapped in the given widths, vertical merges
// spread over their last row; fixed heights not considered.
std::vector<int> caoDongTinh(const TrangDaPhu& page, std::span<const int> widths,
                             const TextMeasure& measure, int padding = kDemThuong);

// The computed heights with the fixed ones in place (or, with `larger`, the larger of both).
std::vector<int> apCaoCoDinh(std::vector<int> heights, const std::map<int, int>& fixed,
                             bool larger = false);

}  // namespace velor::sheets

#pragma once

// The layout of a shown page: column widths, row heights, scale and printed pages.

#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include "sheets/margins.h"
#include "sheets/overlay_apply.h"
#include "sheets/pagination.h"
#include "sheets/text_measure.h"

namespace velor::sheets {

struct TuyChonBoTri {
    bool in = true;          // printing and export; false for the screen
    bool congTrinh = false;  // the worksheet: its grid's widths fitted, narrow padding
};

struct BoTriTrang {
    std::vector<int> cot;                 // column widths
    std::vector<int> cao;                 // one height per shown row
    std::vector<TrangIn> trang;           // printed pages
    double heSo = 1;                      // scale of the table on the page
    double caoTrang = 0;                  // rows one page holds, unscaled
    VungIn vung;                          // printable area
    std::vector<std::size_t> dauBang;     // table header rows
    std::optional<std::size_t> dongCuoi;  // last printed and exported row
    std::map<std::size_t, int> soTrangTheoDong;
    int soTrang = 1;
};

BoTriTrang boTriTrang(const TrangDaPhu& page, const Le& le, const TextMeasure& measure,
                      const TuyChonBoTri& options = {});

}  // namespace velor::sheets

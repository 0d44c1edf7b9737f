#pragma once

// The preview of one page: a white A4 landscape sheet with the page drawn inside its margins and
// its number in the margin, as it will print.

#include <QImage>

#include "output/render_page.h"
#include "output/render_print_set.h"

namespace velor::output {

// The page at `zoom` (1 = 96 pixels per inch), drawn by `drawer` so that a preview that flips
// through pages keeps its fonts.
QImage anhTrang(VeTrang& drawer, const TrangBo& page, ViTriSo viTri, const LeGiay& le, double zoom);

}  // namespace velor::output

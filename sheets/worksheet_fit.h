#pragma once

// Fitting the worksheet's own column widths into the printable width: columns shrink towards the
// width their texts need on one line, and when that is not enough, wrapping columns are narrowed
// step by step where it adds the fewest lines.

#include <span>
#include <vector>

#include "sheets/overlay_apply.h"
#include "sheets/text_measure.h"

namespace velor::sheets {

// `widths` are the grid's widths; `available` the printable width less 8; `header` the table
// header rows, whose texts may wrap rather than widen their columns.
std::vector<int> vuaBeNgang(const TrangDaPhu& page, std::vector<int> widths, int available,
                            std::span<const std::size_t> header, const TextMeasure& measure);

}  // namespace velor::sheets

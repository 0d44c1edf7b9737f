#pragma once

// The link formulas of the cost build-up lines under every task of "don-gia-chi-tiet": each line's
// amount from the task's unit prices ("dg.<t>.<group>") and rates ("cp.<t>.ty<symbol>").

#include <string>
#include <string_view>

namespace velor::sheets {

// Writes into `out` the amount formula of the build-up line `kyHieu` ("GT", "C", ..., "" for the
// total) of task `task`; false for "T", whose formula names the groups shown, and unknown symbols.
bool congThucDongChiPhi(std::string_view kyHieu, std::string_view task, std::string& out);

}  // namespace velor::sheets

#pragma once

// The ZIP container of the package: every part deflated (raw DEFLATE), in the given order.

#include <string>
#include <utility>
#include <vector>

namespace velor::xlsx {

struct PhanGoi {
    std::string ten;      // the part's name inside the package
    std::string noiDung;  // its bytes
};

// Local header and data per part, then the central directory and the end record: version 20,
// UTF-8 names, method 8, time 0, date 2026-01-01, no extra fields, comments or attributes.
std::string dongGoiZip(const std::vector<PhanGoi>& parts);

}  // namespace velor::xlsx

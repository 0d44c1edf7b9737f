#pragma once

// The last line of a range's context menu: the sum, count and mean of its texts.

#include <string>
#include <vector>

namespace velor::ui {

// "Tổng: <sum> · Đếm: <count> · Trung bình: <mean>" when some text is a Vietnamese number
// (thousands dots optional, comma decimals), else "Đếm: <count>"; blank texts are not counted.
std::string tomTat(const std::vector<std::string>& texts);

}  // namespace velor::ui

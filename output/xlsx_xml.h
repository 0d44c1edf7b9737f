#pragma once

// Text for the XML parts of the package.

#include <string>
#include <string_view>

namespace velor::xlsx {

inline constexpr std::string_view kKhaiBaoXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// Without zero-width spaces and without the control characters XML refuses (tab, line feed and
// carriage return stay), U+FFFE and U+FFFF removed too.
std::string chuXuat(std::string_view text);

// & < > " escaped.
void themThoat(std::string& out, std::string_view text);
std::string thoat(std::string_view text);

// A fixed-point text of `places` decimals, without trailing zeros ("12.5", "3").
std::string soThapPhan(double value, int places);

}  // namespace velor::xlsx

#pragma once

// Finding a name (a province, "xã Hà Trung") as a whole word inside free text such as a site
// address: both sides lower-cased and composed, runs of white space taken as one blank, and the
// characters just around the match neither letters nor digits.

#include <string>
#include <string_view>

namespace velor {

// The form in which texts are compared: NFC, lower case (Vietnamese rules), white space collapsed,
// trimmed.
std::string dangSoTen(std::string_view text);

// True when `ten` (already in dangSoTen form, non-empty) occurs in `vanBan` (also in that form) as
// a whole word.
bool coNguyenTu(std::string_view vanBan, std::string_view ten);

}  // namespace velor

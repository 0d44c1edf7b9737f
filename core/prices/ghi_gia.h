#pragma once

#include <string_view>

#include "core/document/json_value.h"

namespace velor {

// Stores a price typed in a summary sheet. `dich` is "<field>:<code>" with field "gia",
// "giaThongBao" or "buGiaMay"; the text is kept exactly as typed (an empty text stays an empty
// entry). Any other target gives the document back unchanged, and so does a text already stored.
json::Value ghiGiaNhap(const json::Value& duAn, std::string_view dich, std::string_view text);

}  // namespace velor

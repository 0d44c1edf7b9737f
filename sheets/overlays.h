#pragma once

// The hand edits of one sheet, read from the project document: the entries of `noiDungTrang`,
// `dinhDangTrang`, `gopTrang`, `caoDongTrang`, `rongCotTrang`, `dongTrang` and `chuKy` under the
// sheet's key. Entries that cannot be read are left out.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"

namespace velor::sheets {

// The smallest row height and column width the user may fix.
inline constexpr int kCoNhoNhat = 8;

struct LopPhu {
    json::Object noiDung;              // cell address -> hand text
    json::Object dinhDang;             // cell address -> partial style
    std::vector<std::string> gopThem;  // merge ranges added by the user ("A1:C2")
    std::vector<std::string> gopBo;    // top-left addresses of built merges removed
    std::map<int, int> caoDong;        // zero-based row -> fixed height
    std::map<int, int> rongCot;        // zero-based column -> fixed width
    json::Value dongTrang;             // {n, thu}, or null
    std::optional<json::Value> chuKy;  // the stored signature layout, even an empty one
};

// A stored row height or column width in pixels (a positive number or number text), at least
// kCoNhoNhat; none for anything else.
std::optional<int> doDaiCoDinh(const json::Value& value);

// The sheet key of a project-wide sheet is its id; a work item's sheet is "<id>:<work item id>".
std::string khoaSheet(std::string_view sheetId, std::string_view workItemId = {});

LopPhu lopPhuCua(const json::Value& duAn, std::string_view sheetKey);

}  // namespace velor::sheets

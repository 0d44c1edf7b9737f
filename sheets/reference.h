#pragma once

// Reference keys and link formulas. A link formula is a text of the formula language in which
// "{key}" stands for the value of the cell bearing that key; "{key@<work item id>}" names the cell
// in that work item's sheets and "{key@*}" the first one in any sheet; "{SUMIF|<column key>|
// <condition key>|<sum column key>}" and "{TONG|<key>}" sum over cells. A cell's `ct` lists
// alternatives; one starting with "?" is optional (its failure is silent).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velor::sheets {

std::string thamChieu(std::string_view key);                               // {key}
std::string thamChieu(std::string_view key, std::string_view workItemId);  // {key@id}
std::string thamChieuBatKy(std::string_view key);                          // {key@*}
std::string thamChieuSumIf(std::string_view columnKey, std::string_view conditionKey,
                           std::string_view sumColumnKey);
std::string thamChieuTong(std::string_view key);
// "?" + formula: an optional alternative.
std::string tuyChon(std::string_view formula);
// The reference to a worksheet cell from another sheet: "?{o.<row id>.<column id>}".
std::string thamChieuBangTinh(std::string_view rowId, std::string_view columnId);

// The key of a worksheet cell: "o.<row id>.<column id>".
std::string khoaBangTinh(std::string_view rowId, std::string_view columnId);

struct Alternative {
    std::string_view formula;  // without the "?"
    bool optional = false;
};
Alternative alternative(std::string_view text);

enum class LoaiThamChieu { O, SumIf, Tong };

// The text between the braces of one reference, read.
struct ThamChieu {
    LoaiThamChieu loai = LoaiThamChieu::O;
    std::string khoa;      // O, Tong: the key
    std::string hangMuc;   // O: the work item named after "@", empty when none
    bool batKy = false;    // O: "@*"
    std::string cot;       // SumIf: the condition column key
    std::string dieuKien;  // SumIf: the condition cell key
    std::string cotTong;   // SumIf: the sum column key
    friend bool operator==(const ThamChieu&, const ThamChieu&) = default;
};

// Nothing for an empty key or a malformed SUMIF / TONG reference.
std::optional<ThamChieu> docThamChieu(std::string_view inner);

// The texts between braces of a formula, in order; a "{" without "}" ends the list.
std::vector<std::string_view> cacThamChieu(std::string_view formula);

}  // namespace velor::sheets

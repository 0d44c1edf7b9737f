#pragma once

// The link formulas of the worksheet page: the spreadsheet arithmetic behind its quantities, unit
// costs and amounts, written with the page's reference keys.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"

namespace velor::sheets {

// The three cost groups as the worksheet's column ids end: "VL", "NC", "M".
inline constexpr std::string_view kNhomCongTrinh[3] = {"VL", "NC", "M"};

class CongThucCongTrinh {
public:
    // `onPage` tells whether a column id is a page column. The rows must outlive this object.
    CongThucCongTrinh(const json::Array& rows, std::function<bool(std::string_view)> onPage);

    // Each is empty when the cell has no formula.
    std::string klMot(std::size_t row) const;  // a measurement line's quantity
    std::string kl(std::size_t row) const;     // a task's quantity
    std::string donGia(std::size_t row, std::size_t group) const;
    std::string thanhTien(std::size_t row, std::size_t group) const;  // a task or a subtotal row
    // The sum of an amount column over the whole work item.
    std::string tong(std::size_t group) const;

private:
    const json::Object& row(std::size_t index) const;
    bool hidden(std::size_t index) const;
    std::optional<std::string> operand(std::size_t index, std::string_view field) const;
    std::string measurement(std::size_t index, std::optional<std::string_view> dimensions,
                            bool useDescription) const;
    std::string sum(std::string_view column, std::size_t from, std::size_t to) const;

    std::vector<const json::Object*> rows_;
    std::vector<std::string_view> kinds_;
    std::function<bool(std::string_view)> onPage_;
};

// Plain number text: optional blanks and "-", then only digits, "." and ",".
bool laSoThuan(std::string_view text);

// A typed text as a formula: trimmed, without a leading "=", label and result tail, internal
// references as reference keys.
std::string dichCongThuc(std::string_view text);

// ROUND(<translated text>;<places>) for a text that is a formula or refers to cells; empty for an
// empty text, a plain number or a note.
std::string congThucGoTay(std::string_view text, int places);

}  // namespace velor::sheets

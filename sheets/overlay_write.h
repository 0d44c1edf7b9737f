#pragma once

// Writing a sheet's hand edits into the project document. Every writer returns a new document;
// maps left empty are removed, and the outer field when it becomes empty.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/document/json_value.h"
#include "sheets/style.h"

namespace velor::sheets {

// Stores the hand text of a cell, or removes it when it equals the base page's text there.
json::Value ghiNoiDung(const json::Value& duAn, std::string_view sheetKey, std::string_view address,
                       std::string_view text, std::string_view baseText);

// A cell a format change applies to, with its built style.
struct OChon {
    std::string diaChi;
    DinhDang kieuGoc;
};

// One key of a partial style; an empty value clears it.
struct GiaTriKieu {
    KhoaKieu khoa;
    std::string giaTri;
};

// Applies a partial style to the cells: a non-empty value is stored; an empty one stores the
// key's default when the cell's built style sets the key (overriding it back to plain) and
// otherwise removes the key. A cell left without overrides is removed.
json::Value ghiDinhDang(const json::Value& duAn, std::string_view sheetKey,
                        std::span<const OChon> cells, std::span<const GiaTriKieu> partial);

// Removes the format overrides of the addresses.
json::Value xoaDinhDang(const json::Value& duAn, std::string_view sheetKey,
                        std::span<const std::string> addresses);

// Fixes the height of a row (one-based number) to max(8, round(h)); none removes it.
json::Value ghiCaoDong(const json::Value& duAn, std::string_view sheetKey, int rowNumber,
                       std::optional<double> height);
// The same for a column width, keyed by the one-based column number.
json::Value ghiRongCot(const json::Value& duAn, std::string_view sheetKey, int columnNumber,
                       std::optional<double> width);

// duAn[field][sheetKey][key] set to the value, or removed for none, with empty maps removed.
json::Value ghiMucTrang(const json::Value& duAn, std::string_view field, std::string_view sheetKey,
                        std::string_view key, std::optional<json::Value> value);

}  // namespace velor::sheets

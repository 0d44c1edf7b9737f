#pragma once

// Reading the fields of a worksheet row (a JSON object of texts).

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/document/json_value.h"
#include "core/formula/measurement_line.h"

namespace velor {

enum class LoaiDong : std::uint8_t { CongTac, DienGiai, Nhom, NhomNhanh, TongNhom, Khac };

LoaiDong loaiDong(const json::Object& row);

// The fields of a row; none for a row that is not an object.
const json::Object& objectOf(const json::Value& row);

// The text of a field; none when the field is absent or not a text.
std::optional<std::string_view> textField(const json::Object& row, std::string_view key);
// The text `key`.`sub` of an object field (heSo.vl, oNhap.ttVL, ...).
std::optional<std::string_view> textField(const json::Object& row, std::string_view key,
                                          std::string_view sub);
// The text of a field, empty when there is none.
std::string_view textOr(const json::Object& row, std::string_view key);

// ten, klNhap, sl, dai, rong, cao, heSoCK, congThucKT of the row.
MeasurementLine measurementLineOf(const json::Object& row);

// Whether some text of the row, at any depth, could hold a cell reference.
bool mayReferToCells(const json::Object& row);

// The keys of the three cost groups in a row's or document's group objects: "vl", "nc", "m".
inline constexpr std::string_view kGroupKeys[3] = {"vl", "nc", "m"};
// The group index of a resource group: "VL" 0, "NC" 1, anything else 2.
std::size_t groupIndex(std::string_view nhom);

}  // namespace velor

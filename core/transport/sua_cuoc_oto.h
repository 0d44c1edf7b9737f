#pragma once

// The changes the truck freight sheet and its dialogs make to `cuocOto`: a material's settings, its
// source (which decides the route it shares), its route and the coordinates of the route's ends.
// Each is a function from the document to the new document; the caller makes it one undoable
// change.

#include <optional>
#include <string_view>

#include "core/document/json_value.h"
#include "core/transport/cung_duong.h"

namespace velor {

// A setting of `cuocOto.dong[code]`: "nhom", "xe", "quyDoi", "trongLuong" or "giaCa". The trimmed
// text is stored; an empty one removes the field (and a settings record left empty).
json::Value datCaiDatCuoc(const json::Value& duAn, std::string_view ma, std::string_view truong,
                          std::string_view text);

// Stores the trimmed source (empty: none). When the material had a route and its new key has
// none, the route goes with it to the new key.
json::Value doiNguonCuoc(const json::Value& duAn, std::string_view ma, std::string_view nguon);

// Writes the material's route under its key (no segment: removes the key); the older one-segment
// fields of every material of that key go.
json::Value ghiCungDuongCua(const json::Value& duAn, std::string_view ma,
                            const CungDuong& cungDuong);

// The typed total distance of a route of at most one segment: an empty text removes the route,
// a number greater than 0 becomes the single segment's length (a new segment is of the default
// class). None when the text is no such number or the route has several segments.
std::optional<json::Value> datCuLyTong(const json::Value& duAn, std::string_view ma,
                                       std::string_view text);
// The typed class of a route's single segment ("L4", "4"); none when it does not read or the route
// does not have exactly one segment.
std::optional<json::Value> datLoaiDuongDon(const json::Value& duAn, std::string_view ma,
                                           std::string_view text);

// "Dùng cung đường của nguồn …": the material takes that source; its own route goes, unless it is
// a source's route that another material still uses.
json::Value dungCungDuongCuaNguon(const json::Value& duAn, std::string_view ma,
                                  std::string_view nguon);

// The coordinate texts of a route key's source and of the site ("congTrinh"): the trimmed text is
// stored, an empty one removed.
json::Value ghiToaDo(const json::Value& duAn, std::string_view khoa, std::string_view text);
inline constexpr std::string_view kKhoaToaDoCongTrinh = "congTrinh";

}  // namespace velor

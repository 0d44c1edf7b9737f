#pragma once

// What the tests over a small carried norms file share: documents written as JSON text, and the
// numbers they compute to as text.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/document/json.h"
#include "core/norms/thu_vien.h"
#include "core/number/decimal.h"
#include "core/worksheet/tra_ma.h"

namespace velor::test_support {

// The value of a JSON text the test writes; a parse error fails the test and gives null.
inline json::Value parse(std::string_view text)
{
    json::Parsed parsed = json::parse(text);
    EXPECT_TRUE(parsed.value.has_value()) << parsed.error << "\n" << text;
    return parsed.value.value_or(json::Value());
}

// A document whose only work item has these rows (a JSON list) and these other fields (JSON
// members, without braces).
inline json::Value document(std::string_view rows, std::string_view fields = {})
{
    std::string text = "{";
    text += fields;
    if (!fields.empty()) {
        text += ",";
    }
    text += R"("hangMuc": [{"id": "hm1", "ten": "Hạng mục 1", "dong": )";
    text += rows;
    text += "}]}";
    return parse(text);
}

inline const json::Array& rowsOf(const json::Value& doc)
{
    return *doc.get("hangMuc")[0].get("dong").asArray();
}

inline std::string text(const std::optional<Decimal>& value)
{
    return value ? value->toString() : "none";
}

// A small norms file in the program's format over the resources the tests share: cement, sand,
// "other materials", a mortar, labour, a mixer and "other machines". `codes` are the rows of "ma";
// `mixes` the members of "capPhoi".
inline std::string carriedNorms(std::string_view codes, std::string_view mixes)
{
    std::string text = R"json({
  "dinhDang": "tra-cuu-dinh-muc/1",
  "bo": "TT38/2026",
  "cot": ["ma", "ten", "donVi", "phuLuc", "chuong", "muc", "trangPdf", "haoPhi[maVatTu,muc,phanTram?]", "ok"],
  "vatTu": {
    "XM": ["VL", "Xi măng PCB30", "kg"],
    "CAT": ["VL", "Cát vàng", "m³"],
    "VLK": ["VL", "Vật liệu khác", "%"],
    "VUA": ["VL", "Vữa xi măng mác 75", "m³"],
    "NC1": ["NC", "Nhân công 3,5/7", "công"],
    "MTR": ["M", "Máy trộn vữa 80 lít", "ca"],
    "MK": ["M", "Máy khác", "%"]
  },
  "ma": [)json";
    text += codes;
    text += "],\n  \"capPhoi\": {";
    text += mixes;
    text += "}\n}";
    return text;
}

// The library of a carried norms file; `text` must live as long as the test program (a static).
inline ThuVien carriedLibrary(const std::string& text)
{
    KetQuaTaiDinhMuc loaded = taiThuVien(text);
    EXPECT_TRUE(loaded.thuVien.has_value()) << text;
    return std::move(*loaded.thuVien);
}

}  // namespace velor::test_support

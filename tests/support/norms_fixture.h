#pragma once

// What the tests over a small carried norms file share: documents written as JSON text, and the
// numbers they compute to as text.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/document/json.h"
#include "core/number/decimal.h"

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

}  // namespace velor::test_support

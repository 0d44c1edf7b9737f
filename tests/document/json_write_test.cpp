/*
 * Checks the text the JSON writer produces: layout per indent, string escapes, number forms and
 * member order. Layout cases go through read, so they depend on the parser as well, while the
 * escape and number cases build their values directly. Expected texts follow what JavaScript
 * prints.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/document/json.h"

namespace velor::json {
namespace {

// A failed parse is reported without stopping the test and yields a default Value, so the
// remaining cases still run.
Value read(std::string_view text)
{
    Parsed parsed = parse(text);
    EXPECT_TRUE(parsed.value.has_value()) << parsed.error << " in " << text;
    return parsed.value.value_or(Value());
}

TEST(JsonWrite, IndentedLayoutMatchesJsonStringify)
{
    struct Case {
        std::string_view json;
        int indent;
        std::string_view expected;
    };
    const Case cases[] = {
        {R"({"a":[1,{"b":"x\ny"}],"c":{}})", 1,
         "{\n \"a\": [\n  1,\n  {\n   \"b\": \"x\\ny\"\n  }\n ],\n \"c\": {}\n}"},
        {R"({"a":[1,{"b":"x\ny"}],"c":{}})", 0, R"({"a":[1,{"b":"x\ny"}],"c":{}})"},
        {R"({"a":[],"b":{}})", 1, "{\n \"a\": [],\n \"b\": {}\n}"},
        {"[[1,2],[]]", 2, "[\n  [\n    1,\n    2\n  ],\n  []\n]"},
        {"[1]", 12, "[\n          1\n]"},  // JSON.stringify caps the indent at ten blanks
        {"[1]", -3, "[1]"},
        {"{}", 1, "{}"},
        {"[]", 1, "[]"},
        {R"("x")", 1, R"("x")"},
        {"true", 0, "true"},
        {"null", 1, "null"},
        {R"({"k":[null,false,-2.5]})", 0, R"({"k":[null,false,-2.5]})"},
    };
    for (const Case& c : cases) {
        // The indent counts blanks per nesting level: at 2, the inner 1 of [[1,2],[]] stands after
        // four.
        EXPECT_EQ(write(read(c.json), c.indent), c.expected) << c.json << " indent " << c.indent;
    }
}

TEST(JsonWrite, EscapesExactlyWhatJsonStringifyEscapes)
{
    // Quote, backslash and bytes below 0x20 are escaped; the slash, 0x7f and multi-byte UTF-8 pass
    // through unchanged.
    const Value text(
        std::string("q\"b\\s/\b\f\n\r\t\x01\x1f\x7f \xc3\xa9 \xe2\x80\xa8 \xf0\x9f\x98\x80"));
    EXPECT_EQ(write(text), "\"q\\\"b\\\\s/\\b\\f\\n\\r\\t\\u0001\\u001f\x7f \xc3\xa9 \xe2\x80\xa8 "
                           "\xf0\x9f\x98\x80\"");
    // The explicit length keeps the zero byte; from the literal alone the string would end after
    // "a".
    const Value nul(std::string("a\0b", 3));
    EXPECT_EQ(write(nul), "\"a\\u0000b\"");
    EXPECT_EQ(write(Object{{"line\nkey", 1}}), "{\"line\\nkey\":1}");
}

TEST(JsonWrite, NumbersAsJavaScriptPrintsThem)
{
    struct Case {
        double number;
        std::string_view text;
    };
    // Plain digits run from 1e-6 up to below 1e21; beyond either end the exponent form starts, as
    // 1e-7 and 1e21 show. Negative zero loses its sign.
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-1.5, "-1.5"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {100, "100"},
        {123.456, "123.456"},
        {12345678.9, "12345678.9"},
        {9007199254740992.0, "9007199254740992"},
        {1e20, "100000000000000000000"},
        {1.2345678901234568e20, "123456789012345680000"},
        {1e21, "1e+21"},
        {1.5e21, "1.5e+21"},
        {1e100, "1e+100"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {1e-6, "0.000001"},
        {0.000001234, "0.000001234"},
        {1e-7, "1e-7"},
        {-1e-7, "-1e-7"},
        {1.234e-7, "1.234e-7"},
        {5e-324, "5e-324"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(numberText(c.number), c.text) << c.text;
        EXPECT_EQ(write(Value(c.number)), c.text);
    }
    EXPECT_EQ(numberText(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(numberText(-std::numeric_limits<double>::infinity()), "-Infinity");
    // JSON has no non-finite numbers: JSON.stringify writes them as null.
    EXPECT_EQ(write(Array::of({std::nan(""), std::numeric_limits<double>::infinity()})),
              "[null,null]");
}

TEST(JsonWrite, ObjectsKeepInsertionOrder)
{
    // Setting z again replaces its value but keeps its first place, so z stays ahead of a.
    const Object object = Object{{"z", 1}, {"a", 2}}.set("m", 3).set("z", 4);
    EXPECT_EQ(write(object), R"({"z":4,"a":2,"m":3})");
    EXPECT_EQ(write(object.erase("a")), R"({"z":4,"m":3})");
}

}  // namespace
}  // namespace velor::json

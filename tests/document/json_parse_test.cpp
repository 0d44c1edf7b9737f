/*
 * Runs the JSON reader over literal texts, and the writer along with it, since most accepted texts
 * are judged by writing the value back and comparing strings. A parse gives either a value or an
 * error message with the line and column of the fault. The accepted side covers escapes, number
 * conversion, repeated keys and nesting; the refused side covers syntax, encoding, depth and the
 * reported position. The tests share no state, so they can run alone or in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/document/json.h"

namespace velor::json {
namespace {

TEST(JsonParse, CompactTextsRoundTripByteForByte)
{
    // These texts are already in the writer's own form, without blanks and with numbers such as
    // 1e+21 and 1e-7. A text holding 1.0 would be read but come back as 1, so it cannot stand
    // here. The key "10" after "b" and "a" shows that members keep the order of the text, where a
    // JavaScript object would move integer keys to the front.
    const std::string_view texts[] = {
        R"({"dinhDang":"du-toan/1","quyUocSo":1,"hangMuc":[{"id":"k3j2h1g0","dong":[]}]})",
        R"([1,-2.5,0.1,1e+21,1e-7,true,false,null,"",{},[]])",
        R"({"ten":"Nhà A – tầng 2","ghiChu":"dòng 1\ndòng 2\t\"trích\" \\ \u0001"})",
        R"({"b":1,"a":2,"10":3,"c":{"z":[{"y":{}}]}})",
    };
    for (std::string_view text : texts) {
        const Parsed parsed = parse(text);
        // ASSERT leaves the whole test on failure, so the next line cannot dereference an empty
        // value; the remaining texts are then not tried.
        ASSERT_TRUE(parsed.value) << parsed.error;
        EXPECT_EQ(write(*parsed.value), text);
    }
}

TEST(JsonParse, ReadsEscapesAndBlanks)
{
    // The escapes d83d and de00 are two halves of one character: 0x10000 + (0x3d << 10) + 0x200 =
    // U+1F600, four bytes in UTF-8.
    const Parsed parsed =
        parse(" \n\t{ \"a\" : \"\\u00e9\\u0041\\ud83d\\ude00\\/\" , \"b\":[ ] }\r\n");
    ASSERT_TRUE(parsed.value) << parsed.error;
    // The literal is split because a \x escape takes in all hex digits that follow it: unsplit,
    // the letter A would be read as part of \xa9.
    EXPECT_EQ(parsed.value->get("a").stringOr(), "\xc3\xa9"
                                                 "A\xf0\x9f\x98\x80/");
    EXPECT_EQ(write(*parsed.value), "{\"a\":\"\xc3\xa9"
                                    "A\xf0\x9f\x98\x80/\",\"b\":[]}");
}

TEST(JsonParse, NumbersBecomeDoubles)
{
    // 9007199254740993 is 2^53 + 1, halfway between two doubles, and goes to the even one, ending
    // in 2. 18446744073709551615 becomes 2^64, which the writer prints with the shortest digits
    // that read back, padded with zeros. The sign of -0 is lost on writing.
    const Parsed parsed = parse("[-0, 9007199254740993, 18446744073709551615, 1.0, 2.50, 1E2]");
    ASSERT_TRUE(parsed.value) << parsed.error;
    EXPECT_EQ(write(*parsed.value), "[0,9007199254740992,18446744073709552000,1,2.5,100]");
}

TEST(JsonParse, IntegersBeyondSixtyFourBitsReadAsJavaScriptReadsThem)
{
    struct Case {
        std::string_view text;
        std::string_view written;
    };
    // Integers past the 64-bit range become the nearest double instead of an error. The last row
    // puts the same digits in a key, after an escaped quote, and in a string: there they are text
    // and must stay untouched.
    const Case cases[] = {
        {"[100000000000000000000]", "[100000000000000000000]"},
        {"[-18446744073709551616, 12345678901234567890123]",
         "[-18446744073709552000,1.2345678901234568e+22]"},
        {R"({"a\"18446744073709551616":"18446744073709551616","b":18446744073709551616})",
         R"({"a\"18446744073709551616":"18446744073709551616","b":18446744073709552000})"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.text);
        ASSERT_TRUE(parsed.value) << c.text << ": " << parsed.error;
        EXPECT_EQ(write(*parsed.value), c.written);
    }
    // The writer prints 1e20 as 21 plain digits, more than 64 bits hold, so the reader has to
    // accept them or a saved value could not be opened again.
    EXPECT_TRUE(parse(write(Value(1e20))).value);
    // Accepting long integers must not loosen the grammar: a leading zero and a trailing comma are
    // still refused.
    EXPECT_FALSE(parse("[012345678901234567890123]").value);
    EXPECT_FALSE(parse("[18446744073709551616,]").value);
}

TEST(JsonParse, RepeatedKeyKeepsFirstPlaceAndLastValue)
{
    const Parsed small = parse(R"({"a":1,"b":2,"a":3,"c":4,"b":5})");
    ASSERT_TRUE(small.value);
    EXPECT_EQ(write(*small.value), R"({"a":3,"b":5,"c":4})");

    std::string text = "{";
    std::string expected = "{";
    // Both strings are built together: the text repeats k7 twice after the 40 members, while the
    // expected output has "last" in the eighth place, where k7 first stood.
    for (int i = 0; i < 40; ++i) {
        const std::string member = "\"k" + std::to_string(i) + "\":" + std::to_string(i);
        text += member + ",";
        expected += (i == 7 ? std::string("\"k7\":\"last\"") : member) + (i < 39 ? "," : "}");
    }
    text += R"("k7":"first again","k7":"last"})";
    const Parsed large = parse(text);
    ASSERT_TRUE(large.value);
    EXPECT_EQ(write(*large.value), expected);
    EXPECT_EQ(large.value->get("k7").stringOr(), "last");
}

TEST(JsonParse, FailsCleanlyWithTheParsersMessage)
{
    // Named strings, here and in the position test below, because the tables hold only views,
    // which need the characters to outlive the loop.
    const std::string tooDeep = std::string(5000, '[') + std::string(5000, ']');
    const std::string_view failures[] = {
        "",
        "   ",
        "{",
        "[1,]",
        R"({"a":1} x)",
        R"({"a":01})",
        "nul",
        R"({'a':1})",
        "\"\xff\xfe\"",      // invalid UTF-8
        "\"\xed\xa0\x80\"",  // an encoded surrogate is not UTF-8 either
        "\"tab\there\"",     // raw control character inside a string
        tooDeep,
    };
    for (std::string_view text : failures) {
        const Parsed parsed = parse(text);
        EXPECT_FALSE(parsed.value) << text.substr(0, 40);
        EXPECT_FALSE(parsed.error.empty()) << text.substr(0, 40);
    }
}

// Where the text goes wrong, in lines and characters (a Vietnamese letter is one column, however
// many bytes it takes), worked out by counting by hand.
TEST(JsonParse, FailureTellsTheLineAndColumnOfTheFault)
{
    struct Case {
        std::string_view text;
        std::size_t line;
        std::size_t column;
    };
    // The brackets balance, so depth is the only fault. The error points at the bracket that goes
    // one level too deep, not at the end of the text.
    const std::string deep = std::string(1024, '[') + "[1" + std::string(1025, ']');
    const Case cases[] = {
        {"", 1, 1},
        {"[1,]", 1, 4},
        {"{\n \"ten\": \"Nhà\",\n \"a\" 1\n}", 3, 6},
        {"{\"tên công trình\": \"Đường\", x}", 1, 29},
        {"[\"ab\xff\"]", 1, 5},           // the first byte that is not UTF-8
        {"[\"a\\u00g0\"]", 1, 8},         // not a hex digit
        {"{\"a\":1} x", 1, 9},            // something after the value
        {"{\"a\": \"không đóng", 1, 18},  // the text ends inside a string
        {"[tru]", 1, 5},
        {"[01]", 1, 3},
        {"\r\n\r\n  nul", 3, 6},
        {deep, 1, 1025},  // the 1025th level opens here
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.text);
        ASSERT_FALSE(parsed.value) << c.text.substr(0, 40);
        EXPECT_EQ(parsed.line, c.line) << c.text.substr(0, 40);
        EXPECT_EQ(parsed.column, c.column) << c.text.substr(0, 40);
    }
    // Lines count from 1 in a failure, so 0 marks a parse that had none.
    EXPECT_EQ(parse("[1]").line, 0U);
}

// JavaScript reads an escaped surrogate without its other half; so does the reader, as U+FFFD,
// instead of refusing the whole file. Pairs stay one character, and an escaped backslash before
// "u" is no escape.
TEST(JsonParse, LoneSurrogateEscapesReadAsReplacementCharacter)
{
    struct Case {
        std::string_view text;
        std::string_view value;
    };
    // In the third row the first d800 has no partner and becomes U+FFFD, while the second joins
    // de00 to give U+10200. Only element 0 is compared below.
    const Case cases[] = {
        {R"(["a\ud800b"])", "a\xef\xbf\xbd"
                            "b"},
        {R"(["\udc00"])", "\xef\xbf\xbd"},
        {R"(["\ud800\ud800\ude00"])", "\xef\xbf\xbd\xf0\x90\x88\x80"},
        {R"(["\uD83D\uDE00", "\\ud800"])", "\xf0\x9f\x98\x80"},
        {R"(["x\ud800\u0041"])", "x\xef\xbf\xbd"
                                 "A"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.text);
        ASSERT_TRUE(parsed.value) << c.text << ": " << parsed.error;
        EXPECT_EQ((*parsed.value)[0].stringOr(), c.value) << c.text;
    }
    // A lone surrogate and an oversized integer in one text: handling one must not undo the other.
    const Parsed both = parse(R"({"ten": "\udbff", "so": 18446744073709551616})");
    ASSERT_TRUE(both.value) << both.error;
    EXPECT_EQ(write(*both.value), "{\"ten\":\"\xef\xbf\xbd\",\"so\":18446744073709552000}");
    EXPECT_EQ((*parse(R"(["\\ud800"])").value)[0].stringOr(), "\\ud800");
    EXPECT_FALSE(parse(R"(["\ud800", x])").value);
}

TEST(JsonParse, DeepButAllowedNestingReadsAndWritesBack)
{
    const std::string text = std::string(1000, '[') + "7" + std::string(1000, ']');
    const Parsed parsed = parse(text);
    ASSERT_TRUE(parsed.value) << parsed.error;
    EXPECT_EQ(write(*parsed.value), text);
}

TEST(JsonParse, EqualTextsGiveEqualValuesOrderMatters)
{
    const Value a = *parse(R"({"x":[1,{"y":"z"}],"w":null})").value;
    const Value b = *parse(R"({ "x" : [1, {"y": "z"}], "w": null })").value;
    const Value c = *parse(R"({"w":null,"x":[1,{"y":"z"}]})").value;
    EXPECT_TRUE(a == b);
    // Equal content is not enough for sameAs: two separate parses of the same data compare equal
    // but are not the same.
    EXPECT_FALSE(a.sameAs(b));
    EXPECT_FALSE(a == c);
    EXPECT_FALSE(a == *parse(R"({"x":[1,{"y":"Z"}],"w":null})").value);
}

}  // namespace
}  // namespace velor::json

/*
 * Exercises the operations on a list of document rows: restoring section subtotals, changing a
 * row's level, numbering headings and naming sub-headings. Rows are JSON objects whose "loai"
 * gives the kind, and a subtotal points to its heading through "dauMuc". The operations return a
 * list and leave their input as it was, so tests compare both. Two checks recur: outline shows the
 * order and kinds of the rows, and identity() shows that an edit with nothing to do hands back the
 * very same list. Level changes are also expected to leave the subtotals in their proper places.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/document/rows.h"

namespace velor {
namespace {

// Text that is not a JSON array fails the check and gives an empty list, so the caller never
// dereferences a missing value.
json::Array rowsOf(std::string_view text)
{
    json::Parsed parsed = json::parse(text);
    EXPECT_TRUE(parsed.value && parsed.value->isArray()) << parsed.error;
    return parsed.value && parsed.value->isArray() ? *parsed.value->asArray() : json::Array();
}

// "kind:id" per row ("kind:id>heading" for subtotals); ids the input did not have read "new".
std::string outline(const json::Array& rows, const json::Array& input)
{
    // New rows get ids that a test cannot predict, so the input's ids are collected first and an
    // id outside them prints as "new". The transparent std::less<> lets contains take a
    // string_view without building a string.
    std::set<std::string, std::less<>> known;
    for (const json::Value& row : input) {
        known.emplace(row.get("id").stringOr());
    }
    std::string out;
    for (const json::Value& row : rows) {
        const std::string_view id = row.get("id").stringOr();
        out += out.empty() ? "" : " ";
        out += std::string(rowKind(row)) + ":" + (known.contains(id) ? std::string(id) : "new");
        if (rowKind(row) == kSubtotal) {
            // The heading id is printed as stored, even when it is new; a test that needs it must
            // get it from the result.
            out += ">" + std::string(row.get("dauMuc").stringOr());
        }
    }
    return out;
}

TEST(RestoreSubtotals, PutsOneSubtotalAtTheEndOfEverySection)
{
    struct Case {
        std::string_view rows;
        std::string_view expected;
    };
    const Case cases[] = {
        // A new subtotal row for each heading.
        {R"([{"id":"A","loai":"nhom"},{"id":"t1","loai":"congtac"},
             {"id":"B","loai":"nhom"},{"id":"t2","loai":"congtac"}])",
         "nhom:A congtac:t1 tongnhom:new>A nhom:B congtac:t2 tongnhom:new>B"},
        // Rows before the first heading form no section; sub-headings start none.
        {R"([{"id":"t0","loai":"congtac"},{"id":"A","loai":"nhom"},
             {"id":"s","loai":"nhomnhanh"},{"id":"t1","loai":"congtac"}])",
         "congtac:t0 nhom:A nhomnhanh:s congtac:t1 tongnhom:new>A"},
        // A subtotal moved out of its section goes back to its end, keeping its id.
        {R"([{"id":"A","loai":"nhom"},{"id":"sA","loai":"tongnhom","ten":"TỔNG ĐẦU MỤC","dauMuc":"A"},
             {"id":"t1","loai":"congtac"},{"id":"B","loai":"nhom"},{"id":"t2","loai":"congtac"},
             {"id":"sB","loai":"tongnhom","ten":"TỔNG ĐẦU MỤC","dauMuc":"B"}])",
         "nhom:A congtac:t1 tongnhom:sA>A nhom:B congtac:t2 tongnhom:sB>B"},
        {R"([{"id":"A","loai":"nhom"},{"id":"B","loai":"nhom"},
             {"id":"sA","loai":"tongnhom","ten":"TỔNG ĐẦU MỤC","dauMuc":"A"}])",
         "nhom:A tongnhom:sA>A nhom:B tongnhom:new>B"},
        // The subtotal of a deleted heading is dropped...
        {R"([{"id":"t","loai":"congtac"},{"id":"sX","loai":"tongnhom","dauMuc":"X"}])",
         "congtac:t"},
        // ...unless, having no dauMuc, the heading above adopts it.
        {R"([{"id":"A","loai":"nhom"},{"id":"t","loai":"congtac"},{"id":"s","loai":"tongnhom"}])",
         "nhom:A congtac:t tongnhom:s>A"},
        // Only the first subtotal found for a heading is kept.
        {R"([{"id":"A","loai":"nhom"},{"id":"s1","loai":"tongnhom","dauMuc":"A"},
             {"id":"s2","loai":"tongnhom","dauMuc":"A"}])",
         "nhom:A tongnhom:s1>A"},
        {R"([{"id":"s0","loai":"tongnhom"},{"id":"t","loai":"congtac"}])", "congtac:t"},
    };
    for (const Case& c : cases) {
        const json::Array rows = rowsOf(c.rows);
        // The restored rows are outlined against the input rows, so a subtotal that was moved or
        // adopted shows its old id and one that was made shows "new". In the fourth case A has no
        // rows of its own, so sA moves up directly behind A, and B, left without a subtotal, gets
        // a new one.
        EXPECT_EQ(outline(restoreSubtotals(rows), rows), c.expected) << c.rows;
    }
}

TEST(RestoreSubtotals, KeepsRowObjectsAndReturnsTheSameListWhenNothingChanges)
{
    const json::Array plain =
        rowsOf(R"([{"id":"a","loai":"congtac"},{"id":"b","loai":"congtac"}])");
    // Without headings there is nothing to restore, and the list itself must come back, not an
    // equal copy.
    EXPECT_EQ(restoreSubtotals(plain).identity(), plain.identity());

    const json::Array input = rowsOf(R"([{"id":"A","loai":"nhom"},{"id":"t","loai":"congtac"}])");
    const json::Array restored = restoreSubtotals(input);
    // Rows that need no change are the same objects in the new list; only the subtotal at index 2
    // is added.
    EXPECT_TRUE(restored[0].sameAs(input[0]));
    EXPECT_TRUE(restored[1].sameAs(input[1]));
    // The id is taken out before comparing because it is generated; its length of eight is checked
    // separately below.
    EXPECT_EQ(json::write(restored[2].asObject()->erase("id")),
              R"({"loai":"tongnhom","ten":"TỔNG ĐẦU MỤC","dauMuc":"A"})");
    EXPECT_EQ(restored[2].get("id").stringOr().size(), 8U);
    // A second pass finds the subtotal already in place and complete, so restoring is idempotent
    // and does not make a new list each time.
    EXPECT_EQ(restoreSubtotals(restored).identity(), restored.identity());
}

TEST(RestoreSubtotals, FixesAnAdoptedSubtotalKeepingItsOtherFields)
{
    const json::Array input = rowsOf(R"([{"id":"A","loai":"nhom"},
        {"id":"s","loai":"tongnhom","ten":"tổng","ghiChu":"giữ","dinhDang":{"ten":{"b":1}}}])");
    // The name is replaced where it stands, while dauMuc, which the row lacked, goes to the end.
    // The note and the format object are carried over untouched.
    EXPECT_EQ(json::write(restoreSubtotals(input)[1]),
              R"({"id":"s","loai":"tongnhom","ten":"TỔNG ĐẦU MỤC","ghiChu":"giữ",)"
              R"("dinhDang":{"ten":{"b":1}},"dauMuc":"A"})");
}

TEST(LevelBlock, PlainRowsThatMayNotChangeLevel)
{
    // Row c has a code and also a measurement below it; the code is the reason reported. Row f has
    // its value in the text 2x3, whereas q has only a label there and takes its value from klNhap.
    // Row m is a measurement without a value, so nothing blocks it.
    const json::Array rows = rowsOf(R"([
        {"id":"h","loai":"nhom","ten":"Móng"},
        {"id":"n","loai":"nhomnhanh","ten":"Phần 1"},
        {"id":"c","loai":"congtac","ma":"AB.11111","ten":"Đào"},
        {"id":"f","loai":"diengiai","ten":"2x3"},
        {"id":"q","loai":"diengiai","ten":"Móng M1:","klNhap":"5"},
        {"id":"t","loai":"congtac","ma":" ","ten":"Tiêu đề"},
        {"id":"m","loai":"diengiai","ten":"ghi chú"},
        {"id":"s","loai":"tongnhom","dauMuc":"h"},
        {"id":"p","loai":"congtac","ten":"dòng thường"}])");
    const LevelBlock expected[] = {
        LevelBlock::None,
        LevelBlock::None,
        LevelBlock::TaskWithCode,
        LevelBlock::MeasurementWithValue,
        LevelBlock::MeasurementWithValue,
        LevelBlock::FollowedByMeasurement,  // a blank code is no code
        LevelBlock::None,
        LevelBlock::SubtotalRow,
        LevelBlock::None,
    };
    // The two lists are matched by index, so a row added above needs its entry at the same place
    // in expected.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(levelBlock(rows, i), expected[i]) << rows[i].get("id").stringOr();
    }
}

TEST(SetLevel, ChangesAllowedRowsKeepingPresentationFields)
{
    const json::Array rows = rowsOf(R"([
        {"id":"h","loai":"nhom","ten":"Móng","danhSo":"chu"},
        {"id":"x","loai":"congtac","ten":"Tường","donVi":"m3","klNhap":"2","ghiChu":"g","an":true},
        {"id":"c","loai":"congtac","ma":"AB.1","ten":"Đào"},
        {"id":"s","loai":"tongnhom","ten":"TỔNG ĐẦU MỤC","dauMuc":"h"}])");
    // One selection mixes a row that may change with two that may not: c has a code and s is a
    // subtotal. The blocked ones are passed over without stopping the change of x.
    const std::vector<std::string> selected{"x", "c", "s"};
    const json::Array result = setLevel(rows, selected, 1);
    // Once x is a heading, the section of h is empty and s moves up right behind h. Row c now
    // belongs to x, whose section needs a new subtotal.
    EXPECT_EQ(outline(result, rows), "nhom:h tongnhom:s>h nhom:x congtac:c tongnhom:new>x");
    // Becoming a heading drops the unit and the quantity but keeps the note and the "an" flag. The
    // numbering style "chu" is taken from h, the numbered heading above.
    EXPECT_EQ(json::write(result[2]),
              R"({"id":"x","loai":"nhom","ten":"Tường","ghiChu":"g","an":true,"danhSo":"chu"})");
    EXPECT_TRUE(result[3].sameAs(rows[2]));  // a task with a code stays as it is

    // Going back to level 0 removes danhSo, yet the unit and quantity dropped earlier do not
    // return: a level change is not its own inverse.
    const json::Array back = setLevel(result, std::vector<std::string>{"x"}, 0);
    // Without its heading, x's rows fall into the section above.
    EXPECT_EQ(outline(back, result), "nhom:h congtac:x congtac:c tongnhom:s>h");
    EXPECT_EQ(json::write(back[1]),
              R"({"id":"x","loai":"congtac","ten":"Tường","ghiChu":"g","an":true})");
}

TEST(SetLevel, NumberingComesFromTheNearestNumberedHeadingAbove)
{
    const json::Array rows = rowsOf(R"([
        {"id":"a","loai":"congtac","ten":"Đầu"},
        {"id":"h1","loai":"nhom","ten":"I","danhSo":"so"},
        {"id":"h2","loai":"nhom","ten":"II"},
        {"id":"b","loai":"nhomnhanh","ten":"Con"}])");
    const json::Array result = setLevel(rows, std::vector<std::string>{"a", "b"}, 1);
    // Row a has no heading above it, so it gets the default style "lama"; the styles of headings
    // further down do not count.
    EXPECT_EQ(result[0].get("danhSo").stringOr(), "lama");
    // Four headings each bring a subtotal: a, h1 and h2 with theirs fill indexes 0 to 5, so b
    // lands at 6.
    EXPECT_EQ(result[6].get("id").stringOr(), "b");
    // The search passes over h2, which has no style, and reaches "so" at h1.
    EXPECT_EQ(result[6].get("danhSo").stringOr(), "so");
}

TEST(SetLevel, NothingToDoGivesTheSameList)
{
    const json::Array rows = rowsOf(R"([
        {"id":"h","loai":"nhom","ten":"Móng"},
        {"id":"f","loai":"diengiai","ten":"2x3"},
        {"id":"s","loai":"tongnhom","ten":"TỔNG ĐẦU MỤC","dauMuc":"h"}])");
    // Row h is already at level 1 and its subtotal is in place, so neither step has work to do.
    EXPECT_EQ(setLevel(rows, std::vector<std::string>{"h"}, 1).identity(), rows.identity());
    // A measurement with a value, a subtotal and an unknown id are ignored alike.
    EXPECT_EQ(setLevel(rows, std::vector<std::string>{"f", "s", "zz"}, 2).identity(),
              rows.identity());
    // An empty selection adds a row for a heading level, as the next test shows, but does nothing
    // at level 0.
    EXPECT_EQ(setLevel(rows, {}, 0).identity(), rows.identity());
}

TEST(SetLevel, WithoutSelectionAppendsAnEmptyRowOfThatLevel)
{
    const json::Array rows = rowsOf(R"([{"id":"h","loai":"nhom","ten":"A","danhSo":"chu"},
        {"id":"s","loai":"tongnhom","ten":"TỔNG ĐẦU MỤC","dauMuc":"h"}])");
    const AppendedRow heading = appendLevelRow(rows, 1);
    // The returned id belongs to the appended heading, not to the subtotal that follows it, which
    // lets a caller find the new row.
    EXPECT_EQ(outline(heading.rows, rows),
              "nhom:h tongnhom:s>h nhom:new tongnhom:new>" + heading.id);
    EXPECT_EQ(heading.rows[2].get("id").stringOr(), heading.id);
    // The new heading starts with an empty name and takes the style "chu" from h; the new
    // sub-heading below gets no style.
    EXPECT_EQ(json::write(heading.rows[2].asObject()->erase("id")),
              R"({"loai":"nhom","ten":"","danhSo":"chu"})");

    const json::Array sub = setLevel(rows, {}, 2);
    // A sub-heading starts no section, so it joins the last one, before its subtotal.
    EXPECT_EQ(outline(sub, rows), "nhom:h nhomnhanh:new tongnhom:s>h");
    EXPECT_EQ(json::write(sub[1].asObject()->erase("id")), R"({"loai":"nhomnhanh","ten":""})");
}

TEST(SetNumbering, SetsOrRemovesTheStyleOfAHeading)
{
    const json::Array rows = rowsOf(R"([{"id":"h","loai":"nhom","ten":"A","danhSo":"lama"},
                                         {"id":"t","loai":"congtac","ten":"x"}])");
    // An empty style removes the member altogether instead of storing an empty text. Setting the
    // style already there, naming a row that is no heading, or giving an unknown id returns the
    // same list.
    EXPECT_EQ(setNumbering(rows, "h", "chu")[0].get("danhSo").stringOr(), "chu");
    EXPECT_EQ(json::write(setNumbering(rows, "h", "")[0]), R"({"id":"h","loai":"nhom","ten":"A"})");
    EXPECT_EQ(setNumbering(rows, "h", "lama").identity(), rows.identity());
    EXPECT_EQ(setNumbering(rows, "t", "so").identity(), rows.identity());
    EXPECT_EQ(setNumbering(rows, "nope", "so").identity(), rows.identity());
}

TEST(MakeSubHeading, NamesTheRowByTheTextOrItsOwnName)
{
    const json::Array rows = rowsOf(R"([
        {"id":"t","loai":"congtac","ma":"AB","ten":"  Tường gạch ","donVi":"m3","sttNhap":"a.","oNhap":{"x":"1"}},
        {"id":"e","loai":"congtac","ten":"  "}])");
    // The given text is trimmed before it becomes the name. The code and unit are dropped, while
    // sttNhap and oNhap stay.
    EXPECT_EQ(
        json::write(makeSubHeading(rows, "t", "  Phần thân ")[0]),
        R"({"id":"t","loai":"nhomnhanh","ten":"Phần thân","sttNhap":"a.","oNhap":{"x":"1"}})");
    // Blank text falls back to the row's own name, also trimmed; when that is blank too, as in e,
    // the list is unchanged.
    EXPECT_EQ(makeSubHeading(rows, "t", " ")[0].get("ten").stringOr(), "Tường gạch");
    EXPECT_EQ(makeSubHeading(rows, "e", "").identity(), rows.identity());
    EXPECT_EQ(makeSubHeading(rows, "zz", "x").identity(), rows.identity());
    // Repeating the call with the same text finds nothing to change and returns the same list.
    const json::Array once = makeSubHeading(rows, "t", "Phần thân");
    EXPECT_EQ(makeSubHeading(once, "t", "Phần thân").identity(), once.identity());
}

}  // namespace
}  // namespace velor

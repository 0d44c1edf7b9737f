/*
 * Checks how quantities and amounts that refer to other rows, ranges or the document total settle
 * to a final value, and when the result is flagged as looping. A table covers the quantity of one
 * row together with the flag; two further tests look at amounts and totals. References may point
 * up or down the sheet, so a value can need several passes before it stops changing.
 */
#include <gtest/gtest.h>

#include "fixture.h"

namespace velor {
namespace {

using fixture::compute;
using fixture::document;
using fixture::quantity;

// Same shape as a plain quantity case, plus the loop flag expected for the document as a whole
// rather than for the chosen row.
struct SettleCase {
    const char* name;
    const char* rows;
    const char* id;
    const char* expected;
    bool vongLap;
};

// The raw strings need the j delimiter because a text such as SUM(...) puts a closing parenthesis
// right before a quote, which would end a plain R"( string. In the measurement case, 4 * 2.5 = 10
// is the amount of a, and half of it gives 5; the label before the colon is not part of the
// expression. The flag follows values that keep changing, not self-reference as such: the text cut
// at the nesting limit refers to itself, yet yields 39 each time and is not flagged.
const SettleCase kCases[] = {
    {"quantity of a row above",
     R"j([{"id": "a", "loai": "congtac", "ten": "x", "klNhap": "3"},
         {"id": "b", "loai": "congtac", "ten": "x", "klNhap": "{a!kl}*2"}])j",
     "b", "6", false},
    {"chain of rows below settles",
     R"j([{"id": "a", "loai": "congtac", "ten": "x", "klNhap": "{b!kl}+1"},
         {"id": "b", "loai": "congtac", "ten": "x", "klNhap": "{c!kl}+1"},
         {"id": "c", "loai": "congtac", "ten": "x", "klNhap": "1"}])j",
     "a", "3", false},
    {"measurement line from another task's amount",
     R"j([{"id": "a", "loai": "congtac", "ten": "x", "klNhap": "4", "donGiaNhap": {"m": "2,5"}},
         {"id": "b", "loai": "congtac", "ten": "x"},
         {"id": "l", "loai": "diengiai", "ten": "Theo A: {a!ttM}/2"}])j",
     "b", "5", false},
    {"range sum",
     R"j([{"id": "a", "loai": "congtac", "ten": "x", "klNhap": "1,5"},
         {"id": "b", "loai": "congtac", "ten": "x", "klNhap": "2"},
         {"id": "c", "loai": "congtac", "ten": "x", "klNhap": "SUM({a!kl}:{b!kl})"}])j",
     "c", "3.5", false},
    {"missing row has no value",
     R"j([{"id": "a", "loai": "congtac", "ten": "x", "klNhap": "{nope!kl}"}])j", "a", "none",
     false},
    {"range across two columns has no value",
     R"j([{"id": "a", "loai": "congtac", "ten": "x", "klNhap": "1"},
         {"id": "b", "loai": "congtac", "ten": "x", "klNhap": "SUM({a!kl}:{a!dgVL})"}])j",
     "b", "none", false},
    {"own amount grows each pass",
     R"j([{"id": "t", "loai": "congtac", "ten": "x", "klNhap": "{t!ttVL}+1", "donGiaNhap": {"vl": "1"}}])j",
     "t", "30", true},
    {"two tasks that refer to each other",
     R"j([{"id": "a", "loai": "congtac", "ten": "x", "klNhap": "{b!kl}+1"},
         {"id": "b", "loai": "congtac", "ten": "x", "klNhap": "{a!kl}+1"}])j",
     "b", "30", true},
    {"a text cut at the nesting limit gives the same number each pass",
     R"j([{"id": "a", "loai": "congtac", "ten": "x", "klNhap": "{a!x}", "oNhap": {"x": "{a!x}+1"}}])j",
     "a", "39", false},
    {"item total feeds an amount of another group",
     R"j([{"id": "a", "loai": "congtac", "ten": "x", "klNhap": "2", "donGiaNhap": {"vl": "100"}},
         {"id": "b", "loai": "congtac", "ten": "x", "thanhTienNhap": {"nc": "{__thm__!ttVL}/10"}}])j",
     "b", "none", false},
};

TEST(WorkItemSettling, ResolvesReferencesOrFlagsTheLoop)
{
    for (const SettleCase& c : kCases) {
        const auto result = compute(document(c.rows));
        EXPECT_EQ(quantity(*result, c.id), c.expected) << c.name;
        EXPECT_EQ(result->vongLap, c.vongLap) << c.name;
    }
}

// A loop in row t must not stop the others. Row u gets 2x3 = 6 from the line below it, and 6 *
// 359700 = 2158200. The subtotal and the document total both add the 30 of t, giving 2158230.
TEST(WorkItemSettling, LoopLeavesEveryOtherRowComputed)
{
    const auto result = compute(document(R"j([
        {"id": "h", "loai": "nhom", "ten": "Móng"},
        {"id": "t", "loai": "congtac", "ten": "x", "klNhap": "{t!ttVL}+1", "donGiaNhap": {"vl": "1"}},
        {"id": "u", "loai": "congtac", "ten": "x", "ma": "AF.11111"},
        {"id": "l", "loai": "diengiai", "ten": "2x3"},
        {"id": "s", "loai": "tongnhom", "ten": "TỔNG ĐẦU MỤC", "dauMuc": "h"}])j",
                                         R"j("gia": {"XM": "1.500"})j"));
    EXPECT_TRUE(result->vongLap);
    EXPECT_EQ(quantity(*result, "t"), "30");
    // With a unit cost of 1 the amount equals the quantity, so both stop at the same 30.
    EXPECT_EQ(result->kq("t")->thanhTien.vl.toString(), "30");
    EXPECT_EQ(quantity(*result, "u"), "6");
    EXPECT_EQ(result->kq("u")->thanhTien.vl.toString(), "2158200");
    EXPECT_EQ(result->kq("s")->thanhTien.vl.toString(), "2158230");
    EXPECT_EQ(result->tong.vl.toString(), "2158230");
}

// Row b reads the total of one cost group and writes into another, so its amount does not feed
// back into what it reads. The total is 2 * 100 = 200, and a tenth of it is 20, reached without
// raising the flag.
TEST(WorkItemSettling, TotalReferenceSettlesOnTheAmount)
{
    const auto result = compute(document(R"j([
        {"id": "a", "loai": "congtac", "ten": "x", "klNhap": "2", "donGiaNhap": {"vl": "100"}},
        {"id": "b", "loai": "congtac", "ten": "x", "thanhTienNhap": {"nc": "{__thm__!ttVL}/10"}}])j"));
    EXPECT_EQ(result->kq("b")->thanhTien.nc.toString(), "20");
    EXPECT_EQ(result->tong.nc.toString(), "20");
    EXPECT_FALSE(result->vongLap);
}

}  // namespace
}  // namespace velor

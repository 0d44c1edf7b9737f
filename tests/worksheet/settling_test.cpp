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
    {"a typed text that refers to itself has no value and flags the item",
     R"j([{"id": "a", "loai": "congtac", "ten": "x", "klNhap": "{a!x}", "oNhap": {"x": "{a!x}+1"}}])j",
     "a", "none", true},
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

// A measurement line whose "Dài" names itself (what typing =G9+G9 in row 9's "Dài" stores) and
// circles of two and three lines, each naming its neighbours several times, one through a range.
// Every text of a circle has no value, a text naming one of them has none either, a text naming
// that one reads it as 0, and the rows around are computed.
TEST(WorkItemSettling, CirclesOfTypedTextsAreCutAndFlagged)
{
    const auto result = compute(document(R"j([
        {"id": "t", "loai": "congtac", "ten": "x"},
        {"id": "l1", "loai": "diengiai", "ten": "", "dai": "{l1!dai}+{l1!dai}"},
        {"id": "l2", "loai": "diengiai", "ten": "", "dai": "{l3!dai}+{l3!dai}+{l2!rong}", "rong": "2"},
        {"id": "l3", "loai": "diengiai", "ten": "", "dai": "{l2!dai}*{l2!dai}-{l4!dai}"},
        {"id": "l4", "loai": "diengiai", "ten": "", "dai": "SUM({l2!dai}:{l6!dai})+{l4!dai}"},
        {"id": "l5", "loai": "diengiai", "ten": "", "dai": "{l3!dai}+1"},
        {"id": "l6", "loai": "diengiai", "ten": "", "dai": "{l5!dai}+4"},
        {"id": "l7", "loai": "diengiai", "ten": "", "dai": "2,5"},
        {"id": "u", "loai": "congtac", "ten": "x", "klNhap": "{l1!klMot}+3"},
        {"id": "v", "loai": "congtac", "ten": "x", "klNhap": "{w!heSoCK}+1"},
        {"id": "w", "loai": "congtac", "ten": "x", "heSoCK": "{w!heSoCK}"}])j"));
    EXPECT_TRUE(result->vongLap);
    for (const char* id : {"l1", "l2", "l3", "l4", "l5", "w"}) {
        EXPECT_EQ(quantity(*result, id), "none") << id;
    }
    EXPECT_EQ(quantity(*result, "l6"), "4");
    EXPECT_EQ(quantity(*result, "l7"), "2.5");
    EXPECT_EQ(quantity(*result, "t"), "6.5");
    EXPECT_EQ(quantity(*result, "u"), "3");
    EXPECT_EQ(quantity(*result, "v"), "none");
}

// Each text names the next one twice, thirty deep: evaluated once per text, the chain is quick
// and exact (2^29 at the top). The same chain forty-five deep is cut where a forty-first text
// would open; it is not a circle, so the item settles unflagged.
TEST(WorkItemSettling, ChainsAreEvaluatedOnceAndCutBelowFortyLevels)
{
    std::string rows = R"j([{"id": "t", "loai": "congtac", "ten": "x"})j";
    for (int k = 0; k < 30; ++k) {
        const std::string next = "{c" + std::to_string(k + 1) + "!dai}";
        rows += R"j(, {"id": "c)j" + std::to_string(k) + R"j(", "loai": "diengiai", "dai": ")j" +
                (k == 29 ? std::string("1") : next + "+" + next) + R"j("})j";
    }
    rows += R"j(, {"id": "d", "loai": "congtac", "ten": "x", "klNhap": "{e0!x}"})j";
    for (int k = 0; k < 45; ++k) {
        rows += R"j(, {"id": "e)j" + std::to_string(k) +
                R"j(", "loai": "nhom", "ten": "x", "oNhap": {"x": ")j" +
                (k == 44 ? std::string("1") : "{e" + std::to_string(k + 1) + "!x}+1") + R"j("}})j";
    }
    const auto result = compute(document(rows + "]"));
    EXPECT_EQ(quantity(*result, "c0"), "536870912");
    EXPECT_EQ(quantity(*result, "c28"), "2");
    // c0 + c1 + ... + c29 = 2^29 + 2^28 + ... + 1.
    EXPECT_EQ(quantity(*result, "t"), "1073741823");
    // e0 ... e39 are open when e39 names e40: e39 has no value, each text above adds its 1.
    EXPECT_EQ(quantity(*result, "d"), "39");
    EXPECT_FALSE(result->vongLap);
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

// Forty tasks, each quantity the one above's plus 1, and forty measurement lines, each the line
// above's plus 1: more links than passes, yet nothing refers back. A row found final is read as
// final by the rows after it in the same pass, so the chains settle unflagged and exact.
TEST(WorkItemSettling, LongChainsDownTheSheetSettle)
{
    std::string rows = R"j([{"id": "t0", "loai": "congtac", "ten": "x", "klNhap": "1"})j";
    for (int k = 1; k < 40; ++k) {
        rows += R"j(, {"id": "t)j" + std::to_string(k) +
                R"j(", "loai": "congtac", "ten": "x", "klNhap": "{t)j" + std::to_string(k - 1) +
                R"j(!kl}+1"})j";
    }
    rows += R"j(, {"id": "m", "loai": "congtac", "ten": "x"})j";
    rows += R"j(, {"id": "l0", "loai": "diengiai", "ten": "", "dai": "2"})j";
    for (int k = 1; k < 40; ++k) {
        rows += R"j(, {"id": "l)j" + std::to_string(k) +
                R"j(", "loai": "diengiai", "ten": "", "dai": "{l)j" + std::to_string(k - 1) +
                R"j(!klMot}+1"})j";
    }
    const auto result = compute(document(rows + "]"));
    EXPECT_EQ(quantity(*result, "t39"), "40");
    EXPECT_EQ(quantity(*result, "l39"), "41");
    // 2 + 3 + ... + 41.
    EXPECT_EQ(quantity(*result, "m"), "860");
    EXPECT_FALSE(result->vongLap);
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

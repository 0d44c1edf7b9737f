/*
 * Checks how tongHopHangMucChung turns a project document into the table of shared costs: two
 * group rows, each followed by one row per work item, plus totals. A test parses a project,
 * usually from the text built by project(), passes it in with the fixture's lookup, and compares
 * the rows or single amounts with figures worked out by hand. The last test calls it repeatedly to
 * see when an earlier result may be reused.
 */
#include "core/costs/hang_muc_chung.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"

namespace velor {
namespace {

// Item "a": T 863.267.121 makes G exactly 1.000.000.000 at the default rates (C 63.018.500,
// TT 21.581.678, TL 52.132.701); item "b": T 1.000.000 makes G 1.158.390.
std::string project(std::string_view rates)
{
    // The rates go in straight after the opening brace, so a non-empty argument must end with its
    // own comma; an empty one still leaves valid JSON.
    std::string text = R"({)";
    text += rates;
    // Item "b" reaches its T as 4 × 250.000 = 1.000.000, so its shares are fractional and exercise
    // the rounding that the round item "a" cannot.
    text += R"("hangMuc": [
        {"id": "a", "ten": "Nhà chính", "dong": [
            {"id": "t", "loai": "congtac", "ten": "x", "klNhap": "1", "donGiaNhap": {"vl": "863.267.121"}}]},
        {"id": "b", "ten": "Cổng tường rào", "dong": [
            {"id": "t", "loai": "congtac", "ten": "x", "klNhap": "4", "donGiaNhap": {"nc": "250.000"}}]}]})";
    return text;
}

// Flattens each row to one string so that a single comparison covers row order, rates, amounts and
// ids. A row without a rate shows "-", and group rows end in "|nhom".
std::vector<std::string> lines(const TongHopHangMucChung& th)
{
    std::vector<std::string> out;
    for (const DongHangMucChung& d : th.dong) {
        out.push_back(d.stt + "|" + d.ten + "|" + d.tyLe.value_or("-") + "|" +
                      d.tien.truoc.toString() + "|" + d.tien.thue.toString() + "|" +
                      d.tien.sau.toString() + "|" + d.kyHieu + "|" + d.hmId +
                      (d.nhom ? "|nhom" : ""));
    }
    return out;
}

TEST(TongHopHangMucChung, TakesTheRatesOfEachWorkItemsPreTaxCost)
{
    const json::Value doc = costs_fixture::parse(project(""));
    const auto th = tongHopHangMucChung(doc, costs_fixture::lookup());
    // a: 1,1 % and 2,5 % of 1.000.000.000; b: 12.742,29 -> 12.742 and 28.959,75 -> 28.960;
    // VAT 8 %: 1.019,36 -> 1.019 and 2.316,8 -> 2.317.
    const std::vector<std::string> expected = {
        "1|Chi phí xây dựng nhà tạm tại hiện trường để ở và điều hành thi công|-|11012742|881019|"
        "11893761|Cnt||nhom",
        "1.1|Nhà chính|1.1|11000000|880000|11880000||a",
        "1.2|Cổng tường rào|1.1|12742|1019|13761||b",
        "2|Chi phí một số công tác không xác định được khối lượng từ thiết kế|-|25028960|2002317|"
        "27031277|Ckkl||nhom",
        "2.1|Nhà chính|2.5|25000000|2000000|27000000||a",
        "2.2|Cổng tường rào|2.5|28960|2317|31277||b",
    };
    EXPECT_EQ(lines(*th), expected);
    EXPECT_EQ(th->dong[1].coSo.toString(), "1000000000");
    // The total adds the two group rows and does not count the item rows again: 11.012.742 +
    // 25.028.960 = 36.041.702.
    EXPECT_EQ(th->tong.truoc.toString(), "36041702");
    EXPECT_EQ(th->tong.thue.toString(), "2883336");
    EXPECT_EQ(th->tong.sau.toString(), "38925038");
    EXPECT_EQ(th->thueSuat, "8");
}

TEST(TongHopHangMucChung, ARateThatIsNoNumberCountsAsItsDefault)
{
    // lt is no number: 1,1 %; tt 2 % of G (which itself changes: TT of the build-up is 2 % too);
    // VAT 10 %.
    const json::Value doc =
        costs_fixture::parse(project(R"("tyLeChiPhi": {"lt": "abc", "tt": "2", "gtgt": "10"},)"));
    const auto th = tongHopHangMucChung(doc, costs_fixture::lookup());
    // Two groups of one heading and two items make six rows, so index 1 is item "a" under the
    // first group and index 4 the same item under the second.
    ASSERT_EQ(th->dong.size(), 6U);
    EXPECT_EQ(th->dong[1].tyLe, "1.1");
    EXPECT_EQ(th->dong[4].tyLe, "2");
    // G of a: T 863.267.121, C 63.018.500, TT 17.265.342, TL (943.550.963 x 5,5 %) 51.895.303,
    // G 995.446.266; 2 % -> 19.908.925,32 -> 19.908.925, VAT 1.990.892,5 -> 1.990.893.
    EXPECT_EQ(th->dong[4].coSo.toString(), "995446266");
    EXPECT_EQ(th->dong[4].tien.truoc.toString(), "19908925");
    EXPECT_EQ(th->dong[4].tien.thue.toString(), "1990893");
}

TEST(TongHopHangMucChung, AProjectWithoutWorkItemsHasTheTwoGroupsAtZero)
{
    // With no "hangMuc" at all the headings still appear, just without item rows beneath them.
    const auto th = tongHopHangMucChung(costs_fixture::parse("{}"), costs_fixture::lookup());
    ASSERT_EQ(th->dong.size(), 2U);
    EXPECT_TRUE(th->dong[0].nhom);
    EXPECT_TRUE(th->dong[1].nhom);
    EXPECT_TRUE(th->tong.sau.isZero());
}

TEST(TongHopHangMucChung, MemoKeysOnTheWorkItemsAndTheirResults)
{
    const json::Value doc = costs_fixture::parse(project(""));
    const auto first = tongHopHangMucChung(doc, costs_fixture::lookup());
    EXPECT_EQ(tongHopHangMucChung(doc, costs_fixture::lookup()), first);
    // The work items stay the same and only lt differs, so a key that left out the rates would
    // hand back the first result.
    const json::Value rated =
        json::Value(doc.asObject()->set("tyLeChiPhi", costs_fixture::parse(R"({"lt": "2"})")));
    const auto second = tongHopHangMucChung(rated, costs_fixture::lookup());
    EXPECT_NE(second, first);
    EXPECT_EQ(second->dong[1].tien.truoc.toString(), "20000000");
}

}  // namespace
}  // namespace velor

/*
 * Checks the bid price of one work item and the summary over all items of a project. The bid
 * helper computes the rows of a document and passes them with the result to lapGiaDuThau; the
 * tests then compare lines, totals, the amount in words and the difference to the estimate. Money
 * is worked out by hand in the comments, with a dot for thousands and a comma for decimals, while
 * the compared strings are plain digits.
 */
#include "core/costs/gia_du_thau.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"

namespace velor {
namespace {

using costs_fixture::text;

// The rows and the computed result must come from the same document, so both are derived here from
// the one argument.
std::shared_ptr<const GiaDuThau> bid(const json::Value& doc)
{
    return lapGiaDuThau(costs_fixture::rowsOf(doc), costs_fixture::compute(doc), doc,
                        costs_fixture::lookup());
}

// One line as "kind|stt|ma|ten|donVi|kl|donGia|thanhTien" ("none" for a missing number).
std::string shown(const DongDuThau& l)
{
    // Main groups and branch groups share one line kind; the nhanh flag tells them apart.
    const char* kind = l.loai == LoaiDongDuThau::Nhom       ? (l.nhanh ? "nhanh" : "nhom")
                       : l.loai == LoaiDongDuThau::DienGiai ? "diengiai"
                                                            : "congtac";
    return std::string(kind) + "|" + l.stt + "|" + l.ma + "|" + l.ten + "|" + l.donVi + "|" +
           text(l.kl) + "|" + text(l.donGia) + "|" + text(l.thanhTien);
}

// The all-in unit price of VL 1.000.000, NC 500.000, M 200.000 at the default rates:
// T 1.700.000, C 124.100, TT 42.500, TL 102.663, G 1.969.263, GTGT 157.541, LT 23.395, total
// 2.150.199; 2,5 of it is 5.375.497,5 -> 5.375.498. VL 9.760.796 alone comes to 12.345.678.
TEST(GiaDuThau, TasksCarryTheirBuildUpTotalAsUnitPrice)
{
    const json::Value doc = costs_fixture::document(R"([
        {"id": "n1", "loai": "nhom", "ten": "PHẦN MÓNG"},
        {"id": "n2", "loai": "nhomnhanh", "ten": "Móng băng"},
        {"id": "t1", "loai": "congtac", "ten": "Bê tông móng", "donVi": "m3",
         "donGiaNhap": {"vl": "1.000.000", "nc": "500.000", "m": "200.000"}},
        {"id": "d1", "loai": "diengiai", "ten": "2x1"},
        {"id": "d2", "loai": "diengiai", "ten": "0,5"},
        {"id": "t2", "loai": "congtac", "ma": "AF.11111", "ten": "Bê tông lót", "klNhap": "3"},
        {"id": "t3", "loai": "congtac", "sttNhap": "3a", "ten": "Cốt thép", "donVi": "tấn",
         "klNhap": "1", "donGiaNhap": {"vl": "9760796"}},
        {"id": "s1", "loai": "tongnhom", "ten": "TỔNG", "dauMuc": "n1"},
        {"id": "t4", "loai": "congtac", "ten": "Chưa có khối lượng",
         "donGiaNhap": {"nc": "100000"}}
    ])");
    const auto b = bid(doc);
    std::vector<std::string> lines;
    for (const DongDuThau& l : b->dong) {
        lines.push_back(shown(l));
    }
    // Nine rows give eight lines, because the group total row is left out. The first task has no
    // typed quantity and takes 2 + 0,5 = 2,5 from its two explanation rows. The typed number 3a
    // still uses up a place, so the next task is 4.
    const std::vector<std::string> expected = {
        "nhom|||PHẦN MÓNG||none|none|none",
        "nhanh|||Móng băng||none|none|none",
        "congtac|1||Bê tông móng|m3|2.5|2150199|5375498",
        "diengiai|||2x1||2|none|none",
        "diengiai|||0,5||0.5|none|none",
        // No price: the norm's unit, no price and no amount.
        "congtac|2|AF.11111|Bê tông lót|1 m³|3|none|none",
        "congtac|3a||Cốt thép|tấn|1|12345678|12345678",
        "congtac|4||Chưa có khối lượng||none|126482|none",
    };
    // The last line has a unit price but no quantity, hence no amount. Its 126.482 is 100.000 +
    // 7.300 + 2.500 + 6.039 = 115.839, plus 9.267 and 1.376.
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(b->dong[2].id, "t1");
    // Only the two lines with an amount count: 5.375.498 + 12.345.678. The next check rounds this
    // to thousands, and the words follow the rounded figure.
    EXPECT_EQ(b->tongCong.toString(), "17721176");
    EXPECT_EQ(b->lamTron.toString(), "17721000");
    EXPECT_EQ(b->bangChu, "Mười bảy triệu bảy trăm hai mươi mốt nghìn đồng./.");
    // The item summary of the same rows comes to 17.721.175: the same thousands.
    EXPECT_EQ(b->chenhDuToan.toString(), "0");
}

// Per unit every step is rounded; the summary rounds the item's sums once. VL 1.234,5 a unit
// makes 1.562 a unit, 1.562.000 for 1 000 units; the summary of 1.234.500 comes to 1.561.426.
TEST(GiaDuThau, DifferenceToTheEstimateIsSummaryMinusBidRounded)
{
    const json::Value doc = costs_fixture::document(R"([
        {"id": "t1", "loai": "congtac", "ten": "Xây", "klNhap": "1000",
         "donGiaNhap": {"vl": "1234,5"}}])");
    const auto b = bid(doc);
    ASSERT_EQ(b->dong.size(), 1U);
    EXPECT_EQ(text(b->dong[0].donGia), "1562");
    EXPECT_EQ(b->lamTron.toString(), "1562000");
    // The bid is taken from the summary: 1.561.426 less 1.562.000 is -574, which is -1.000 in
    // thousands. A negative value therefore means that the bid is the higher one.
    EXPECT_EQ(b->chenhDuToan.toString(), "-1000");
}

TEST(GiaDuThau, RatesOfTheProjectApply)
{
    // C 6,5 %: T 1.000.000, C 65.000, TT 25.000, TL 5,5 % of 1.090.000 = 59.950, G 1.149.950,
    // GTGT 91.996, LT 1.149.950 x 1,1 % x 1,08 = 13.661,406 -> 13.661; total 1.255.607.
    const json::Value doc = costs_fixture::document(
        R"([{"id": "t1", "loai": "congtac", "ten": "Xây", "klNhap": "1",
             "donGiaNhap": {"vl": "1000000"}}])",
        R"("tyLeChiPhi": {"c": "6.5"})");
    // Just one rate is typed in the document; the others keep their defaults, as the worked
    // figures above show.
    EXPECT_EQ(text(bid(doc)->dong[0].donGia), "1255607");
}

TEST(GiaDuThau, AnItemWithoutPricedTasksHasNothingInWords)
{
    // One item has no rows at all, the other a task with a quantity but no price. Both must end in
    // zeros and a full sentence in words, not in missing values.
    for (const char* rows :
         {"[]", R"([{"id": "t1", "loai": "congtac", "ten": "Đào", "klNhap": "5"}])"}) {
        const auto b = bid(costs_fixture::document(rows));
        EXPECT_TRUE(b->tongCong.isZero()) << rows;
        EXPECT_TRUE(b->lamTron.isZero()) << rows;
        EXPECT_EQ(b->bangChu, "Không đồng./.") << rows;
        EXPECT_TRUE(b->chenhDuToan.isZero()) << rows;
    }
}

TEST(GiaDuThau, TheSameInputsGiveTheSameObject)
{
    const json::Value doc = costs_fixture::document(
        R"([{"id": "t1", "loai": "congtac", "ten": "Xây", "klNhap": "1",
             "donGiaNhap": {"vl": "1000"}}])");
    // Shared pointers compare by address, so two results with equal contents in separate objects
    // would fail here. Rows and computed result are fetched anew in each call and must still lead
    // to the same object.
    EXPECT_EQ(bid(doc), bid(doc));
    // setIn gives back a changed document and leaves doc as it was, so the two bids compared next
    // differ in one rate alone.
    const json::Value dearer = json::setIn(doc, {"tyLeChiPhi", "c"}, json::Value("10"));
    EXPECT_NE(bid(doc), bid(dearer));
}

TEST(TongHopGiaDuThau, SumsTheItemsBidTotalsInOrder)
{
    // 12.345.678 and 5.375.498: 17.721.176, rounded 17.721.000.
    const json::Value doc = costs_fixture::parse(R"({"hangMuc": [
        {"id": "a", "ten": "Móng", "dong": [{"id": "t1", "loai": "congtac", "ten": "Thép",
          "klNhap": "1", "donGiaNhap": {"vl": "9760796"}}]},
        {"id": "b", "ten": "Thân", "dong": [{"id": "t2", "loai": "congtac", "ten": "Bê tông",
          "klNhap": "2,5", "donGiaNhap": {"vl": "1000000", "nc": "500000", "m": "200000"}}]},
        {"id": "c", "ten": "Trống"}]})");
    const TongHopGiaDuThau th = tongHopGiaDuThau(doc, costs_fixture::lookup());
    // The third item has no rows member and still gets its own line, with a zero amount, so the
    // lines stay in step with the project's items.
    ASSERT_EQ(th.dong.size(), 3U);
    EXPECT_EQ(th.dong[0].id, "a");
    EXPECT_EQ(th.dong[0].ten, "Móng");
    EXPECT_EQ(th.dong[0].thanhTien.toString(), "12345678");
    EXPECT_EQ(th.dong[1].thanhTien.toString(), "5375498");
    EXPECT_TRUE(th.dong[2].thanhTien.isZero());
    EXPECT_EQ(th.tong.toString(), "17721176");
    EXPECT_EQ(th.lamTron.toString(), "17721000");
    EXPECT_EQ(th.bangChu, "Mười bảy triệu bảy trăm hai mươi mốt nghìn đồng./.");
    // A project without an item list is accepted and comes to zero.
    EXPECT_EQ(tongHopGiaDuThau(costs_fixture::parse("{}"), costs_fixture::lookup()).bangChu,
              "Không đồng./.");
}

}  // namespace
}  // namespace velor

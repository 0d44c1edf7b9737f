/*
 * Pins the equipment cost summary, from the stored record to the amount in words. Lines are priced
 * and taxed first, their amounts are added up into items one and two, the other items take typed
 * values, and the nine items together give the total. Each amount is rounded to whole đồng before
 * it is added, so the sums agree with the figures shown on the lines. The last tests cover the
 * reuse of a computed summary and the test for an empty line.
 */
#include "core/costs/thiet_bi.h"

#include <gtest/gtest.h>

#include <string>

#include "fixture.h"

namespace velor {
namespace {

json::Value record(const char* text)
{
    return costs_fixture::parse(text);
}

// Puts pre-tax, tax and after-tax amounts in one text, so a failure shows all three together.
std::string triple(const Tien& tien)
{
    return tien.truoc.toString() + "/" + tien.thue.toString() + "/" + tien.sau.toString();
}

TEST(TongHopThietBi, ALineWithoutRateIsTaxedAtTenPercent)
{
    // 3 x 1.000.001 = 3.000.003; 10 % of it is 300.000,3, rounded to 300.000.
    const TongHopThietBi th = tongHopThietBi(record(R"({"dong": [
        {"id": "a", "khoan": 1, "ma": "TB01", "ten": "Máy bơm", "donVi": "cái",
         "soLuong": "3", "donGia": "1.000.001"}]})"));
    ASSERT_EQ(th.khoan[0].dong.size(), 1U);
    const DongThietBi& line = th.khoan[0].dong[0];
    EXPECT_EQ(line.stt, "1.1");
    EXPECT_EQ(line.thueSuat.toString(), "10");
    EXPECT_EQ(triple(line.tien), "3000003/300000/3300003");
    EXPECT_EQ(triple(th.khoan[0].tien), "3000003/300000/3300003");
    EXPECT_EQ(triple(th.tong), "3000003/300000/3300003");
    EXPECT_EQ(th.bangChu, "Ba triệu ba trăm nghìn không trăm linh ba đồng./.");
}

TEST(TongHopThietBi, SumsLinesOfItemsOneAndTwoAndTypedValuesOfTheOthers)
{
    // Quantities may be formulas: 2x1,5 is 3. Line e names item 7, which takes no lines, so its 4
    // x 250 is in no sum.
    const TongHopThietBi th = tongHopThietBi(record(R"({
        "dong": [
            {"id": "a", "khoan": 1, "soLuong": "2x1,5", "donGia": "1.000.000,4", "thue": "8"},
            {"id": "b", "khoan": 2, "soLuong": "1", "donGia": "500.000", "thue": "0"},
            {"id": "c", "khoan": 1, "soLuong": "", "donGia": "900"},
            {"id": "d", "khoan": 1, "soLuong": "4", "donGia": "250"},
            {"id": "e", "khoan": 7, "soLuong": "4", "donGia": "250"}
        ],
        "khoan": {"3": {"truoc": "1.234,5"}, "6": {"truoc": "2000000", "thue": "5,5"},
                  "8": {"thue": "8"}, "1": {"truoc": "999"}}
    })"));
    const KhoanThietBi& one = th.khoan[0];
    ASSERT_EQ(one.dong.size(), 3U);
    // 3 x 1.000.000,4 = 3.000.001,2 -> 3.000.001; 8 % -> 240.000,08 -> 240.000.
    EXPECT_EQ(triple(one.dong[0].tien), "3000001/240000/3240001");
    // No quantity: worth nothing, still numbered.
    EXPECT_EQ(one.dong[1].stt, "1.2");
    EXPECT_FALSE(one.dong[1].soLuong.has_value());
    EXPECT_EQ(triple(one.dong[1].tien), "0/0/0");
    EXPECT_EQ(one.dong[2].stt, "1.3");
    // 4 x 250 = 1.000, with the rate of 10 % used when none is typed.
    EXPECT_EQ(triple(one.dong[2].tien), "1000/100/1100");
    // A typed value of an item with lines is not used.
    EXPECT_EQ(triple(one.tien), "3001001/240100/3241101");
    // The lines of this item are taxed at 8 % and 10 %, so there is no single rate to show for it.
    EXPECT_FALSE(one.thueSuat.has_value());
    // A typed rate of 0 is kept as 0 and not replaced by the default of 10.
    EXPECT_EQ(triple(th.khoan[1].tien), "500000/0/500000");
    // 1.234,5 rounds to 1.235; VAT 123,5 -> 124.
    EXPECT_EQ(triple(th.khoan[2].tien), "1235/124/1359");
    EXPECT_EQ(th.khoan[2].thueSuat->toString(), "10");
    // The array counts from 0 and the record from 1, so khoan[5] is item "6": 5,5 % of 2.000.000
    // is 110.000.
    EXPECT_EQ(triple(th.khoan[5].tien), "2000000/110000/2110000");
    EXPECT_EQ(th.khoan[5].thueSuat->toString(), "5.5");
    // A rate without a value is remembered but gives no amount.
    EXPECT_EQ(triple(th.khoan[7].tien), "0/0/0");
    EXPECT_EQ(th.khoan[7].thueSuat->toString(), "8");
    // Pre-tax: 3.001.001 + 500.000 + 1.235 + 2.000.000 = 5.502.236. Tax is the sum of the rounded
    // taxes: 240.100 + 0 + 124 + 110.000 = 350.224.
    EXPECT_EQ(triple(th.tong), "5502236/350224/5852460");
}

TEST(TongHopThietBi, AnEmptyRecordListsTheNineItemsWorthNothing)
{
    // Fields of the wrong type, such as a number for the lines, are read like missing ones.
    for (const char* text : {"null", "{}", R"({"dong": 5, "khoan": []})"}) {
        const TongHopThietBi th = tongHopThietBi(record(text));
        for (std::size_t k = 0; k < kSoKhoanThietBi; ++k) {
            EXPECT_EQ(th.khoan[k].so, static_cast<int>(k) + 1);
            EXPECT_EQ(th.khoan[k].coDong, k < 2);
            EXPECT_TRUE(th.khoan[k].dong.empty());
        }
        EXPECT_EQ(th.khoan[3].ten,
                  "Chi phí mua bản quyền phần mềm sử dụng cho thiết bị công trình, thiết bị công "
                  "nghệ của dự án (nếu có)");
        EXPECT_EQ(triple(th.tong), "0/0/0");
        EXPECT_EQ(th.bangChu, "Không đồng./.");
    }
}

TEST(TongHopThietBi, MemoKeysOnTheRecordItself)
{
    const json::Value doc =
        record(R"({"thietBi": {"dong": [{"id": "a", "khoan": 1, "soLuong": "1", "donGia": "5"}]},
                   "ten": "A"})");
    const auto first = tongHopThietBiCuaDuAn(doc);
    // Another change of the document leaves the record, and so the result, as it was.
    const json::Value renamed = json::Value(doc.asObject()->set("ten", "B"));
    EXPECT_EQ(tongHopThietBiCuaDuAn(renamed), first);
    // The record itself is replaced here, with quantity 2. The new total of 2 x 5 = 10 shows that
    // the earlier result was not reused.
    const json::Value changed = json::Value(doc.asObject()->set(
        "thietBi",
        record(R"({"dong": [{"id": "a", "khoan": 1, "soLuong": "2", "donGia": "5"}]})")));
    const auto second = tongHopThietBiCuaDuAn(changed);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->tong.truoc.toString(), "10");
}

TEST(TongHopThietBi, ALineIsEmptyOnlyWhenAllItsTextsAre)
{
    // The id, the item number and the tax rate do not count as content, and blanks count as empty.
    EXPECT_TRUE(dongThietBiTrong(record(R"({"id": "a", "khoan": 1, "thue": "5"})")));
    EXPECT_TRUE(dongThietBiTrong(record(R"({"id": "a", "ma": " ", "ten": ""})")));
    for (const char* field : {"ma", "ten", "donVi", "soLuong", "donGia"}) {
        // One filled field is enough, and it need not be valid: a quantity of "x" is still text
        // the user typed.
        const json::Value line = json::Value(json::Object{{"id", "a"}, {field, "x"}});
        EXPECT_FALSE(dongThietBiTrong(line)) << field;
    }
}

}  // namespace
}  // namespace velor

/*
 * Checks the price tables of a construction package and an equipment package. Item figures or a
 * project document go into lapGoiThauXD and lapGoiThauTB, which return ordered lines and package
 * totals; the tests flatten these to strings so that one comparison covers a whole line. The cost
 * lines come first and the contingencies last, since the volume contingency is a percentage of the
 * after-tax cost before it. One test also runs tinhTongMuc on the same items, because the package
 * and the investment total must split the camp costs alike.
 */
#include "core/costs/goi_thau.h"
#include "core/costs/tong_muc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"

namespace velor {
namespace {

using costs_fixture::text;

// Takes canonical text only, that is plain digits with a dot for decimals. The result is
// dereferenced unchecked, so a literal that does not parse must not be used.
Decimal d(const char* canonical)
{
    return *Decimal::fromCanonical(canonical);
}

// "stt|ten|kyHieu|kind|tyLe|truoc/thue/sau|sua|nguon".
std::string shown(const DongGoiThau& l)
{
    const char* kind = l.kieu == KieuDongGoiThau::Nhom  ? "nhom"
                       : l.kieu == KieuDongGoiThau::Phu ? "phu"
                                                        : "con";
    return l.stt + "|" + l.ten + "|" + l.kyHieu + "|" + kind + "|" + text(l.tyLe) + "|" +
           text(l.truoc) + "/" + text(l.thue) + "/" + text(l.sau) + "|" + std::string(l.sua) + "|" +
           l.nguon;
}

std::vector<std::string> linesOf(const GoiThau& p)
{
    std::vector<std::string> out;
    for (const DongGoiThau& l : p.dong) {
        out.push_back(shown(l));
    }
    return out;
}

// Pre-tax, tax and after-tax sums joined by slashes, then the rounded package price after a blank.
std::string totals(const GoiThau& p)
{
    return p.truoc.toString() + "/" + p.thue.toString() + "/" + p.sau.toString() + " " +
           p.lamTron.toString();
}

// G 100.000.000, GTGT 8.000.000, LT 1.188.000 at 8 %: the camp is 1.100.000 + 88.000; the group
// 101.100.000 / 8.088.000 / 109.188.000; 5 % of it 5.459.400; 114.647.400 after tax in all.
TEST(GoiThauXD, OneItemWithItsCampAndTheDefaultContingency)
{
    const GoiThau p =
        lapGoiThauXD(costs_fixture::parse("{}"),
                     {{"hm1", "Nhà học", d("100000000"), d("8000000"), d("1188000")}});
    const std::vector<std::string> expected = {
        "1|CHI PHÍ XÂY DỰNG CỦA GÓI THẦU|Gxd|nhom|none|101100000/8088000/109188000||",
        "1.1|NHÀ HỌC||con|none|100000000/8000000/108000000||hm1",
        "|Chi phí nhà tạm để ở và điều hành thi công||phu|none|1100000/88000/1188000||hm1",
        "2|CHI PHÍ DỰ PHÒNG|Gdp|nhom|none|none/none/5459400||",
        "2.1|Dự phòng cho yếu tố khối lượng phát sinh||con|5|none/none/5459400|tyLeKL|",
        "2.2|Chi phí dự phòng cho yếu tố trượt giá||con|none|none/none/none|truotGia|",
    };
    EXPECT_EQ(linesOf(p), expected);
    // The contingency has no pre-tax or tax part, so it enters only the after-tax sum: 109.188.000
    // + 5.459.400 = 114.647.400. The first two figures therefore do not add up to the third.
    EXPECT_EQ(totals(p), "101100000/8088000/114647400 114647000");
    EXPECT_EQ(p.bangChu, "Một trăm mười bốn triệu sáu trăm bốn mươi bảy nghìn đồng./.");
}

TEST(GoiThauXD, CampsAreRoundedPerItemAtTheProjectRate)
{
    // 1.000.000 / 1,08 = 925.925,93 -> 925.926, its VAT 74.074,08 -> 74.074; 23.395 / 1,08 =
    // 21.662,04 -> 21.662, VAT 1.732,96 -> 1.733. At 10 %: 1.188.000 / 1,1 = 1.080.000.
    const std::vector<SoLieuHangMuc> items = {{"a", "Móng", d("1000"), d("80"), d("1000000")},
                                              {"b", "Thân", d("0"), d("0"), d("23395")}};
    const GoiThau p = lapGoiThauXD(costs_fixture::parse("{}"), items);
    // Eight lines: the group, two for each of the two items, and three for the contingency.
    ASSERT_EQ(p.dong.size(), 8U);
    EXPECT_EQ(shown(p.dong[2]), "|Chi phí nhà tạm để ở và điều hành thi công||phu|none|"
                                "925926/74074/1000000||a");
    // The second item has no cost of its own but keeps its line, showing zeros and not missing
    // values.
    EXPECT_EQ(shown(p.dong[3]), "1.2|THÂN||con|none|0/0/0||b");
    EXPECT_EQ(text(p.dong[4].truoc) + "/" + text(p.dong[4].thue), "21662/1733");
    // The group adds up the rounded lines: 1.000 + 925.926 + 21.662 = 948.588 before tax, and 80 +
    // 74.074 + 1.733 = 75.887 tax.
    EXPECT_EQ(shown(p.dong[0]), "1|CHI PHÍ XÂY DỰNG CỦA GÓI THẦU|Gxd|nhom|none|"
                                "948588/75887/1024475||");
    EXPECT_EQ(p.dong[5].stt, "2");
    const GoiThau ten = lapGoiThauXD(costs_fixture::parse(R"({"tyLeChiPhi": {"gtgt": "10"}})"),
                                     {{"a", "Móng", d("0"), d("0"), d("1188000")}});
    EXPECT_EQ(text(ten.dong[2].truoc) + "/" + text(ten.dong[2].thue), "1080000/108000");
}

// A camp is a cost with its tax in: its pre-tax part is rounded and its tax is the rest, so its
// after-tax value is the item summary's, and the investment total's site camp line, the sum of
// the items' splits, shows the package's construction cost to the đồng. Worked by hand at 8 %:
// 19.067.434 / 1,08 = 17.655.031,48 -> 17.655.031, the tax 1.412.403 (17.655.031 × 8 % would
// round to 1.412.402 and lose a đồng); 697.574 / 1,08 = 645.901,85 -> 645.902, tax 51.672;
// 2.978.076 / 1,08 = 2.757.477,78 -> 2.757.478, tax 220.598. Three camps of 7: 6,48 -> 6 and a
// tax of 1 each, where splitting their sum 21 would give 19,44 -> 19 and a tax of 2.
TEST(GoiThauXD, CampSplitsAddUpToTheItemsCampAndMatchTheInvestmentTotal)
{
    struct Case {
        const char* name;
        std::vector<const char*> camps;  // the items' LT, after tax
        const char* split;               // the package's and the total's camp, pre/tax/after
    };
    const Case cases[] = {
        {"one camp whose tax would round a đồng off", {"19067434"}, "17655031/1412403/19067434"},
        {"three camps", {"19067434", "697574", "2978076"}, "21058411/1684673/22743084"},
        {"sums that split apart", {"7", "7", "7"}, "18/3/21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SoLieuHangMuc> items;
        for (const char* camp : c.camps) {
            // Construction cost and its tax are set to zero, so whatever the group shows comes
            // from the camps alone.
            items.push_back({"hm" + std::to_string(items.size()), "Nhà", d("0"), d("0"), d(camp)});
        }
        const GoiThau p = lapGoiThauXD(costs_fixture::parse("{}"), items);
        Decimal pre;
        Decimal tax;
        Decimal after;
        for (std::size_t k = 0; k < items.size(); ++k) {
            const DongGoiThau& camp = p.dong[2 + 2 * k];
            ASSERT_EQ(camp.kieu, KieuDongGoiThau::Phu);
            EXPECT_EQ(*camp.sau, items[k].LT);
            // Pre-tax part and tax must give back the typed cost exactly. Rounding the two
            // separately could miss it by one đồng.
            EXPECT_EQ(*camp.truoc + *camp.thue, items[k].LT);
            pre += *camp.truoc;
            tax += *camp.thue;
            after += *camp.sau;
        }
        EXPECT_EQ(pre.toString() + "/" + tax.toString() + "/" + after.toString(), c.split);
        // The same items go through the investment total, whose camp line must equal the sum of
        // the single splits. For three camps of 7 that is 18/3/21, not the 19/2/21 from splitting
        // 21 once.
        const KetQuaTongMuc total = tinhTongMuc(costs_fixture::parse("{}"), items);
        const DongTongMuc* site = total.timDong("nhaTam");
        ASSERT_NE(site, nullptr);
        EXPECT_EQ(site->truoc->toString() + "/" + site->thue->toString() + "/" +
                      site->sau->toString(),
                  c.split);
        const DongTongMuc* construction = total.timDong("Gxd");
        ASSERT_NE(construction, nullptr);
        // Compared with the package's group line, so the two tables cannot drift apart in
        // construction cost by even one đồng.
        EXPECT_EQ(*construction->truoc, *p.dong[0].truoc);
        EXPECT_EQ(*construction->thue, *p.dong[0].thue);
        EXPECT_EQ(*construction->sau, *p.dong[0].sau);
    }
}

// goiThau is a JSON member without braces, and may be empty; the other two are the expected rate
// and escalation as text, with "none" for an escalation that is not set.
struct SettingsCase {
    const char* goiThau;
    const char* tyLeKL;
    const char* truotGia;
};

TEST(GoiThau, PackageSettings)
{
    // A rate that is missing or empty, or set only for the other package, falls back to 5. One
    // that is present but unreadable, as a word or as a JSON number, gives 0 instead. Sums are
    // worked out, so "10/4" is 2.5. An escalation is rounded to whole đồng, 12,5 to 13, and an
    // unreadable one counts as not set.
    const SettingsCase cases[] = {
        {"", "5", "none"},
        {R"("goiThau": {})", "5", "none"},
        {R"("goiThau": {"xd": {"tyLeKL": ""}})", "5", "none"},
        {R"("goiThau": {"xd": {"tyLeKL": "2,5"}})", "2.5", "none"},
        {R"("goiThau": {"xd": {"tyLeKL": " 3% "}})", "3", "none"},
        {R"("goiThau": {"xd": {"tyLeKL": "10/4"}})", "2.5", "none"},
        {R"("goiThau": {"xd": {"tyLeKL": "năm"}})", "0", "none"},
        {R"("goiThau": {"xd": {"tyLeKL": 7}})", "0", "none"},
        {R"("goiThau": {"tb": {"tyLeKL": "1"}})", "5", "none"},
        {R"("goiThau": {"xd": {"truotGia": "1.000.000"}})", "5", "1000000"},
        {R"("goiThau": {"xd": {"truotGia": "12,5"}})", "5", "13"},
        {R"("goiThau": {"xd": {"truotGia": "2x500"}})", "5", "1000"},
        {R"("goiThau": {"xd": {"truotGia": "chưa"}})", "5", "none"},
    };
    for (const SettingsCase& c : cases) {
        // The braces are added here, so the empty first case becomes a document without any
        // settings.
        const json::Value doc = costs_fixture::parse(std::string("{") + c.goiThau + "}");
        const CaiDatGoiThau s = caiDatGoiThau(doc, "xd");
        EXPECT_EQ(s.tyLeKL.toString(), c.tyLeKL) << c.goiThau;
        EXPECT_EQ(text(s.truotGia), c.truotGia) << c.goiThau;
    }
}

TEST(GoiThauXD, TypedRateAndEscalationMakeTheContingencies)
{
    // 2,5 % of 109.188.000 = 2.729.700; with 1.000.000 typed: 3.729.700, 112.917.700 in all.
    const json::Value doc =
        costs_fixture::parse(R"({"goiThau": {"xd": {"tyLeKL": "2,5", "truotGia": "1.000.000"}}})");
    const GoiThau p =
        lapGoiThauXD(doc, {{"hm1", "Nhà học", d("100000000"), d("8000000"), d("1188000")}});
    ASSERT_EQ(p.dong.size(), 6U);
    // The contingency group is the sum of its two lines below, 2.729.700 + 1.000.000, and again
    // has no pre-tax or tax value.
    EXPECT_EQ(shown(p.dong[3]), "2|CHI PHÍ DỰ PHÒNG|Gdp|nhom|none|none/none/3729700||");
    EXPECT_EQ(text(p.dong[4].sau), "2729700");
    EXPECT_EQ(text(p.dong[5].sau), "1000000");
    // 109.188.000 + 3.729.700 = 112.917.700, which rounds up to 112.918.000.
    EXPECT_EQ(totals(p), "101100000/8088000/112917700 112918000");
}

TEST(GoiThauXD, NoItemsIsNothing)
{
    const GoiThau p = lapGoiThauXD(costs_fixture::parse("{}"), {});
    // Without items the group and the three contingency lines remain, so the table keeps its frame
    // and its totals are zero.
    ASSERT_EQ(p.dong.size(), 4U);
    EXPECT_EQ(shown(p.dong[0]), "1|CHI PHÍ XÂY DỰNG CỦA GÓI THẦU|Gxd|nhom|none|0/0/0||");
    EXPECT_EQ(totals(p), "0/0/0 0");
    EXPECT_EQ(p.bangChu, "Không đồng./.");
}

TEST(GoiThauTB, EquipmentItemsAndLinesThenTheContingenciesAsGroupTen)
{
    // Line a: 2 x 1.500.000 = 3.000.000 at 10 % -> 3.300.000; item 3 typed 1.000.000 at 8 %.
    // Package after tax 4.380.000; 5 % = 219.000; escalation 20.000; 4.619.000 in all.
    const json::Value doc = costs_fixture::parse(R"({
        "thietBi": {"dong": [{"id": "a", "khoan": 1, "ten": "Máy bơm", "soLuong": "2",
                              "donGia": "1.500.000"}],
                    "khoan": {"3": {"truoc": "1.000.000", "thue": "8"}}},
        "goiThau": {"tb": {"truotGia": "20000"}, "xd": {"tyLeKL": "0"}}})");
    // The rate of 0 in the document belongs to the construction package. The equipment package has
    // none typed and must still use 5.
    const GoiThau p = lapGoiThauTB(doc);
    ASSERT_EQ(p.dong.size(), 13U);  // 9 items, 1 line, 3 contingency lines
    EXPECT_EQ(shown(p.dong[0]).substr(0, 2), "1|");
    EXPECT_EQ(text(p.dong[0].sau), "3300000");
    EXPECT_EQ(p.dong[0].kieu, KieuDongGoiThau::Nhom);
    // An equipment item names its source as k and its number, while a line entered under it, as
    // checked next, carries that line's own id.
    EXPECT_EQ(p.dong[0].nguon, "k1");
    EXPECT_EQ(shown(p.dong[1]), "1.1|Máy bơm||con|none|3000000/300000/3300000||a");
    // Line a took index 1, so from here on the index of an item equals its number; item 9 is at
    // index 9.
    EXPECT_EQ(p.dong[2].stt, "2");
    EXPECT_EQ(p.dong[3].stt, "3");
    // Item 3 has no lines beneath it, so its typed amount stands, and the typed 8 is a tax rate in
    // percent: 80.000 on 1.000.000.
    EXPECT_EQ(text(p.dong[3].truoc) + "/" + text(p.dong[3].thue), "1000000/80000");
    EXPECT_EQ(p.dong[9].stt, "9");
    EXPECT_EQ(p.dong[9].nguon, "k9");
    // The number 10 follows the nine equipment items, and the amount is 219.000 + 20.000.
    EXPECT_EQ(shown(p.dong[10]), "10|CHI PHÍ DỰ PHÒNG|Gdp|nhom|none|none/none/239000||");
    EXPECT_EQ(shown(p.dong[11]),
              "10.1|Dự phòng cho yếu tố khối lượng phát sinh||con|5|none/none/219000|tyLeKL|");
    EXPECT_EQ(text(p.dong[12].sau), "20000");
    // After tax, 4.380.000 + 239.000 = 4.619.000, already a whole thousand, so the rounded price
    // is the same.
    EXPECT_EQ(totals(p), "4000000/380000/4619000 4619000");
}

}  // namespace
}  // namespace velor

#include "core/costs/tong_muc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"

namespace velor {
namespace {

json::Value doc(const char* text)
{
    return costs_fixture::parse(text);
}

Decimal d(const char* canonical)
{
    return *Decimal::fromCanonical(canonical);
}

std::vector<SoLieuHangMuc> oneItem(const char* g, const char* gtgt, const char* lt)
{
    return {{"hm1", "Nhà học", d(g), d(gtgt), d(lt)}};
}

std::string triple(const DongTongMuc& l)
{
    const auto t = [](const std::optional<Decimal>& v) { return v ? v->toString() : "-"; };
    return t(l.truoc) + "/" + t(l.thue) + "/" + t(l.sau);
}

// One work item G 1.000.000.000, VAT 8 % 80.000.000, site camp 1,1 % taxed 11.880.000 (pre-tax
// 11.000.000); no equipment. Management: xdtb 1 bn is below the first point 10 bn, 3,446 %.
TEST(TongMuc, WithoutChosenCostsTheTotalIsConstructionEquipmentAndManagement)
{
    const KetQuaTongMuc r =
        tinhTongMuc(doc(R"({"tmdt": {"bat": []}})"), oneItem("1000000000", "80000000", "11880000"));
    ASSERT_EQ(r.dong.size(), 6U);  // Gxd, main, item, camp, Gtb, Gqlda
    EXPECT_EQ(triple(r.dong[0]), "1011000000/80880000/1091880000");
    EXPECT_EQ(triple(r.dong[1]), "1000000000/80000000/1080000000");
    EXPECT_EQ(r.dong[2].stt, "1.1.1");
    EXPECT_EQ(r.dong[2].ten, "NHÀ HỌC");
    EXPECT_EQ(r.dong[2].hmId, "hm1");
    EXPECT_EQ(triple(r.dong[3]), "11000000/880000/11880000");
    EXPECT_EQ(triple(r.dong[4]), "0/0/0");
    EXPECT_EQ(r.dong[5].tyLe, d("3.446"));
    EXPECT_EQ(triple(r.dong[5]), "34460000/2756800/37216800");
    EXPECT_EQ(r.truoc, d("1045460000"));
    EXPECT_EQ(r.thue, d("83636800"));
    EXPECT_EQ(r.sau, d("1129096800"));
    EXPECT_EQ(r.lamTron, d("1129097000"));
    EXPECT_TRUE(r.bangChu.starts_with("Một tỷ một trăm hai mươi chín triệu")) << r.bangChu;
    EXPECT_TRUE(r.bangChu.ends_with(" đồng./.")) << r.bangChu;
}

TEST(TongMuc, WithoutBatTheThreeDefaultCostsTakePart)
{
    // bcktkt-2.5 at 1 bn: 5,31 % = 53.100.000. tham-tra-bcktkt: (0,258 + 0,25) % × 1,2 =
    // 6.096.000. giam-sat-tc on the package 1.000.000.000 + 11.000.000 at 3,285 % = 33.211.350.
    const KetQuaTongMuc r = tinhTongMuc(doc("{}"), oneItem("1000000000", "80000000", "11880000"));
    const DongTongMuc* group = r.timDong("Gtv");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->stt, "4");
    EXPECT_EQ(triple(*r.timDong("bcktkt-2.5")), "53100000/4248000/57348000");
    EXPECT_EQ(r.timDong("bcktkt-2.5")->stt, "4.1");
    EXPECT_EQ(triple(*r.timDong("tham-tra-bcktkt")), "6096000/487680/6583680");
    EXPECT_EQ(r.timDong("tham-tra-bcktkt")->heSo, d("1.2"));
    EXPECT_EQ(r.timDong("giam-sat-tc")->coSo, d("1011000000"));
    EXPECT_EQ(triple(*r.timDong("giam-sat-tc")), "33211350/2656908/35868258");
    EXPECT_EQ(triple(*group), "92407350/7392588/99799938");
    EXPECT_EQ(r.truoc, d("1137867350"));
    EXPECT_EQ(r.sau, d("1228896738"));
    EXPECT_EQ(r.coSoDuPhong, d("1228896738"));
    EXPECT_EQ(r.soLan, 2);
    EXPECT_TRUE(r.hoiTu);
}

TEST(TongMuc, AppraisalFeeOnTwoBillionIsRaisedToTheMinimum)
{
    // No VAT, management typed 0: the total before the fee is 2 bn. The fee is 0,019 % (up to
    // 15 bn) of the previous pass's total: 2.000.500.000 × 0,019 % = 380.095, raised to 500.000;
    // the total repeats and the passes stop.
    const KetQuaTongMuc r = tinhTongMuc(doc(R"({"tyLeChiPhi": {"gtgt": "0", "lt": "0"},
                "tmdt": {"bat": ["tham-dinh-da", "khong-co"], "giaTri": {"qlda": "0"}}})"),
                                        oneItem("2000000000", "0", "0"));
    const DongTongMuc* fee = r.timDong("tham-dinh-da");
    ASSERT_NE(fee, nullptr);
    EXPECT_EQ(fee->tyLe, d("0.019"));
    EXPECT_EQ(fee->coSo, d("2000500000"));
    EXPECT_EQ(triple(*fee), "500000/0/500000");
    EXPECT_EQ(r.sau, d("2000500000"));
    EXPECT_EQ(r.soLan, 2);
    EXPECT_TRUE(r.hoiTu);
    EXPECT_EQ(r.timDong("khong-co"), nullptr);
}

TEST(TongMuc, FeesOnTheTotalIterateUntilTheTotalsRepeat)
{
    // 10 bn: pass 1 takes the minimum (base 0), then 10.000.500.000 × 0,019 % = 1.900.095, then
    // 10.001.900.095 × 0,019 % = 1.900.361,02 -> 1.900.361, then 10.001.900.361 gives 1.900.361
    // again: four passes.
    const KetQuaTongMuc r = tinhTongMuc(doc(R"({"tyLeChiPhi": {"gtgt": "0", "lt": "0"},
                "tmdt": {"bat": ["tham-dinh-da"], "giaTri": {"qlda": "0"}}})"),
                                        oneItem("10000000000", "0", "0"));
    EXPECT_EQ(triple(*r.timDong("tham-dinh-da")), "1900361/0/1900361");
    EXPECT_EQ(r.sau, d("10001900361"));
    EXPECT_EQ(r.soLan, 4);
    // A reduction coefficient halves it: 5.000.000.000-ish × 0,019 % × 0,5 stays above 500.000.
    const KetQuaTongMuc half = tinhTongMuc(doc(R"({"tyLeChiPhi": {"gtgt": "0", "lt": "0"},
                "tmdt": {"bat": ["tham-dinh-da"], "giaTri": {"qlda": "0"}, "heSo": {"tham-dinh-da": "0,5"}}})"),
                                           oneItem("10000000000", "0", "0"));
    // 10.000.500.000 × 0,019 % × 0,5 = 950.047,5 -> 950.048; 10.000.950.048 -> 950.090,25 ->
    // 950.090; 10.000.950.090 -> 950.090.
    EXPECT_EQ(triple(*half.timDong("tham-dinh-da")), "950090/0/950090");
    EXPECT_TRUE(half.timDong("tham-dinh-da")->suaTay);
}

TEST(TongMuc, DrawingsAfterTechnicalDesignTakeTheKindsShare)
{
    // Dân dụng, level III, xd 150 bn: technical design 1,5 % (between 1,57 at 100 and 1,43 at
    // 200), drawings after it 55 % = 0,825 %: 1.237.500.000.
    const auto items = oneItem("150000000000", "0", "0");
    const KetQuaTongMuc civil =
        tinhTongMuc(doc(R"({"tmdt": {"bat": ["thiet-ke-kt", "thiet-ke-bvtc-3b"]}})"), items);
    EXPECT_EQ(civil.timDong("thiet-ke-kt")->tyLe, d("1.5"));
    EXPECT_EQ(civil.timDong("thiet-ke-bvtc-3b")->tyLe, d("0.825"));
    EXPECT_EQ(civil.timDong("thiet-ke-bvtc-3b")->truoc, d("1237500000"));
    // Công nghiệp: 60 % of its own technical-design rate.
    const KetQuaTongMuc industry = tinhTongMuc(doc(R"({"tmdt": {"loai": "cong-nghiep", "cap": "II",
                         "bat": ["thiet-ke-kt", "thiet-ke-bvtc-3b"]}})"),
                                               items);
    EXPECT_EQ(*industry.timDong("thiet-ke-bvtc-3b")->tyLe,
              *industry.timDong("thiet-ke-kt")->tyLe * d("0.6"));
}

TEST(TongMuc, TypedNumbersStandOverComputedOnes)
{
    // VAT 8 %. The survey typed after tax 110.000.000: pre-tax to thousands 101.852.000. Its
    // task costs 2 % typed of that survey: 2.037.040. Supervision typed after tax 108.000.001:
    // pre-tax 100.000.001, VAT 8.000.000. A zero typed rate for a cost with a minimum gives 0.
    const KetQuaTongMuc r = tinhTongMuc(
        doc(R"({"tmdt": {"bat": ["khao-sat", "nv-khao-sat", "tham-tra-tk", "giam-sat-tc"],
                         "tyLe": {"nv-khao-sat": "2", "tham-tra-tk": "0"},
                         "giaTri": {"khao-sat": "110.000.000"},
                         "giaTriSau": {"giam-sat-tc": "108.000.001"}}})"),
        oneItem("1000000000", "80000000", "0"));
    EXPECT_EQ(triple(*r.timDong("khao-sat")), "101852000/8148000/110000000");
    EXPECT_EQ(r.timDong("nv-khao-sat")->coSo, d("101852000"));
    EXPECT_EQ(triple(*r.timDong("nv-khao-sat")), "2037040/162963/2200003");
    EXPECT_FALSE(r.timDong("nv-khao-sat")->suaTay);  // a typed rate where there is no table
    EXPECT_EQ(triple(*r.timDong("tham-tra-tk")), "0/0/0");
    EXPECT_TRUE(r.timDong("tham-tra-tk")->suaTay);
    EXPECT_EQ(triple(*r.timDong("giam-sat-tc")), "100000001/8000000/108000001");
    EXPECT_TRUE(r.timDong("giam-sat-tc")->suaTay);
    // The survey line types its value only once, after tax.
    EXPECT_TRUE(r.timDong("khao-sat")->sua.giaTri);
    EXPECT_FALSE(r.timDong("khao-sat")->sua.giaTriSau);
}

TEST(TongMuc, ContingenciesAreAfterTaxOnTheirBase)
{
    // No VAT, G 1 bn, management 0: base 1.000.000.000 + insurance 0,1 % typed = 1.001.000.000;
    // 5 % of it = 50.050.000. The escalation has no schedule: no value.
    const KetQuaTongMuc r = tinhTongMuc(doc(R"({"tyLeChiPhi": {"gtgt": "0", "lt": "0"},
                "tmdt": {"bat": ["bao-hiem", "dp-khoi-luong", "dp-truot-gia"],
                         "tyLe": {"bao-hiem": "0,1", "dp-khoi-luong": "5"},
                         "giaTri": {"qlda": "0"}}})"),
                                        oneItem("1000000000", "0", "0"));
    EXPECT_EQ(r.coSoDuPhong, d("1001000000"));
    EXPECT_EQ(triple(*r.timDong("dp-khoi-luong")), "-/-/50050000");
    EXPECT_EQ(triple(*r.timDong("dp-truot-gia")), "-/-/-");
    EXPECT_EQ(triple(*r.timDong("Gdp")), "-/-/50050000");
    EXPECT_EQ(r.truoc, d("1001000000"));
    EXPECT_EQ(r.sau, d("1051050000"));
    // A typed value stands instead of the escalation sheet's.
    const KetQuaTongMuc typed = tinhTongMuc(doc(R"({"tyLeChiPhi": {"gtgt": "0", "lt": "0"},
                "tmdt": {"bat": ["dp-truot-gia"], "giaTri": {"qlda": "0"},
                         "giaTriSau": {"dp-truot-gia": "12.000.000"}}})"),
                                            oneItem("1000000000", "0", "0"));
    EXPECT_EQ(triple(*typed.timDong("dp-truot-gia")), "-/-/12000000");
    EXPECT_EQ(typed.sau, d("1012000000"));
}

TEST(TongMuc, AWorkItemsEditGivesANewTotalAndAnUnchangedDocumentTheSameOne)
{
    const json::Value a = doc(R"({"hangMuc": [{"id": "hm1", "ten": "A", "dong": []}]})");
    const TraMa none;
    const auto first = tongMucDuAn(a, none);
    EXPECT_EQ(tongMucDuAn(a, none), first);
    const json::Value b = doc(R"({"hangMuc": [{"id": "hm1", "ten": "A", "dong": []}],
                                  "tmdt": {"giaTri": {"qlda": "1000"}}})");
    const auto second = tongMucDuAn(b, none);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->timDong("qlda")->truoc, d("1000"));
}

}  // namespace
}  // namespace velor

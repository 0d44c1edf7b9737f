// The investment total sheet: its rows, cell keys, link formulas and typed cells, and the edits of
// its record.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/costs/tong_muc.h"
#include "cost_sheets_fixture.h"
#include "sheets/chi_phi_tb.h"
#include "sheets/tmdt.h"
#include "sheets/tmdt_edit.h"

namespace velor::sheets {
namespace {

using cost_fixture::expectFormulasHold;
using cost_fixture::Keys;

json::Value parse(std::string_view text)
{
    return fixture::parse(text);
}

Decimal d(const char* canonical)
{
    return *Decimal::fromCanonical(canonical);
}

// One work item G 2.000.000.000 (VAT 160.000.000, camp 1,1 % taxed 23.760.000), equipment, and a
// cost of every way of computing: table, survey base, consultancy base, typed before and after
// tax, a coefficient, limits, a fee on the total and a contingency.
constexpr std::string_view kDoc = R"({"ten": "Trường A",
    "thietBi": {"khoan": {"6": {"truoc": "300.000.000", "thue": "10"}}},
    "tmdt": {"bat": ["khao-sat", "giam-sat-ks", "bcktkt-2.5", "tham-tra-bcktkt", "giam-sat-tc",
                     "tv-khac", "hsmt-tv", "tham-dinh-da", "tham-dinh-dt", "pccc",
                     "dp-khoi-luong"],
             "tyLe": {"dp-khoi-luong": "5"},
             "heSo": {"tham-dinh-dt": "0,5"},
             "giaTri": {"khao-sat": "54.000.000", "tv-khac": "1.000.000"},
             "giaTriSau": {"giam-sat-tc": "70.000.000"}}})";

struct Built {
    json::Value doc;
    KetQuaTongMuc total;
    Trang page;
    Trang equipment;
};

Built build(std::string_view text)
{
    const json::Value doc = parse(text);
    const std::vector<SoLieuHangMuc> items = {
        {"a", "Nhà chính", d("2000000000"), d("160000000"), d("23760000")}};
    KetQuaTongMuc total = tinhTongMuc(doc, items);
    Trang page = trangTmdt(doc, total);
    return {doc, std::move(total), std::move(page), dungTrangChiPhiThietBi(doc)};
}

TEST(Tmdt, EveryLinkFormulaGivesTheShownValue)
{
    const Built b = build(kDoc);
    Keys keys({&b.page, &b.equipment});
    keys.dat("th.G", d("2000000000"));
    keys.dat("th.GTGT", d("160000000"));
    keys.dat("th.LT", d("23760000"));
    keys.dat("tm.coSoDP", b.total.coSoDuPhong);
    expectFormulasHold(b.page, keys, "tmdt");
    // The named base of the contingencies sums the main lines but the contingency group.
    EXPECT_EQ(b.page.khoaCongThuc.at("tm.coSoDP"),
              "{tm.Gxd.sau}+{tm.Gtb.sau}+{tm.Gqlda.sau}+{tm.Gtv.sau}+{tm.Gk.sau}");
}

TEST(Tmdt, KeysFormulasAndHooksOfTheLines)
{
    const Built b = build(kDoc);
    const Keys keys({&b.page});
    struct Case {
        std::string_view key;
        std::string_view formula;
        std::string_view hook;  // the edit key of the cell, "" when it is not typeable
    };
    const Case cases[] = {
        {"tm.hm:a.truoc", "ROUND({th.G@a};0)", ""},
        {"tm.nhaTam.truoc", "ROUND({th.LT@a}/(1+8%);0)", ""},
        {"tm.Gxd.sau", "ROUND({tm.chinh.sau}+{tm.nhaTam.sau};0)", ""},
        {"tm.Gtb.truoc", "{tb.tong.truoc}", ""},
        {"tm.Gqlda.tyLe", "", "tyLe:qlda"},
        {"tm.Gqlda.truoc", "ROUND(({tm.chinh.truoc}+{tm.Gtb.truoc})*{tm.Gqlda.tyLe}%;0)",
         "giaTri:qlda"},
        {"tm.Gqlda.sau", "{tm.Gqlda.truoc}+{tm.Gqlda.thue}", "giaTriSau:qlda"},
        // The survey's after-tax value is what is typed.
        {"tm.khao-sat.sau", "", "giaTri:khao-sat"},
        {"tm.giam-sat-ks.truoc", "ROUND(({tm.khao-sat.truoc})*{tm.giam-sat-ks.tyLe}%;0)",
         "giaTri:giam-sat-ks"},
        {"tm.bcktkt-2.5.truoc", "MAX(ROUND({tm.chinh.truoc}*{tm.bcktkt-2.5.tyLe}%;0);5000000)",
         "giaTri:bcktkt-2.5"},
        {"tm.tham-tra-bcktkt.heSo", "", "heSo:tham-tra-bcktkt"},
        {"tm.tham-tra-bcktkt.truoc",
         "ROUND({tm.chinh.truoc}*{tm.tham-tra-bcktkt.tyLe}%*{tm.tham-tra-bcktkt.heSo};0)",
         "giaTri:tham-tra-bcktkt"},
        // Typed after tax: worked back, no formula for the pre-tax value.
        {"tm.giam-sat-tc.truoc", "", "giaTri:giam-sat-tc"},
        {"tm.hsmt-tv.truoc",
         "ROUND(({tm.khao-sat.truoc}+{tm.bcktkt-2.5.truoc}+{tm.tham-tra-bcktkt.truoc}+{tm.giam-"
         "sat-tc.truoc}+{tm.giam-sat-ks.truoc}+{tm.tv-khac.truoc})*{tm.hsmt-tv.tyLe}%;0)",
         "giaTri:hsmt-tv"},
        // A fee on the total itself is written as its value.
        {"tm.tham-dinh-da.truoc", "", "giaTri:tham-dinh-da"},
        {"tm.tham-dinh-dt.truoc",
         "MIN(MAX(ROUND({tm.chinh.truoc}*{tm.tham-dinh-dt.tyLe}%*{tm.tham-dinh-dt.heSo};0);"
         "500000);150000000)",
         "giaTri:tham-dinh-dt"},
        {"tm.dp-khoi-luong.sau", "ROUND({tm.coSoDP}*{tm.dp-khoi-luong.tyLe}%;0)",
         "giaTri:dp-khoi-luong"},
        {"tm.Gdp.sau", "ROUND({tm.dp-khoi-luong.sau};0)", ""},
        {"tm.tong.truoc",
         "ROUND({tm.Gxd.truoc}+{tm.Gtb.truoc}+{tm.Gqlda.truoc}+{tm.Gtv.truoc}+{tm.Gk.truoc};0)",
         ""},
        {"tm.lamTron", "ROUND({tm.tong.sau};-3)", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keys.ct(c.key), c.formula) << c.key;
        EXPECT_EQ(keys.o(c.key).sua(), c.hook) << c.key;
    }
    // The contingency group has no pre-tax value; typed lines are marked.
    EXPECT_FALSE(keys.co("tm.Gdp.truoc") && keys.o("tm.Gdp.truoc").so.has_value());
    EXPECT_TRUE(keys.o("tm.giam-sat-tc.sau").suaTay);
    EXPECT_FALSE(keys.o("tm.bcktkt-2.5.sau").suaTay);
    EXPECT_EQ(keys.value("tm.lamTron"), b.total.lamTron);
    // The fee on the total says why it is a value; the hook stays.
    EXPECT_EQ(keys.o("tm.tham-dinh-da.truoc").phu->goiY, kLyDoGiaTri);
    EXPECT_EQ(keys.o("tm.tham-dinh-da.truoc").sua(), "giaTri:tham-dinh-da");
    EXPECT_TRUE(coSoGoTay(b.doc, "heSo:tham-dinh-dt"));
    EXPECT_FALSE(coSoGoTay(b.doc, "tyLe:tham-dinh-dt"));
    EXPECT_FALSE(coSoGoTay(b.doc, "tt:loaiThietKe"));
}

TEST(Tmdt, TypingAValueClearsTheOtherAndEmptyTextRemovesIt)
{
    const json::Value doc = parse(R"({"tmdt": {"giaTriSau": {"giam-sat-tc": "70.000.000"}}})");
    const auto typed = suaTmdt(doc, "giaTri:giam-sat-tc", "60.000.000");
    ASSERT_TRUE(typed.has_value());
    EXPECT_EQ(typed->get("tmdt").get("giaTri").get("giam-sat-tc").stringOr(), "60.000.000");
    EXPECT_TRUE(typed->get("tmdt").get("giaTriSau").isNull());
    const auto cleared = suaTmdt(*typed, "giaTri:giam-sat-tc", "");
    ASSERT_TRUE(cleared.has_value());
    EXPECT_TRUE(cleared->get("tmdt").get("giaTri").isNull());
    // Unknown codes and fields are refused; the same text again changes nothing.
    EXPECT_FALSE(suaTmdt(doc, "giaTri:khong-co", "1").has_value());
    EXPECT_FALSE(suaTmdt(doc, "gia:giam-sat-tc", "1").has_value());
    EXPECT_FALSE(suaTmdt(*typed, "giaTri:giam-sat-tc", "60.000.000").has_value());
    const auto design =
        suaTmdt(doc, "tt:loaiThietKe", "Thiết kế 1 bước (thiết kế bản vẽ thi công)");
    ASSERT_TRUE(design.has_value());
    EXPECT_EQ(design->get("tmdt").get("loaiThietKe").stringOr(),
              "Thiết kế 1 bước (thiết kế bản vẽ thi công)");
}

TEST(Tmdt, BackToDefaultsKeepsRatesWithoutATableAndTypedValueCosts)
{
    const json::Value doc = parse(R"({"tmdt": {"bat": ["bao-hiem", "giam-sat-tc", "tv-khac"],
        "tyLe": {"bao-hiem": "0,08", "giam-sat-tc": "3", "qlda": "2"},
        "heSo": {"tham-tra-bcktkt": "1"},
        "giaTri": {"tv-khac": "5.000.000", "giam-sat-tc": "1"}}})");
    EXPECT_EQ(soDongSuaTay(doc), 2U);  // qlda and giam-sat-tc
    const std::vector<LenhSheet> commands = lenhTmdt(doc);
    ASSERT_EQ(commands.size(), 1U);
    EXPECT_EQ(commands[0].nhan, "Về % mặc định (2 dòng sửa tay)");
    EXPECT_TRUE(commands[0].bat);
    EXPECT_EQ(commands[0].khoaDoi, "tmdt:veMacDinh");
    const json::Value reset = commands[0].ap(doc);
    const json::Value& tmdt = reset.get("tmdt");
    EXPECT_EQ(tmdt.get("tyLe").get("bao-hiem").stringOr(), "0,08");
    EXPECT_TRUE(tmdt.get("tyLe").get("giam-sat-tc").isNull());
    EXPECT_TRUE(tmdt.get("tyLe").get("qlda").isNull());
    EXPECT_TRUE(tmdt.get("heSo").isNull());
    EXPECT_EQ(tmdt.get("giaTri").get("tv-khac").stringOr(), "5.000.000");
    EXPECT_TRUE(tmdt.get("giaTri").get("giam-sat-tc").isNull());
    EXPECT_FALSE(lenhTmdt(reset)[0].bat);
}

TEST(Tmdt, ChoosersSetTheKindAndTheLevelWithItsName)
{
    const json::Value doc = parse("{}");
    const std::vector<LuaChonO> levels = bamTmdt(doc, kBamCap);
    ASSERT_EQ(levels.size(), 5U);
    EXPECT_EQ(levels[1].nhan, "Cấp I");
    const json::Value chosen = levels[1].ap(doc);
    EXPECT_EQ(chosen.get("tmdt").get("cap").stringOr(), "I");
    EXPECT_EQ(chosen.get("tmdt").get("capCongTrinh").stringOr(), "Cấp I");
    const std::vector<LuaChonO> kinds = bamTmdt(doc, kBamLoai);
    ASSERT_EQ(kinds.size(), 5U);
    EXPECT_EQ(kinds[2].ap(doc).get("tmdt").get("loai").stringOr(), "giao-thong");
    // The codes are stored in catalog order, unknown ones dropped.
    const json::Value picked = datChiPhiDaChon(doc, {"giam-sat-tc", "khong-co", "khao-sat"});
    EXPECT_EQ(json::write(picked.get("tmdt").get("bat")), R"(["khao-sat","giam-sat-tc"])");
}

}  // namespace
}  // namespace velor::sheets

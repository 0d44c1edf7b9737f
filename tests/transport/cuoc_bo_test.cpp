/*
 * Checks the cost of carrying materials by hand, from the route to the applied result. A route of
 * legs is split at the 10 m mark into labour parts, a material name suggests a norm group, and a
 * unit conversion brings the norm to the material's own unit. The row builder combines these with
 * a wage into a cost, or lists what is missing. Other tests cover reading and storing routes,
 * including an older per-material form. The last one follows the costs into the project's applied
 * map and the state of the apply button.
 */
#include "core/transport/cuoc_bo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/document/json.h"
#include "core/transport/ap_dung_van_chuyen.h"
#include "tests/transport/fixture.h"

namespace velor {
namespace {

using transport_fixture::parse;
using transport_fixture::so;
using transport_fixture::vatLieu;

// One expected part of a split route. Numbers are canonical text, converted with so() when
// compared, so the labour is checked exactly and without rounding.
struct PhanMongDoi {
    // Counts from 1 and keeps the leg's place in the route, so a leg without length still uses up
    // a number.
    std::size_t doan;
    // Holds 'a' or 'b' when the 10 m mark cuts the leg in two, and 0 when the leg stays whole.
    char phan;
    // After the start and end in metres come the share of the first 10 m unit, the number of
    // further 10 m units and the labour.
    std::string_view tu, den, khoiDiem, tiepTheo, cong;
};

// A route with its expected totals and parts. The text members are views, which is fine for string
// literals but would dangle on temporary strings.
struct TuyenMongDoi {
    std::string_view ten;
    std::vector<DoanBo> doan;
    std::string_view cuLy, tiepTheo, cong;
    std::vector<PhanMongDoi> phan;
};

// Rates 0,19 (first 10 m) and 0,059 (each further 10 m), worked by hand.
TEST(ChiaTuyenBo, FirstTenMetresCountOnceSharedByTheLegsWithinThem)
{
    // A leg is given as length, slope and surface. Slope 1 multiplies labour by 1,2, surface 1 by
    // 1,5 and surface 2 by 2,5, as in 2 × 0,059 × 2,5 = 0,295. The shares of the first unit add up
    // to 1 in each case, even on a route shorter than 10 m: 3 m and 5 m take 3/8 and 5/8.
    const std::vector<TuyenMongDoi> cases = {
        // 0,19 + 1,5 × 0,059
        {"one leg of 25 m, shown as its two parts",
         {{"25"}},
         "25",
         "1.5",
         "0.2785",
         {{1, 'a', "0", "10", "1", "0", "0.19"}, {1, 'b', "10", "25", "0", "1.5", "0.0885"}}},
        // 0,4 × 0,19; (0,6 × 0,19) × 1,2; (1,5 × 0,059) × 1,2
        {"4 m, then 21 m at slope ≤ 10°",
         {{"4"}, {"21", 1, 0}},
         "25",
         "1.5",
         "0.319",
         {{1, 0, "0", "4", "0.4", "0", "0.076"},
          {2, 'a', "4", "10", "0.6", "0", "0.1368"},
          {2, 'b', "10", "25", "0", "1.5", "0.1062"}}},
        {"6 m still counts one whole first unit",
         {{"6"}},
         "6",
         "0",
         "0.19",
         {{1, 0, "0", "6", "1", "0", "0.19"}}},
        // 2 legs under 10 m: shares 3/8 and 5/8 of the first unit, rough surface on the second
        {"3 m and 5 m",
         {{"3"}, {"5", 0, 1}},
         "8",
         "0",
         "0.249375",
         {{1, 0, "0", "3", "0.375", "0", "0.07125"}, {2, 0, "3", "8", "0.625", "0", "0.178125"}}},
        // The second leg starts at the mark: it is all further units
        {"10 m then 20 m",
         {{"10"}, {"20", 0, 2}},
         "30",
         "2",
         "0.485",
         {{1, 0, "0", "10", "1", "0", "0.19"}, {2, 0, "10", "30", "0", "2", "0.295"}}},
        // A leg without length shows (0 share) but adds nothing
        {"unreadable leg length",
         {{"abc"}, {"12"}},
         "12",
         "0.2",
         "0.2018",
         {{1, 0, "0", "0", "0", "0", "0"},
          {2, 'a', "0", "10", "1", "0", "0.19"},
          {2, 'b', "10", "12", "0", "0.2", "0.0118"}}},
    };
    for (const TuyenMongDoi& c : cases) {
        SCOPED_TRACE(std::string(c.ten));
        const ChiaTuyenBo split = chiaTuyenBo(c.doan, so("0.19"), so("0.059"));
        EXPECT_EQ(split.cuLy, so(c.cuLy));
        EXPECT_EQ(split.tiepTheo, so(c.tiepTheo));
        // Asserted before the dereference below, since the labour is absent when the first rate is
        // unknown.
        ASSERT_TRUE(split.cong.has_value());
        EXPECT_EQ(*split.cong, so(c.cong));
        // The loop indexes both lists together, so a different number of parts has to stop the
        // test here.
        ASSERT_EQ(split.phan.size(), c.phan.size());
        for (std::size_t k = 0; k < c.phan.size(); ++k) {
            const PhanTuyenBo& got = split.phan[k];
            const PhanMongDoi& want = c.phan[k];
            EXPECT_EQ(got.doan, want.doan) << k;
            EXPECT_EQ(got.phan, want.phan) << k;
            EXPECT_EQ(got.tu, so(want.tu)) << k;
            EXPECT_EQ(got.den, so(want.den)) << k;
            EXPECT_EQ(got.khoiDiem, so(want.khoiDiem)) << k;
            EXPECT_EQ(got.tiepTheo, so(want.tiepTheo)) << k;
            ASSERT_TRUE(got.cong.has_value());
            EXPECT_EQ(*got.cong, so(want.cong)) << k;
        }
    }
}

TEST(ChiaTuyenBo, WithoutTheFirstRateThereIsNoLabourAndAMissingFurtherRateCountsZero)
{
    const std::vector<DoanBo> route = {{"25"}};
    // The labour must be absent and not zero, or a route without a norm would look free of charge.
    EXPECT_FALSE(chiaTuyenBo(route, std::nullopt, so("0.059")).cong.has_value());
    // The 25 m hold 1,5 further units, but without their rate just the first unit's 0,19 remains.
    EXPECT_EQ(chiaTuyenBo(route, so("0.19"), std::nullopt).cong, so("0.19"));
}

TEST(NhomBo, GuessedFromTheBeginningOfTheName)
{
    // Names are matched from their first word, ignoring case and leading blanks. Longer beginnings
    // decide between groups: Đá hộc gets AM.2104 where Đá 1x2 gets AM.2103, and Đá ốp lát gets
    // none. Gạch alone is too general to choose a group, so it stays without one.
    const std::vector<std::pair<std::string_view, std::string_view>> cases = {
        {"Cát vàng", "AM.2101"},
        {"  CÁT ĐEN", "AM.2101"},
        {"Cát", "AM.2101"},
        {"Cáttông", ""},  // "cát" as a word only
        {"Đất đồi", "AM.2102"},
        {"Đá 1x2", "AM.2103"},
        {"Đá dăm 4x6", "AM.2103"},
        {"Cấp phối đá dăm loại 1", "AM.2103"},
        {"Sỏi", "AM.2103"},
        {"Đá hộc", "AM.2104"},
        {"Đá ốp lát", ""},
        {"Gạch xây tuynel", "AM.2105"},
        {"Gạch không nung 6 lỗ", "AM.2105"},
        {"Gạch lát ceramic 400x400", "AM.2106"},
        {"Gạch men", "AM.2106"},
        {"Gạch", ""},
        {"Ngói 22 v/m²", "AM.2107"},
        {"Xi măng PCB30", "AM.2108"},
        {"Gỗ ván khuôn", "AM.2109"},
        {"Cừ tràm", "AM.2110"},
        {"Cây chống", "AM.2111"},
        {"Thép tròn D10", "AM.2112"},
        {"Sắt", "AM.2112"},
        {"Sơn nước", ""},
    };
    for (const auto& [name, code] : cases) {
        const NhomBo* group = doanNhomBo(name);
        // No match comes back as a null pointer, which is turned into an empty code so that both
        // outcomes fit one comparison.
        EXPECT_EQ(group != nullptr ? group->ma : std::string_view(), code) << name;
    }
}

TEST(QuyDoi, NormUnitsPerMaterialUnit)
{
    // One conversion case; an absent expected value means that the unit cannot be converted.
    struct Case {
        DonViDinhMuc dinhMuc;
        std::string_view donVi;
        // Weight of one material unit in tonnes. It lets a norm per tonne apply to a unit such as
        // bao, which says nothing about weight by itself.
        std::optional<std::string_view> trongLuong;
        std::optional<std::string_view> bo;        // carrying and handling
        // The hoist conversion takes no weight, so a bao stays unconvertible here even when its
        // weight is known.
        std::optional<std::string_view> vanThang;  // the hoist
    };
    // Each factor is the number of norm units in one material unit. One brick is 0,001 of a norm
    // per 1000, while a material already priced per 1000 gets 1. Unit text is compared without
    // regard to case or outer blanks, and m³ equals m3.
    const std::vector<Case> cases = {
        {DonViDinhMuc::M3, "m3", {}, "1", "1"},
        {DonViDinhMuc::M3, " M³ ", {}, "1", "1"},
        {DonViDinhMuc::M3, "kg", {}, {}, {}},
        {DonViDinhMuc::NghinVien, "viên", {}, "0.001", {}},
        {DonViDinhMuc::NghinVien, "1000 viên", {}, "1", {}},
        {DonViDinhMuc::NghinVien, "1000v", {}, "1", {}},
        {DonViDinhMuc::TramCay, "cây", {}, "0.01", {}},
        {DonViDinhMuc::TramCay, "100cây", {}, "1", {}},
        {DonViDinhMuc::Tan, "kg", {}, "0.001", "0.001"},
        {DonViDinhMuc::Tan, "tạ", {}, "0.1", "0.1"},
        {DonViDinhMuc::Tan, "T", {}, "1", "1"},
        {DonViDinhMuc::Tan, "bao", {}, {}, {}},
        {DonViDinhMuc::Tan, "bao", "0.05", "0.05", {}},
        {DonViDinhMuc::Tan, "kg", "0", "0.001", "0.001"},  // a zero weight is no weight
        {DonViDinhMuc::CauKien, "cái", {}, "1", {}},
        {DonViDinhMuc::CauKien, "Tấm", {}, "1", {}},
        {DonViDinhMuc::CauKien, "m", {}, {}, {}},
        {DonViDinhMuc::MuoiM2, "m2", {}, {}, "0.1"},
        {DonViDinhMuc::TramM2, "m²", {}, {}, "0.01"},
        {DonViDinhMuc::MuoiM2, "viên", {}, {}, {}},
    };
    const auto text = [](const std::optional<Decimal>& value) {
        return value ? value->toString() : std::string("none");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(nhanDonVi(c.dinhMuc)) + " from " + std::string(c.donVi));
        const std::optional<Decimal> weight =
            c.trongLuong ? std::optional(so(*c.trongLuong)) : std::nullopt;
        EXPECT_EQ(text(quyDoiTheoDonVi(c.dinhMuc, c.donVi, weight)),
                  c.bo ? so(*c.bo).toString() : "none");
        EXPECT_EQ(text(quyDoiVanThang(c.dinhMuc, c.donVi)),
                  c.vanThang ? so(*c.vanThang).toString() : "none");
    }
    // A typed conversion may carry a unit after the number. Zero and text without a number count
    // as nothing typed, so neither can bring a cost down to zero.
    EXPECT_EQ(quyDoiDaGo(json::Value("0,5 tấn/bao")), so("0.5"));
    EXPECT_FALSE(quyDoiDaGo(json::Value("0")).has_value());
    EXPECT_FALSE(quyDoiDaGo(json::Value("bao")).has_value());
}

TEST(DoanTuyenBo, OlderPerMaterialFormReadsAsOneLeg)
{
    struct Case {
        std::string_view dong;
        int doDoc, matDuong;
    };
    // The older heSo is one index for both slope and surface: 3 reads as slope 3, 6 and 7 as
    // surfaces 1 and 2. Out of range, 9 gives the same as 7, and -1 gives a flat, normal leg. With
    // separate doDoc and diaHinh fields, an unusable value becomes 0 instead.
    const std::vector<Case> cases = {
        {R"({"cuLy":"25","heSo":"7"})", 0, 2},
        {R"({"cuLy":"25","heSo":"6"})", 0, 1},
        {R"({"cuLy":"25","heSo":"9"})", 0, 2},
        {R"({"cuLy":"25","heSo":"3"})", 3, 0},
        {R"({"cuLy":"25","heSo":"-1"})", 0, 0},
        {R"({"cuLy":"25","doDoc":"2","diaHinh":"1"})", 2, 1},
        {R"({"cuLy":"25","doDoc":"9","diaHinh":"x"})", 0, 0},
    };
    for (const Case& c : cases) {
        const json::Value record =
            parse(std::string(R"({"dong":{"C":)") + std::string(c.dong) + "}}");
        const std::vector<DoanBo> legs = doanTuyenBo(record, "vl:C", "C");
        ASSERT_EQ(legs.size(), 1U) << c.dong;
        EXPECT_EQ(legs[0].dai, "25") << c.dong;
        EXPECT_EQ(legs[0].doDoc, c.doDoc) << c.dong;
        EXPECT_EQ(legs[0].matDuong, c.matDuong) << c.dong;
    }
    // A stored route wins over the older fields.
    const json::Value both = parse(
        R"({"dong":{"C":{"cuLy":"25","heSo":"7"}},"tuyen":{"vl:C":[{"dai":"4","doDoc":"1","matDuong":"0"}]}})");
    const std::vector<DoanBo> legs = doanTuyenBo(both, "vl:C", "C");
    ASSERT_EQ(legs.size(), 1U);
    EXPECT_EQ(legs[0].dai, "4");
    EXPECT_EQ(legs[0].doDoc, 1);
}

TEST(DatTuyenBo, StoresLegsWithSomethingInThemAndDropsTheOlderFields)
{
    const json::Value duAn = parse(
        R"({"cuocBo":{"dong":{"C":{"nguon":" Mỏ A ","cuLy":"25","heSo":"7","quyDoi":"2"}}}})");
    // The second leg has no length, slope or surface and is dropped. The third has no length
    // either but keeps its slope, so a half-filled leg survives saving.
    const std::vector<DoanBo> legs = {{"4"}, {"", 0, 0}, {"", 2, 0}, {"21", 1, 1}};
    const json::Value out = datTuyenBo(duAn, "C", legs);
    // The key uses the trimmed source, while the stored nguon keeps its blanks. The old cuLy and
    // heSo go, since the route now holds that information, and quyDoi stays because it is not part
    // of the route.
    EXPECT_EQ(json::write(out.get("cuocBo")),
              R"({"dong":{"C":{"nguon":" Mỏ A ","quyDoi":"2"}},"tuyen":{"nguon:Mỏ A":[)"
              R"({"dai":"4","doDoc":"0","matDuong":"0"},{"dai":"","doDoc":"2","matDuong":"0"},)"
              R"({"dai":"21","doDoc":"1","matDuong":"1"}]}})");
    // A leg whose length is just blanks counts as empty. With no leg left, the route's entry is
    // gone, not kept as an empty list.
    const json::Value cleared = datTuyenBo(out, "C", std::vector<DoanBo>{{"  "}});
    EXPECT_TRUE(cleared.get("cuocBo").get("tuyen").get("nguon:Mỏ A").isNull());
}

// Wage 300 000 typed for the sheet; sand in m³ (conversion 1), bricks by the piece (0,001).
TEST(DongCuocBo, CostPerMaterialUnitAndWhatIsMissing)
{
    // Each material covers one case: C1 and C2 share a source, G has its group guessed, X is
    // marked as not carried, S has a route but no group, and F has a group but neither a usable
    // unit nor a route.
    const json::Value duAn = parse(R"({
      "cuocBo": {
        "giaNC": "300.000",
        "dong": {
          "C1": {"nguon": "Bãi cát"},
          "C2": {"nguon": "Bãi cát"},
          "G": {},
          "X": {"nhom": "khong"},
          "S": {},
          "F": {"nhom": "AM.2101"}
        },
        "tuyen": {
          "nguon:Bãi cát": [{"dai": "350", "doDoc": "0", "matDuong": "0"}],
          "vl:G": [{"dai": "25", "doDoc": "0", "matDuong": "0"}],
          "vl:S": [{"dai": "10"}]
        }
      }
    })");
    const std::vector<VatLieuCanGia> materials = {
        vatLieu("C1", "Cát vàng", "m3"),         vatLieu("C2", "Cát đen", "m³"),
        vatLieu("G", "Gạch xây tuynel", "viên"), vatLieu("X", "Xi măng PCB30", "kg"),
        vatLieu("S", "Sơn nước", "kg"),          vatLieu("F", "Phụ gia", "lít"),
    };
    // Rows come back in the order of the materials, which the checks below rely on when they index
    // them.
    const std::vector<DongCuocBo> rows =
        dongCuocBo(duAn, materials, transport_fixture::lookup(), GiaDuAn(duAn));
    ASSERT_EQ(rows.size(), 6U);
    // 350 m: 0,19 + 34 × 0,059 = 2,196 công × 300 000
    EXPECT_EQ(rows[0].cuoc, so("658800"));
    // The distance flag is a notice and not an error: the row still has its cost and nothing is
    // listed as missing.
    EXPECT_TRUE(rows[0].quaXa);
    EXPECT_TRUE(rows[0].thieu.empty());
    EXPECT_EQ(rows[0].khoa, "nguon:Bãi cát");
    EXPECT_EQ(rows[1].cuoc, so("658800"));  // the same source shares the route
    // Bricks: 0,33 first unit, no further-10-m norm in the set: 0,33 × 300 000 × 0,001 = 99
    EXPECT_EQ(rows[2].nhom->ma, "AM.2105");
    EXPECT_TRUE(rows[2].nhomDoan);
    EXPECT_EQ(rows[2].cuoc, so("99"));
    EXPECT_FALSE(rows[2].quaXa);
    // Marked as not carried: no group, nothing missing.
    EXPECT_TRUE(rows[3].khong);
    EXPECT_EQ(rows[3].nhom, nullptr);
    EXPECT_TRUE(rows[3].thieu.empty());
    // S has a route, so the group is the one thing listed. The unit conversion is not reported, as
    // the norm's unit is known only once there is a group.
    EXPECT_EQ(rows[4].thieu, std::vector<std::string>{"nhóm vật liệu"});
    // A chosen group: litres make no m³, and there is no route.
    EXPECT_FALSE(rows[5].nhomDoan);
    // Both gaps are reported together, and the comparison also fixes their order.
    EXPECT_EQ(rows[5].thieu, (std::vector<std::string>{"quy đổi đơn vị", "cự ly"}));
    EXPECT_FALSE(rows[5].cuoc.has_value());
}

TEST(DongCuocBo, TheWageFallsBackToTheLabourPriceAndIsMissingWithoutIt)
{
    const std::vector<VatLieuCanGia> materials = {vatLieu("C", "Cát vàng", "m3")};
    // This leg has no slope or surface fields, and they read as 0, so the labour is the plain 0,19
    // of one first unit.
    const std::string route = R"("tuyen":{"vl:C":[{"dai":"6"}]})";
    // No giaNC is typed here, so the wage has to come from the project's price for N01.
    const json::Value priced =
        parse(R"({"giaThongBao":{"N01":"250000"},"cuocBo":{)" + route + "}}");
    const std::vector<DongCuocBo> withPrice =
        dongCuocBo(priced, materials, transport_fixture::lookup(), GiaDuAn(priced));
    EXPECT_EQ(withPrice[0].cuoc, so("47500"));  // 0,19 × 250 000
    const json::Value unpriced = parse(R"({"cuocBo":{)" + route + "}}");
    const std::vector<DongCuocBo> without =
        dongCuocBo(unpriced, materials, transport_fixture::lookup(), GiaDuAn(unpriced));
    // The missing item names the labour price to enter, and the cost stays absent instead of
    // becoming zero.
    EXPECT_EQ(without[0].thieu, std::vector<std::string>{"giá nhân công nhóm 1"});
    EXPECT_FALSE(without[0].cuoc.has_value());
}

TEST(ApDungCuocBo, PendingChangesButtonAndTheAppliedMap)
{
    const json::Value duAn = parse(R"({"cuocBo":{"daAp":{"A":"83550","B":"100"}}})");
    // D's zero is treated like no cost at all: it is not a pending change, does not enter the
    // applied map and is not counted among the materials with a cost.
    const std::vector<ChiPhiVatLieu> costs = {
        {"A", so("83550")}, {"B", std::nullopt}, {"C", so("57000")}, {"D", Decimal()}};
    const json::Value& applied = duAn.get("cuocBo").get("daAp");
    // C is new, B lost its cost; A is unchanged and D has none.
    EXPECT_EQ(soThayDoi(applied, costs), 2U);
    // The button waits while changes are pending. With none pending it shows done if something is
    // applied, and is off if the applied map is empty.
    EXPECT_EQ(nutVanChuyen(applied, 2), NutApDung::Cho);
    const json::Value out = apDungChiPhi(duAn, "cuocBo", costs);
    // The map is rebuilt from the current costs and not merged, so B's old 100 disappears.
    // Applying returns a new project, which is why the next checks read from out.
    EXPECT_EQ(json::write(out.get("cuocBo").get("daAp")), R"({"A":"83550","C":"57000"})");
    EXPECT_EQ(soThayDoi(out.get("cuocBo").get("daAp"), costs), 0U);
    EXPECT_EQ(nutVanChuyen(out.get("cuocBo").get("daAp"), 0), NutApDung::Xong);
    EXPECT_EQ(soCoChiPhi(costs), 2U);
    // Applying an empty list leaves an empty map in place, which takes the button to its off state
    // and not to done.
    const json::Value none = apDungChiPhi(duAn, "cuocBo", std::vector<ChiPhiVatLieu>{});
    EXPECT_EQ(json::write(none.get("cuocBo").get("daAp")), "{}");
    EXPECT_EQ(nutVanChuyen(none.get("cuocBo").get("daAp"), 0), NutApDung::Tat);
}

}  // namespace
}  // namespace velor

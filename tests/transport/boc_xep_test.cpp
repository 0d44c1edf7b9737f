/*
 * Checks how loading and unloading work is derived for materials brought to a site: the group
 * guessed from a material's name, the steps suggested for its transport, and the cost from norms
 * and prices. Each row test parses a small JSON project, then passes it to dongBocXep with one
 * material, its transport context and prices read from the same project. The returned row carries
 * the steps, the cost and a list of what is missing. The last tests pass a project through
 * goiYLaiBocXep first, so that hand-made choices give way to suggestions again.
 */
#include "core/transport/boc_xep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/document/json.h"
#include "tests/transport/fixture.h"

namespace velor {
namespace {

using transport_fixture::parse;
using transport_fixture::so;
using transport_fixture::vatLieu;

TEST(NhomBocXep, GuessedInTableOrderWithTheirNorms)
{
    struct Case {
        // An empty nhom means that no group may be guessed; len and xuong are then not compared.
        std::string_view ten, nhom, len, xuong;
    };
    const std::vector<Case> cases = {
        {"Cát vàng", "AM.2101", "AM.11101", "AM.11101"},
        {"Gạch xây tuynel", "AM.2105", "AM.11211", "AM.11212"},
        {"Thép tròn", "AM.2112", "AM.11281", "AM.11282"},
        {"Tấm đan BTCT 50x50", "ck200kg", "AM.11601", "AM.11602"},
        {"Bê tông đúc sẵn", "ck200kg", "AM.11601", "AM.11602"},
        {"Sơn nước", "", "", ""},
    };
    for (const Case& c : cases) {
        const NhomBocXep* group = doanNhomBocXep(c.ten);
        // A null group is compared as an empty code, so the paint case goes through the same check
        // as the others. ASSERT leaves the test at the first wrong guess.
        ASSERT_EQ(group != nullptr ? group->ma : std::string_view(), c.nhom) << c.ten;
        if (group != nullptr) {
            EXPECT_EQ(group->len, c.len) << c.ten;
            EXPECT_EQ(group->xuong, c.xuong) << c.ten;
        }
    }
    // Found by its code rather than by a material name. This group has no handling by hand, and
    // its crane codes differ between loading and unloading.
    const NhomBocXep* heavy = timNhomBocXep("ck5t");
    ASSERT_NE(heavy, nullptr);
    EXPECT_FALSE(heavy->coTay());
    EXPECT_FALSE(heavy->motMa());
    EXPECT_EQ(heavy->lenCau, "AM.12501");
    EXPECT_EQ(heavy->xuongCau, "AM.12502");
}

// What one step should show: chonDuoc is whether it can be chosen at all, co whether it is counted
// in the row. A step that cannot be chosen is expected to be left out too.
struct BuocMongDoi {
    bool chonDuoc, co;
};

// One material with its transport and the row expected from it. An absent chiPhi has two readings,
// told apart by thieu: with an empty thieu no step is included, otherwise something needed for the
// cost could not be found.
struct CaseBocXep {
    std::string_view ten;
    VatLieuCanGia vatLieu;
    std::string_view dong;  // bocXep.dong[code]
    NguCanhBocXep nguCanh;
    std::array<BuocMongDoi, 3> buoc;
    std::optional<std::string_view> chiPhi;
    std::vector<std::string> thieu;
    std::string_view canCu;
};

// Wage 300 000 and crane price 1 000 000 typed for the sheet; worked by hand.
TEST(DongBocXep, StepsFollowTheSuggestionUnlessChosen)
{
    // Decimal() as the distance means no carrying on site, so the third step is not suggested; 25
    // metres makes it suggested.
    const NguCanhBocXep dump{LoaiXe::TuDo, Decimal()};
    const NguCanhBocXep box{LoaiXe::Thung, Decimal()};
    const NguCanhBocXep boxAndCarry{LoaiXe::Thung, Decimal(25)};
    // Costs are expected as whole numbers: the trucked bricks come to 0,324 × 300 000 × 0,001 =
    // 97,2 and give 97. The last two cases differ only in the typed group: "khong" settles that
    // there is none, while an unmarked material without a guess reports its group as missing.
    const std::vector<CaseBocXep> cases = {
        {"trucked sand: a dump truck, one code, nothing suggested",
         vatLieu("C", "Cát vàng", "m3"),
         "{}",
         dump,
         {{{true, false}, {false, false}, {true, false}}},
         {},
         {},
         "Xe tự đổ: không bốc xuống; không có cước bộ"},
        {"sand on a box truck still has no separate unloading",
         vatLieu("C", "Cát vàng", "m3"),
         "{}",
         box,
         {{{true, false}, {false, false}, {true, false}}},
         {},
         {},
         "Xe thùng; vật liệu rời không có mã bốc xuống riêng; không có cước bộ"},
        {"sand carried on site: 0,093 × 300 000",
         vatLieu("C", "Cát vàng", "m3"),
         "{}",
         NguCanhBocXep{LoaiXe::Khong, Decimal(25)},
         {{{true, false}, {false, false}, {true, true}}},
         "27900",
         {},
         "Không có cước ô tô; có cước bộ 25,00 m"},
        {"trucked bricks get unloading, carried bricks loading: (0,144 + 0,18) × 300 000 × 0,001",
         vatLieu("G", "Gạch xây tuynel", "viên"),
         "{}",
         boxAndCarry,
         {{{true, false}, {true, true}, {true, true}}},
         "97",
         {},
         "Xe thùng: có bốc xuống; có cước bộ 25,00 m"},
        {"bricks with the choices typed: loading at the source, no unloading",
         vatLieu("G", "Gạch xây tuynel", "viên"),
         R"({"len":"co","xuong":"khong"})",
         boxAndCarry,
         {{{true, true}, {true, false}, {true, true}}},
         "108",  // (0,18 + 0,18) × 300 000 × 0,001
         {},
         "Xe thùng: có bốc xuống; có cước bộ 25,00 m"},
        {"a precast slab by hand in pieces has no ton conversion",
         vatLieu("T", "Tấm đan BTCT", "cái"),
         "{}",
         boxAndCarry,
         {{{true, false}, {true, true}, {true, true}}},
         {},
         {"quy đổi đơn vị"},
         "Xe thùng: có bốc xuống; có cước bộ 25,00 m"},
        {"the slab by crane: (0,038 × 300 000 + 0,0076 × 1 000 000) × 1",
         vatLieu("T", "Tấm đan BTCT", "cái"),
         R"({"cach":"canCau"})",
         boxAndCarry,
         {{{true, false}, {true, true}, {true, true}}},
         "19000",
         {},
         "Xe thùng: có bốc xuống; có cước bộ 25,00 m"},
        {"a group without a material name pattern, nothing included",
         vatLieu("K", "Khung thép", "kg"),
         R"({"nhom":"khong"})",
         boxAndCarry,
         {{{false, false}, {false, false}, {false, false}}},
         {},
         {},
         "TT38 không có định mức bốc xếp"},
        {"no group and not marked",
         vatLieu("S", "Sơn nước", "kg"),
         "{}",
         boxAndCarry,
         {{{false, false}, {false, false}, {false, false}}},
         {},
         {"nhóm bốc xếp"},
         "TT38 không có định mức bốc xếp"},
    };
    for (const CaseBocXep& c : cases) {
        SCOPED_TRACE(std::string(c.ten));
        // The choices are stored under the material's code, so the key must be the same ma as in
        // the material passed below. The dots in the typed prices group thousands: 300.000 has to
        // be read as 300 000 for the sand to cost 27900.
        const json::Value duAn =
            parse(R"({"bocXep":{"giaNC":"300.000","giaMay":"1.000.000","dong":{")" + c.vatLieu.ma +
                  R"(":)" + std::string(c.dong) + "}}}");
        const std::vector<DongBocXep> rows =
            dongBocXep(duAn, std::span(&c.vatLieu, 1), std::span(&c.nguCanh, 1),
                       transport_fixture::lookup(), GiaDuAn(duAn));
        ASSERT_EQ(rows.size(), 1U);
        const DongBocXep& row = rows[0];
        // The steps are in a fixed order: loading at the source (len), unloading (xuong), then
        // carrying on site (bo).
        for (std::size_t s = 0; s < 3; ++s) {
            EXPECT_EQ(row.buoc[s].chonDuoc, c.buoc[s].chonDuoc) << s;
            EXPECT_EQ(row.buoc[s].co, c.buoc[s].co) << s;
        }
        // Both sides become text so that an absent cost compares as "none" without reading an
        // empty optional.
        EXPECT_EQ(row.chiPhi ? row.chiPhi->toString() : "none",
                  c.chiPhi ? so(*c.chiPhi).toString() : "none");
        EXPECT_EQ(row.thieu, c.thieu);
        EXPECT_EQ(row.canCu, c.canCu);
    }
}

TEST(DongBocXep, CraneMachineAndItsPrice)
{
    const VatLieuCanGia slab = vatLieu("T", "Tấm đan BTCT", "tấm");
    const NguCanhBocXep context{LoaiXe::Thung, Decimal(5)};
    const std::string rows = R"("dong":{"T":{"cach":"canCau"}})";
    // Nothing is typed for the sheet here, so the wage and the crane price come from giaThongBao,
    // under N01 and CAU.
    const json::Value priced =
        parse(R"({"giaThongBao":{"N01":"300000","CAU":"2000000"},"bocXep":{)" + rows + "}}");
    const std::vector<DongBocXep> got =
        dongBocXep(priced, std::span(&slab, 1), std::span(&context, 1), transport_fixture::lookup(),
                   GiaDuAn(priced));
    EXPECT_TRUE(got[0].canCau);
    EXPECT_EQ(got[0].maMay, "CAU");
    EXPECT_EQ(got[0].may, so("0.0076"));
    EXPECT_EQ(got[0].nhanCong, so("0.038"));
    EXPECT_EQ(got[0].chiPhi, so("26600"));  // 0,038 × 300 000 + 0,0076 × 2 000 000
    // Without CAU the labour part, 0,038 × 300 000 = 11 400, could still be worked out, but the
    // row must give no cost rather than a partial one.
    const json::Value unpriced =
        parse(R"({"giaThongBao":{"N01":"300000"},"bocXep":{)" + rows + "}}");
    const std::vector<DongBocXep> missing =
        dongBocXep(unpriced, std::span(&slab, 1), std::span(&context, 1),
                   transport_fixture::lookup(), GiaDuAn(unpriced));
    EXPECT_EQ(missing[0].thieu, std::vector<std::string>{"giá ca máy"});
    EXPECT_FALSE(missing[0].chiPhi.has_value());
}

TEST(DongBocXep, AnIncludedStepWithoutItsNormIsMissing)
{
    // The fixture has no AM.11281/AM.11282 (steel).
    const VatLieuCanGia steel = vatLieu("S", "Thép tròn", "kg");
    const NguCanhBocXep context{LoaiXe::Thung, Decimal()};
    const json::Value duAn = parse(R"({"bocXep":{"giaNC":"300000"}})");
    const std::vector<DongBocXep> rows =
        dongBocXep(duAn, std::span(&steel, 1), std::span(&context, 1), transport_fixture::lookup(),
                   GiaDuAn(duAn));
    // Only unloading is suggested for a box truck without carrying, so AM.11282 alone is reported;
    // the loading norm is absent as well but not needed.
    EXPECT_EQ(rows[0].thieu, std::vector<std::string>{"định mức AM.11282"});
    EXPECT_FALSE(rows[0].chiPhi.has_value());
}

TEST(GoiYLaiBocXep, AfterTheFreightChangedUnloadingFollowsTheNewTruck)
{
    const VatLieuCanGia bricks = vatLieu("G", "Gạch xây tuynel", "viên");
    // Carrying is switched off by hand as well, so unloading is the only step that can be counted
    // before the reset.
    const json::Value chosen =
        parse(R"({"bocXep":{"giaNC":"300000","dong":{"G":{"xuong":"co","bo":"khong"}}}})");
    // Unloading chosen by hand while the freight was on a box truck; the freight is now a dump
    // truck.
    const NguCanhBocXep dumpTruck{LoaiXe::TuDo, Decimal()};
    const std::vector<DongBocXep> before =
        dongBocXep(chosen, std::span(&bricks, 1), std::span(&dumpTruck, 1),
                   transport_fixture::lookup(), GiaDuAn(chosen));
    EXPECT_TRUE(before[0].buoc[1].co);  // kept by hand although a dump truck suggests none
    // The result is a separate document, so the rows and the prices after it are both built from
    // again, not from chosen.
    const json::Value again = goiYLaiBocXep(chosen);
    const std::vector<DongBocXep> after =
        dongBocXep(again, std::span(&bricks, 1), std::span(&dumpTruck, 1),
                   transport_fixture::lookup(), GiaDuAn(again));
    EXPECT_FALSE(after[0].buoc[1].co);
    const NguCanhBocXep boxTruck{LoaiXe::Thung, Decimal()};
    const std::vector<DongBocXep> boxed =
        dongBocXep(again, std::span(&bricks, 1), std::span(&boxTruck, 1),
                   transport_fixture::lookup(), GiaDuAn(again));
    // The same reset project now suggests unloading, which shows that no fixed "khong" was left
    // behind in place of the old choice.
    EXPECT_TRUE(boxed[0].buoc[1].co);
    EXPECT_EQ(boxed[0].chiPhi, so("43"));  // 0,144 × 300 000 × 0,001 = 43,2
}

TEST(GoiYLaiBocXep, RemovesTheStepChoicesOnly)
{
    const json::Value duAn = parse(
        R"({"bocXep":{"giaNC":"1","dong":{"A":{"nhom":"AM.2105","len":"co","xuong":"khong","bo":"co"},"B":{"cach":"canCau"}}}})");
    // The comparison is on written JSON, so it also covers what must survive: the wage, the group
    // of A and the crane method of B.
    EXPECT_EQ(json::write(goiYLaiBocXep(duAn).get("bocXep")),
              R"({"giaNC":"1","dong":{"A":{"nhom":"AM.2105"},"B":{"cach":"canCau"}}})");
}

}  // namespace
}  // namespace velor

/*
 * Checks what it costs to lift building materials to the upper floors, from the small rules up to
 * whole rows. Typed floor shares become an average coefficient, the material's name suggests a
 * hoist group, and dongLenCao joins these with wages, prices and norms into one row per material.
 * The row tests build a project as JSON text, wrap it in GiaDuAn for prices and look norms up
 * through the shared fixture. The tests keep no state between them, so a wrong figure in a row can
 * be traced back to the smaller rule tested above it.
 */
#include "core/transport/len_cao.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/costs/vat_tu.h"
#include "core/document/json.h"
#include "tests/transport/fixture.h"

namespace velor {
namespace {

using transport_fixture::parse;
using transport_fixture::so;
using transport_fixture::vatLieu;

// Floor n weighs 1,1 to the power n − 1, so floor 3 alone gives 1,21 and equal shares on floors 2
// and 3 give (1,1 + 1,21) ÷ 2 = 1,155. Shares that add up to nothing leave no divisor, hence no
// coefficient rather than 0 or 1.
TEST(HeSoTang, AverageOfOnePointOnePerFloorWeightedByTheShares)
{
    struct Case {
        std::string_view phanBo;
        int tang;
        // Left empty when no coefficient may come back.
        std::optional<std::string_view> heSo;
        std::string_view nhan;
    };
    const std::vector<Case> cases = {
        // (1 + 1,1 + 1,21 + 1,331) ÷ 4
        {"null", 4, "1.16025", "Chia đều tầng 1–4"},
        {"[]", 1, "1", "Tầng 1"},
        {R"(["0","0","1"])", 3, "1.21", "Tầng 3"},
        {R"(["0","2","2"])", 3, "1.155", "Tầng 2–3 chia đều"},
        // (1 + 3 × 1,1) ÷ 4
        {R"(["1","3"])", 2, "1.075", "T1: 25%, T2: 75%"},
        // (1 + 1,21) ÷ 2
        {R"(["1","0","1"])", 3, "1.105", "T1: 50%, T3: 50%"},
        {R"(["0","x"])", 2, {}, "Chưa phân bổ"},
        // Shares beyond the floors are not read; missing ones count 0.
        {R"(["1","1","5"])", 2, "1.05", "Tầng 1–2 chia đều"},
        {R"(["2"])", 3, "1", "Tầng 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.phanBo));
        const json::Value typed = parse(c.phanBo);
        // The typed JSON passes through phanBoTang first, which fits it to the number of floors;
        // heSoTang then averages those shares. The label below is made from the raw JSON instead,
        // so both paths must agree on what counts as a share.
        const std::optional<Decimal> got = heSoTang(phanBoTang(typed, c.tang));
        // Writing "none" on both sides makes an absent result equal to an absent expectation, and
        // a failure prints readable numbers.
        EXPECT_EQ(got ? got->toString() : "none", c.heSo ? so(*c.heSo).toString() : "none");
        EXPECT_EQ(nhanPhanBo(typed, c.tang), c.nhan);
    }
}

TEST(SoTang, WholePartAtLeastOne)
{
    // A missing field, a zero and a word fall back to 1, so later steps have a floor to work with.
    // The comma is a decimal mark: "4,7" is cut to 4, not rounded to 5.
    EXPECT_EQ(soTang(parse("{}")), 1);
    EXPECT_EQ(soTang(parse(R"({"soTang":"4,7"})")), 4);
    EXPECT_EQ(soTang(parse(R"({"soTang":"0"})")), 1);
    EXPECT_EQ(soTang(parse(R"({"soTang":"ba"})")), 1);
}

TEST(NhomVanThang, GuessedFromTheName)
{
    // One shared word is not enough to pick a group: "Đá granit ốp" gets one but "Đá hộc" does
    // not, and plastic pipes do while "Ống cống" does not. A new pattern must keep these near
    // misses apart.
    const std::vector<std::pair<std::string_view, std::string_view>> cases = {
        {"Cát vàng", "AM.22010"},
        {"Than xỉ", "AM.22010"},
        {"Bột bả tường", "AM.22030"},
        {"Gạch lát ceramic", "AM.22050"},
        {"Đá granit ốp", "AM.22060"},
        {"Đá hộc", ""},
        {"Tôn lạnh", "AM.22090"},
        {"Kính trắng 5 ly", "AM.22120"},
        {"Ống nhựa PVC D90", "AM.22140"},
        {"Ống cống", ""},
        {"Dây điện 2x1,5", "AM.22150"},
        {"Cửa nhôm", "AM.22160"},
        {"Phụ gia", ""},
    };
    for (const auto& [name, code] : cases) {
        const NhomVanThang* group = doanNhomVanThang(name);
        // No match is a null pointer, turned here into an empty code so that it compares with the
        // "" rows.
        EXPECT_EQ(group != nullptr ? group->ma : std::string_view(), code) << name;
    }
}

struct CaseLenCao {
    std::string_view ten;
    VatLieuCanGia vatLieu;
    std::string_view dong;
    // Empty means the value is not checked, unlike chiPhi below, where empty demands that there is
    // no cost.
    std::optional<std::string_view> tiepTheo;
    std::optional<std::string_view> chiPhi;
    // What the row must report as missing. It can be empty although there is no cost, as when no
    // method is chosen or the chosen one is not available.
    std::vector<std::string> thieu;
};

// Four floors, nothing typed (coefficient 1,16025); wage 300 000, hoist price 500 000.
TEST(DongLenCao, StairsAndHoistCostPerUnit)
{
    // The first 10 m are inside the base norm: 35 m leaves (35 − 10) ÷ 10 = 2,5 further units,
    // while 8 m leaves 0. Costs are rounded to whole units, 66 134,25 to 66134. The floor
    // coefficient enters the stairs figures but not the hoist ones: 15 000 + 1 500 = 16 500, times
    // the unit conversion 0,1, is 1650.
    const std::vector<CaseLenCao> cases = {
        {"not lifted until a method is chosen", vatLieu("C", "Cát vàng", "m3"), "{}", {}, {}, {}},
        // 0,19 × 1,16025 × 300 000 = 66 134,25
        {"stairs, 8 m: no further unit",
         vatLieu("C", "Cát vàng", "m3"),
         R"({"cach":"cauThang","cuLy":"8"})",
         "0",
         "66134",
         {}},
        // (0,19 + 2,5 × 0,059) × 1,16025 × 300 000 = 117 475,3125
        {"stairs, 35 m: 2,5 further units",
         vatLieu("C", "Cát vàng", "m3"),
         R"({"cach":"cauThang","cuLy":"35"})",
         "2.5",
         "117475",
         {}},
        {"stairs without a distance",
         vatLieu("C", "Cát vàng", "m3"),
         R"({"cach":"cauThang"})",
         "0",
         {},
         {"cự ly trong nhà"}},
        {"stairs with no floor used",
         vatLieu("C", "Cát vàng", "m3"),
         R"({"cach":"cauThang","cuLy":"8","phanBo":["0","0","0","0"]})",
         "0",
         {},
         {"phân bổ theo tầng"}},
        // (0,05 × 300 000 + 0,003 × 500 000) × 0,1
        {"floor tiles in m² by hoist",
         vatLieu("L", "Gạch lát ceramic", "m²"),
         R"({"cach":"vanThang"})",
         {},
         "1650",
         {}},
        {"floor tiles by the piece have no conversion",
         vatLieu("L", "Gạch lát ceramic", "viên"),
         R"({"cach":"vanThang"})",
         {},
         {},
         {"quy đổi đơn vị"}},
        {"until one is typed: 0,16 m² a tile",
         vatLieu("L", "Gạch lát ceramic", "viên"),
         R"({"cach":"vanThang","quyDoi":"0,016"})",
         {},
         "264",  // 16 500 × 0,016
         {}},
        {"a method without its group is not available",
         vatLieu("L", "Gạch lát ceramic", "m²"),
         R"({"cach":"cauThang","nhomBo":"khong"})",
         {},
         {},
         {}},
        {"a hoist group whose norm is not in the set",
         vatLieu("K", "Kính trắng", "m2"),
         R"({"cach":"vanThang"})",
         {},
         {},
         {"định mức AM.22120"}},
    };
    for (const CaseLenCao& c : cases) {
        SCOPED_TRACE(std::string(c.ten));
        // The row is keyed by the material's code, which is how dongLenCao finds its settings. The
        // wage is typed with a thousands dot and the hoist price without, and both must read as
        // plain amounts.
        const json::Value duAn =
            parse(R"({"lenCao":{"soTang":"4","giaNC":"300.000","giaMay":"500000","dong":{")" +
                  c.vatLieu.ma + R"(":)" + std::string(c.dong) + "}}}");
        const std::vector<DongLenCao> rows =
            dongLenCao(duAn, std::span(&c.vatLieu, 1), transport_fixture::lookup(), GiaDuAn(duAn));
        // Stops the test before rows[0] is read from an empty result.
        ASSERT_EQ(rows.size(), 1U);
        if (c.tiepTheo) {
            EXPECT_EQ(rows[0].tiepTheo, so(*c.tiepTheo));
        }
        EXPECT_EQ(rows[0].chiPhi ? rows[0].chiPhi->toString() : "none",
                  c.chiPhi ? so(*c.chiPhi).toString() : "none");
        // The whole list is compared, so an extra complaint fails as surely as a lost one.
        EXPECT_EQ(rows[0].thieu, c.thieu);
    }
}

// Joins the texts without escaping, so id and code must not contain quotes or backslashes.
std::string task(std::string_view id, std::string_view code)
{
    return R"({"id":")" + std::string(id) + R"(","loai":"congtac","ma":")" + std::string(code) +
           R"(","klNhap":"1"})";
}

TEST(DongLenCao, TasksThatAlreadyLiftTheMaterialMakeTheNoteButNotTheCost)
{
    const TraMa traMa = transport_fixture::lookup();
    // No floor count is given, so it falls back to 1 and the coefficient is 1. The task code
    // AF.61111 appears twice on purpose of the count in the note.
    const json::Value lifted = test_support::document(
        "[" + task("t1", "AF.11111") + "," + task("t2", "AF.61111") + "," + task("t3", "AF.61111") +
            "]",
        R"("lenCao":{"giaNC":"300000","dong":{"CAT":{"cach":"cauThang","cuLy":"8"}}})");
    const std::vector<VatLieuCanGia> materials = vatLieuCanGia(lifted, traMa);
    // The three tasks use the same sand, which must be gathered into one material.
    ASSERT_EQ(materials.size(), 1U);
    const std::vector<DongLenCao> rows = dongLenCao(lifted, materials, traMa, GiaDuAn(lifted));
    EXPECT_TRUE(rows[0].daGomVanThang);
    // The note counts distinct task codes, not tasks: three tasks with two codes give 1/2. The
    // cost checked next stays the full unit cost, not cut by that half.
    EXPECT_EQ(rows[0].ghiChu, "1/2 công tác dùng vật liệu đã gồm vận thăng, cần trục tháp "
                              "(AF.61111): không tính thêm cho phần đó");
    EXPECT_EQ(rows[0].chiPhi, so("57000"));  // 0,19 × 1 floor × 300 000

    // Without any lifting settings the row and its note are still produced.
    const json::Value plain = test_support::document("[" + task("t1", "AF.11111") + "]");
    const std::vector<DongLenCao> plainRows =
        dongLenCao(plain, vatLieuCanGia(plain, traMa), traMa, GiaDuAn(plain));
    EXPECT_FALSE(plainRows[0].daGomVanThang);
    EXPECT_EQ(plainRows[0].ghiChu, "Công tác dùng vật liệu chưa gồm đưa lên cao");
}

}  // namespace
}  // namespace velor

/*
 * Runs the price escalation calculation on small JSON records and checks its stages in turn.
 * Indices of the base years become chain indices, each year over the one before, and their average
 * gives a yearly factor that compounds over the schedule. Each schedule year applies its factor to
 * its share of the base cost, and the yearly amounts add up to duPhong. Later tests cover the
 * order of warnings, the reading of year ranges and the memoised call.
 */
#include "core/costs/truot_gia.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"

namespace velor {
namespace {

const Decimal kTy(1'000'000'000);

// Base years 2022-2025 whose indices grow by 5 % a year: three chain indices of 1,05.
constexpr std::string_view kFourBaseYears =
    R"("coSoTu": "2022", "coSoDen": "2025",
       "chiSo": {"2022": "100", "2023": "105", "2024": "110,25", "2025": "115,7625"})";

// Adds the outer braces, so that cases can join lists of members as text. An empty list gives the
// empty object, a record with neither base years nor a schedule.
json::Value record(std::string_view members)
{
    return costs_fixture::parse("{" + std::string(members) + "}");
}

std::string text(const std::optional<Decimal>& value)
{
    return costs_fixture::text(value);
}

TEST(TinhTruotGia, ChainIndicesOfThreeBaseYearsAverageTwoAndWarn)
{
    const KetQuaTruotGia kq = tinhTruotGia(record(R"("coSoTu": "2023", "coSoDen": "2025",
                  "chiSo": {"2023": "100", "2024": "105", "2025": "110,25"})"),
                                           kTy);
    ASSERT_EQ(kq.namCoSo.size(), 3U);
    EXPECT_EQ(kq.namCoSo[0].nam, 2023);
    // The first base year has no year before it to be divided by, so its chain index is missing,
    // which is not the same as 0 or 1.
    EXPECT_EQ(text(kq.namCoSo[0].lienHoan), "none");
    EXPECT_EQ(text(kq.namCoSo[1].lienHoan), "1.05");
    EXPECT_EQ(text(kq.namCoSo[2].lienHoan), "1.05");
    EXPECT_EQ(kq.namCoSo[2].chiSo.toString(), "110.25");
    // Three years give two ratios, 105 / 100 and 110,25 / 105, both 1,05. The average divides by 2
    // and not by the number of base years.
    EXPECT_EQ(kq.soNamBinhQuan, 2);
    EXPECT_EQ(kq.binhQuan.toString(), "1.05");
    EXPECT_EQ(kq.canhBao, (std::vector<std::string>{
                              "Chỉ số giá bình quân mới tính từ 2 năm liên hoàn, TT36 yêu cầu tối "
                              "thiểu 3 năm gần nhất"}));
}

TEST(TinhTruotGia, SpreadsTheRestOverUntypedYearsAndEscalatesEachYear)
{
    // The share is typed text: a bare number, a percent sign and surrounding spaces must all be
    // read as 60 %, stored as the fraction 0,6.
    for (const char* typed : {"60", "60%", " 60 % "}) {
        SCOPED_TRACE(typed);
        const KetQuaTruotGia kq = tinhTruotGia(
            record(std::string(kFourBaseYears) +
                   R"(, "tienDoTu": "2026", "tienDoDen": "2027", "phanBo": {"2026": ")" + typed +
                   R"("})"),
            kTy);
        EXPECT_EQ(kq.soNamBinhQuan, 3);
        EXPECT_EQ(kq.binhQuan.toString(), "1.05");
        EXPECT_TRUE(kq.bienDong.isZero());
        ASSERT_EQ(kq.tienDo.size(), 2U);
        const NamTienDo& first = kq.tienDo[0];
        const NamTienDo& second = kq.tienDo[1];
        EXPECT_TRUE(first.daGo);
        EXPECT_FALSE(second.daGo);
        EXPECT_EQ(first.phanBo.toString(), "0.6");
        EXPECT_EQ(second.phanBo.toString(), "0.4");
        EXPECT_EQ(first.chiPhi.toString(), "600000000");
        EXPECT_EQ(second.chiPhi.toString(), "400000000");
        EXPECT_EQ(first.chiSo.toString(), "1.05");
        // The factor compounds, 1,05 x 1,05 = 1,1025, so the second year escalates by 400.000.000
        // x 0,1025 = 41.000.000 and not by two simple steps of 5 %.
        EXPECT_EQ(second.chiSo.toString(), "1.1025");
        EXPECT_EQ(first.truotGia.toString(), "30000000");
        EXPECT_EQ(second.truotGia.toString(), "41000000");
        EXPECT_EQ(first.coTruotGia.toString(), "630000000");
        EXPECT_EQ(second.coTruotGia.toString(), "441000000");
        // luyTich is a running total: 30.000.000, then 30.000.000 + 41.000.000. Its last value
        // must equal duPhong.
        EXPECT_EQ(first.luyTich.toString(), "30000000");
        EXPECT_EQ(second.luyTich.toString(), "71000000");
        EXPECT_EQ(kq.duPhong.toString(), "71000000");
        EXPECT_EQ(kq.tongPhanBo.toString(), "1");
        EXPECT_EQ(kq.tongChiPhi, kTy);
        EXPECT_TRUE(kq.canhBao.empty());
    }
}

TEST(TinhTruotGia, ChangeOfTheIndexAndInterestEnterTheEscalation)
{
    // Factor base 1,05 - 0,01 = 1,04; the second year escalates only what is not interest:
    // (400.000.000 - 100.000.000) x 0,0816 = 24.480.000.
    const KetQuaTruotGia kq =
        tinhTruotGia(record(std::string(kFourBaseYears) +
                            R"(, "tienDoTu": "2026", "tienDoDen": "2027", "bienDong": "-1",
                  "phanBo": {"2026": "60"}, "laiVay": {"2027": "100.000.000"})"),
                     kTy);
    EXPECT_EQ(kq.bienDong.toString(), "-0.01");
    ASSERT_EQ(kq.tienDo.size(), 2U);
    EXPECT_EQ(kq.tienDo[0].truotGia.toString(), "24000000");
    EXPECT_EQ(kq.tienDo[1].chiSo.toString(), "1.0816");
    EXPECT_EQ(kq.tienDo[1].laiVay.toString(), "100000000");
    EXPECT_EQ(kq.tienDo[1].truotGia.toString(), "24480000");
    EXPECT_EQ(kq.duPhong.toString(), "48480000");
    EXPECT_EQ(kq.tongLaiVay.toString(), "100000000");
}

struct WarningCase {
    const char* name;
    const char* members;
    // Full texts in the expected order; an empty list means that no warning may appear.
    std::vector<std::string> warnings;
};

TEST(TinhTruotGia, WarnsInOrder)
{
    const std::string order = "Năm đầu tiến độ phải sau năm cuối của các năm làm cơ sở";
    // Missing indices count as 100, so 2022-2025 without chiSo still has three chain indices and
    // only the order warning remains. The shares are checked once one is typed: a typed 0 gives a
    // total of 0 % and a warning, while a schedule without phanBo raises none. 33,335 + 33,336 =
    // 66,671 is shown as 66,67.
    const std::vector<WarningCase> cases = {
        {"both ranges empty", "", {}},
        {"no base years: no index warning", R"("tienDoTu": "2026", "tienDoDen": "2027")", {}},
        {"one base year averages none",
         R"("coSoTu": "2025", "coSoDen": "2025", "tienDoTu": "2026", "tienDoDen": "2026")",
         {"Chỉ số giá bình quân mới tính từ 0 năm liên hoàn, TT36 yêu cầu tối thiểu 3 năm gần "
          "nhất"}},
        {"schedule starting in the last base year",
         R"("coSoTu": "2022", "coSoDen": "2025", "tienDoTu": "2025", "tienDoDen": "2026")",
         {order}},
        {"typed shares over 100 %",
         R"("tienDoTu": "2026", "tienDoDen": "2028", "phanBo": {"2026": "70", "2027": "50%"})",
         {"Tổng phân bổ theo tiến độ là 120%, chưa bằng 100%"}},
        {"shares short of 100 %, shown to 2 decimals",
         R"("tienDoTu": "2026", "tienDoDen": "2027", "phanBo": {"2026": "33,335", "2027": "33,336"})",
         {"Tổng phân bổ theo tiến độ là 66,67%, chưa bằng 100%"}},
        {"shares of nothing",
         R"("tienDoTu": "2026", "tienDoDen": "2026", "phanBo": {"2026": "0"})",
         {"Tổng phân bổ theo tiến độ là 0%, chưa bằng 100%"}},
        {"all three, in order",
         R"("coSoTu": "2024", "coSoDen": "2025", "tienDoTu": "2024", "tienDoDen": "2025",
            "phanBo": {"2024": "10", "2025": "10"})",
         {"Chỉ số giá bình quân mới tính từ 1 năm liên hoàn, TT36 yêu cầu tối thiểu 3 năm gần "
          "nhất",
          "Tổng phân bổ theo tiến độ là 20%, chưa bằng 100%", order}},
    };
    for (const WarningCase& c : cases) {
        EXPECT_EQ(tinhTruotGia(record(c.members), kTy).canhBao, c.warnings) << c.name;
    }
}

TEST(TinhTruotGia, TypedSharesOverTheWholeLeaveTheOtherYearsAtZero)
{
    const KetQuaTruotGia kq = tinhTruotGia(
        record(
            R"("tienDoTu": "2026", "tienDoDen": "2028", "phanBo": {"2026": "70", "2027": "50%"})"),
        kTy);
    ASSERT_EQ(kq.tienDo.size(), 3U);
    EXPECT_EQ(kq.tienDo[1].phanBo.toString(), "0.5");
    // 70 + 50 already exceeds the whole; the rest, -20 %, is held at zero instead of giving 2028 a
    // negative cost.
    EXPECT_TRUE(kq.tienDo[2].phanBo.isZero());
    EXPECT_FALSE(kq.tienDo[2].daGo);
    EXPECT_TRUE(kq.tienDo[2].chiPhi.isZero());
    // No base years: the average is 1 and nothing escalates.
    EXPECT_EQ(kq.binhQuan.toString(), "1");
    EXPECT_TRUE(kq.duPhong.isZero());
}

TEST(TinhTruotGia, AZeroIndexLeavesTheNextChainIndexEmpty)
{
    // 2024 = 0 / 100 = 0 is averaged; 2025 follows a zero index: no chain index, and its tick
    // (boNam) means nothing. An empty index is 100.
    const KetQuaTruotGia kq = tinhTruotGia(record(R"("coSoTu": "2023", "coSoDen": "2026",
                  "chiSo": {"2023": "100", "2024": "0", "2025": "105"},
                  "boNam": {"2025": true, "2026": false})"),
                                           kTy);
    ASSERT_EQ(kq.namCoSo.size(), 4U);
    EXPECT_EQ(text(kq.namCoSo[1].lienHoan), "0");
    EXPECT_EQ(text(kq.namCoSo[2].lienHoan), "none");
    EXPECT_FALSE(kq.namCoSo[2].bo);
    EXPECT_EQ(kq.namCoSo[3].chiSo.toString(), "100");
    // 100 / 105 to 40 digits.
    EXPECT_EQ(text(kq.namCoSo[3].lienHoan), "0.9523809523809523809523809523809523809524");
    EXPECT_EQ(kq.soNamBinhQuan, 2);
    // The zero counts as a term while the missing chain index does not: (0 + 100 / 105) / 2.
    EXPECT_EQ(kq.binhQuan.toString(), "0.4761904761904761904761904761904761904762");
}

TEST(TinhTruotGia, LeftOutYearsAreNotAveraged)
{
    const KetQuaTruotGia kq = tinhTruotGia(record(R"("coSoTu": "2022", "coSoDen": "2025",
                  "chiSo": {"2022": "100", "2023": "110", "2024": "110", "2025": "121"},
                  "boNam": {"2024": true})"),
                                           kTy);
    EXPECT_TRUE(kq.namCoSo[2].bo);
    EXPECT_EQ(kq.soNamBinhQuan, 2);
    // Only 2023 and 2025 count: 110 / 100 and 121 / 110 are both 1,1. Had 2024 with its 110 / 110
    // = 1 been kept, the average would fall to about 1,067. The index of a left-out year still
    // serves as divisor for the year after it.
    EXPECT_EQ(kq.binhQuan.toString(), "1.1");
    EXPECT_EQ(kq.canhBao.size(), 1U);
}

TEST(DsNam, GivesAtMostFifteenWholeYears)
{
    struct Case {
        const char* from;
        const char* to;
        std::vector<int> years;
    };
    // The ends are expressions, so 2020+3 is 2023. A reversed range, a missing end, a fraction, a
    // word or a start of 0 gives no years. 2020 to 2035 is 16 years and gives none either: a range
    // that is too long is refused whole, not cut to fifteen.
    const std::vector<Case> cases = {
        {"2023", "2025", {2023, 2024, 2025}},
        {"2025", "2025", {2025}},
        {"2020+3", "2030-5", {2023, 2024, 2025}},
        {"2025", "2023", {}},
        {"2020", "2035", {}},
        {"", "2025", {}},
        {"2023", "", {}},
        {"0", "3", {}},
        {"2023,5", "2025", {}},
        {"năm", "2025", {}},
        {"1e12", "1e12", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dsNam(c.from, c.to), c.years) << c.from << ".." << c.to;
    }
    const std::vector<int> fifteen = dsNam("2020", "2034");
    ASSERT_EQ(fifteen.size(), 15U);
    EXPECT_EQ(fifteen.back(), 2034);
}

TEST(TinhTruotGia, MemoKeysOnTheRecordAndTheBase)
{
    const json::Value tg =
        record(std::string(kFourBaseYears) + R"(, "tienDoTu": "2026", "tienDoDen": "2027")");
    const auto first = tinhTruotGiaNho(tg, kTy);
    EXPECT_EQ(tinhTruotGiaNho(tg, kTy), first);
    const auto other = tinhTruotGiaNho(tg, Decimal(2'000'000'000));
    EXPECT_NE(other, first);
    EXPECT_EQ(other->tienDo[0].chiPhi.toString(), "1000000000");
}

}  // namespace
}  // namespace velor

// What the investment total's three lookups keep in the record and write with the heading fields:
// the level lookup's inputs and result, the appraisal conditions, the design conditions.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/document/json.h"
#include "fixture.h"
#include "sheets/tmdt_tra_cuu.h"

namespace velor::sheets {
namespace {

// The whole text is the item's key, name included. It goes into the record unchanged, so the
// expected JSON below is built from the same constant.
constexpr const char* kSchool = "1.1|1.1.1.2|Trường tiểu học";
constexpr const char* kHouses = "2|2.1|Nhà, kết cấu dạng nhà, nhà có kết cấu nhiều tầng";

json::Value parse(std::string_view text)
{
    return fixture::parse(text);
}

// The result is dereferenced without a check, so the argument must be canonical digits such as
// "38123456789", with no grouping dots.
Decimal d(const char* canonical)
{
    return *Decimal::fromCanonical(canonical);
}

// A choice holds a typed text, a column, or neither. The two halves are separate so that a typed
// number and a picked column can be told apart after reading back.
TEST(TraCapDaLuu, ReadsBackWhatItWritesAndDropsColumnsOutOfRange)
{
    TraCapDaLuu inputs;
    inputs.mucI = kSchool;
    inputs.chonI = {{"700", std::nullopt}};
    inputs.mucII = kHouses;
    // One choice of each kind: "180" is typed and has no column, the other has column 2 and no
    // text. Written out they become {"go":"180"} and {"cot":2}, the missing half being left out.
    inputs.chonII = {{"180", std::nullopt}, {"", 2}};
    inputs.nhomChay = true;
    const json::Value written = traCapJson(inputs);
    EXPECT_EQ(json::write(written), std::string(R"({"mucI":")") + kSchool +
                                        R"(","chonI":[{"go":"700"}],"mucII":")" + kHouses +
                                        R"(","chonII":[{"go":"180"},{"cot":2}],"nhomChay":true})");
    const TraCapDaLuu back = docTraCap(written);
    EXPECT_EQ(back.mucI, kSchool);
    ASSERT_EQ(back.chonII.size(), 2u);
    EXPECT_EQ(back.chonII[0].go, "180");
    EXPECT_EQ(back.chonII[1].cot, 2);
    EXPECT_TRUE(back.nhomChay);
    // A column that is no level column, or not a whole number, is not a choice.
    const TraCapDaLuu odd =
        docTraCap(parse(R"({"mucI":"x","chonI":[{"cot":5},{"cot":1.5},{"cot":"2"},{"cot":0}]})"));
    // Rejected columns do not remove their entry. All four choices stay, so those after a bad one
    // keep their position.
    ASSERT_EQ(odd.chonI.size(), 4u);
    EXPECT_FALSE(odd.chonI[0].cot || odd.chonI[1].cot || odd.chonI[2].cot);
    // Column 0 is a real choice, the special level. Presence must therefore be tested on the
    // optional and not on the number, since 0 would read as no choice.
    EXPECT_EQ(odd.chonI[3].cot, 0);
    EXPECT_FALSE(odd.nhomChay);
}

// The school decides by its pupils, the house by its height against H (200 m, 150 m for the
// fire-hazard groups); the works take the higher of the two.
TEST(TinhTraCap, TakesTheHigherOfTheTwoAppendices)
{
    // Levels are column numbers: 0 is the special level, 1 is level I, 2 is level II and 3 is
    // level III. The higher level is thus the smaller number.
    struct Case {
        const char* pupils;
        const char* height;
        bool fireGroup;
        std::optional<int> first, second, works;
        const char* line;
    };
    // 700 pupils give level II and 699 already level III, so the bound belongs to the higher
    // level. A house of 180 m is under 200 m and gets level I, but over 150 m in a fire-hazard
    // group and gets the special level. With the school at 3, the works take 1 and then 0.
    const Case cases[] = {
        {"700", nullptr, false, 2, std::nullopt, 2,
         "Phụ lục I: Cấp II; Phụ lục II: chưa xác định; Cấp áp dụng"},
        {"699", nullptr, false, 3, std::nullopt, 3,
         "Phụ lục I: Cấp III; Phụ lục II: chưa xác định; Cấp áp dụng"},
        {"", nullptr, false, std::nullopt, std::nullopt, std::nullopt,
         "Phụ lục I: chưa xác định; Phụ lục II: chưa xác định; Cấp áp dụng"},
        {"699", "180", false, 3, 1, 1, "Phụ lục I: Cấp III; Phụ lục II: Cấp I; Cấp áp dụng"},
        {"699", "180", true, 3, 0, 0, "Phụ lục I: Cấp III; Phụ lục II: Cấp đặc biệt; Cấp áp dụng"},
    };
    for (const Case& c : cases) {
        TraCapDaLuu inputs;
        inputs.mucI = kSchool;
        inputs.chonI = {{c.pupils, std::nullopt}};
        if (c.height != nullptr) {
            inputs.mucII = kHouses;
            inputs.chonII = {{c.height, std::nullopt}};
        }
        inputs.nhomChay = c.fireGroup;
        const KetQuaTraCap result = tinhTraCap(inputs);
        // A known item gives a result even when the pupils text is empty; only its column is then
        // missing. A result that is absent altogether means that no item was chosen or that its
        // key is unknown.
        ASSERT_TRUE(result.phuLucI.has_value()) << c.pupils;
        EXPECT_EQ(result.phuLucI->cot, c.first) << c.pupils;
        EXPECT_EQ(result.phuLucII.has_value(), c.height != nullptr);
        if (result.phuLucII) {
            EXPECT_EQ(result.phuLucII->cot, c.second) << c.height;
        }
        EXPECT_EQ(result.cap, c.works) << c.pupils;
        EXPECT_EQ(dongKetQuaTraCap(result), c.line);
    }
    // An item key that is not in the tables chooses nothing.
    TraCapDaLuu unknown;
    unknown.mucI = "1.1|9.9|Không có";
    EXPECT_FALSE(tinhTraCap(unknown).phuLucI.has_value());
}

TEST(TraCap, StartsOnThePickThenTheLookupThenTheLevelInUse)
{
    // The record's level is I, column 1, which differs from the pick 4 and the lookup 2, so each
    // expectation shows which source won. With none of the three the start is 3, level III.
    const json::Value levelI = parse(R"({"cap":"I"})");
    EXPECT_EQ(capChonSan(4, 2, levelI), 4);
    EXPECT_EQ(capChonSan(std::nullopt, 2, levelI), 2);
    EXPECT_EQ(capChonSan(std::nullopt, std::nullopt, levelI), 1);
    EXPECT_EQ(capChonSan(std::nullopt, std::nullopt, json::Value()), 3);
    EXPECT_EQ(capChonSan(std::nullopt, std::nullopt, parse(R"({"cap":"dac-biet"})")), 0);
}

TEST(TraCap, AppliesTheLevelItsNameAndTheInputs)
{
    TraCapDaLuu inputs;
    inputs.mucI = kSchool;
    inputs.chonI = {{"700", std::nullopt}};
    const json::Value doc = parse(R"({"ten":"A","tmdt":{"cap":"III","bat":[]}})");
    // Level 2 replaces the stored "III" in place, so `cap` stays first, while the new fields
    // follow `bat`. The inputs are kept under `traCap`; the second appendix has none and is left
    // out, yet `nhomChay` is written even when false.
    const json::Value next = apDungTraCap(doc, 2, inputs);
    EXPECT_EQ(json::write(next.get("tmdt")),
              std::string(R"({"cap":"II","bat":[],"capCongTrinh":"Cấp II","traCap":{"mucI":")") +
                  kSchool + R"(","chonI":[{"go":"700"}],"nhomChay":false}})");
    // Level 0 must be applied like the others and not be taken for an unset level.
    EXPECT_EQ(apDungTraCap(doc, 0, {}).get("tmdt").get("capCongTrinh").stringOr(), "Cấp đặc biệt");
}

TEST(ThamDinh, StoresTheConditionsAndTheTrimmedTexts)
{
    DieuKienThamDinh conditions;
    conditions.nguoiQuyetDinh = "ubnd-tinh";
    conditions.maAnhHuong = "V.1b";
    conditions.haiTinh = true;
    const json::Value doc = parse(R"({"tmdt":{"cachThamDinh":"cũ","loaiThietKe":"cũ","cap":"I"}})");
    // The first text is stored without its outer spaces. The second is blank after trimming, so
    // the old `loaiThietKe` is removed and not kept or stored empty. Conditions that the test
    // leaves alone are written with their default values.
    const json::Value next = apDungThamDinh(doc, conditions, "  Sở Xây dựng thẩm định  ", " ");
    EXPECT_EQ(json::write(next.get("tmdt")),
              R"({"cachThamDinh":"Sở Xây dựng thẩm định","cap":"I","traThamDinh":)"
              R"({"nguonVon":"dau-tu-cong","baoCao":"bcnckt","nguoiQuyetDinh":"ubnd-tinh",)"
              R"("linhVuc":"thuong","maAnhHuong":"V.1b","quanTrongQG":false,"haiTinh":true,)"
              R"("trongKhu":false,"haNoiHcm":false}})");
    // Stored conditions read back as they were.
    const DieuKienThamDinh back =
        docDieuKienThamDinh(next.get("tmdt").get("traThamDinh"), Decimal(0));
    EXPECT_EQ(back.nguoiQuyetDinh, "ubnd-tinh");
    EXPECT_EQ(back.maAnhHuong, "V.1b");
    EXPECT_TRUE(back.haiTinh);
}

TEST(ThamDinh, DesignLabelsOfAReportAndTheTotalInUse)
{
    const std::vector<std::string> brief = nhanThietKeCuaBaoCao("bcktkt");
    ASSERT_EQ(brief.size(), 1u);
    EXPECT_EQ(brief[0], "Thiết kế 1 bước (thiết kế bản vẽ thi công)");
    // The fuller report offers six labels, of two and three steps. Their order matters, because
    // the test reads the first and last by position.
    const std::vector<std::string> study = nhanThietKeCuaBaoCao("bcnckt");
    ASSERT_EQ(study.size(), 6u);
    EXPECT_EQ(study[0], "Thiết kế 2 bước (thiết kế cơ sở, thiết kế bản vẽ thi công)");
    EXPECT_EQ(study[5],
              "Thiết kế 3 bước (thiết kế FEED, thiết kế kỹ thuật, thiết kế bản vẽ thi công)");
    // A total of zero counts as not computed yet and is shown in words, not as "0 đồng".
    EXPECT_EQ(tongMucDangTinh(Decimal(0)), "Tổng mức đầu tư đang tính: chưa có");
    EXPECT_EQ(tongMucDangTinh(d("38123456789")), "Tổng mức đầu tư đang tính: 38.123.456.789 đồng");
}

// The design lookup reopens on the appraisal's report, else the one it was left with, else the
// size rule; a chosen option that is not one of the report's is dropped.
TEST(ThietKe, ReopensOnTheReportInForce)
{
    struct Case {
        const char* tmdt;
        const char* total;
        const char* report;
        const char* option;
    };
    // With nothing stored, a total of 38 000 000 000 gives "bcktkt" and a total of 0 gives
    // "bcnckt". In the fourth row the appraisal's "bcktkt" overrides the design's own "bcnckt", so
    // "3b-cs-kt" no longer belongs to the report and is dropped. In the fifth "1b" does belong and
    // stays.
    const Case cases[] = {
        {R"({})", "38000000000", "bcktkt", ""},
        {R"({})", "0", "bcnckt", ""},
        {R"({"traThietKe":{"baoCao":"bcnckt","phuongAn":"3b-cs-kt","phucTap":true}})",
         "38000000000", "bcnckt", "3b-cs-kt"},
        {R"({"traThamDinh":{"baoCao":"bcktkt"},"traThietKe":{"baoCao":"bcnckt",)"
         R"("phuongAn":"3b-cs-kt"}})",
         "0", "bcktkt", ""},
        {R"({"traThamDinh":{"baoCao":"bcktkt"},"traThietKe":{"phuongAn":"1b"}})", "0", "bcktkt",
         "1b"},
        // FEED options are offered only with a technology design.
        {R"({"traThietKe":{"baoCao":"bcnckt","phuongAn":"2b-feed"}})", "0", "bcnckt", ""},
        {R"({"traThietKe":{"baoCao":"bcnckt","phuongAn":"2b-feed","coCongNghe":true}})", "0",
         "bcnckt", "2b-feed"},
    };
    for (const Case& c : cases) {
        const ThietKeDaLuu read = docTraThietKe(parse(c.tmdt), d(c.total));
        EXPECT_EQ(read.dieuKien.baoCao, c.report) << c.tmdt;
        EXPECT_EQ(read.phuongAn, c.option) << c.tmdt;
    }
}

TEST(ThietKe, StoresTheConditionsTheOptionAndTheLabel)
{
    ThietKeDaLuu design;
    design.dieuKien.baoCao = "bcnckt";
    design.dieuKien.phucTap = true;
    design.phuongAn = "3b-cs-kt";
    const json::Value doc = parse(R"({"tmdt":{"loaiThietKe":"cũ"}})");
    // The label is trimmed and replaces the old one, while the conditions and the option go
    // together under `traThietKe`. Both flags are written, false ones too.
    const json::Value next = apDungThietKe(doc, design, " Thiết kế 3 bước ");
    EXPECT_EQ(json::write(next.get("tmdt")),
              R"({"loaiThietKe":"Thiết kế 3 bước","traThietKe":{"baoCao":"bcnckt",)"
              R"("coCongNghe":false,"phucTap":true,"phuongAn":"3b-cs-kt"}})");
    // A cleared option leaves `phuongAn` out of the record, and an empty label removes
    // `loaiThietKe`. The conditions are still stored, so the lookup can reopen on them.
    design.phuongAn.clear();
    EXPECT_EQ(json::write(apDungThietKe(doc, design, "").get("tmdt")),
              R"({"traThietKe":{"baoCao":"bcnckt","coCongNghe":false,"phucTap":true}})");
}

}  // namespace
}  // namespace velor::sheets

#include "core/costs/cap_cong_trinh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velor {
namespace {

// Finds an item by the key "table|number|name", so a changed name in the data breaks the lookup
// just as a changed number does.
const MucCap& item(std::string_view table, std::string_view ma, std::string_view ten)
{
    const MucCap* m =
        duLieuCap().timMuc(std::string(table) + "|" + std::string(ma) + "|" + std::string(ten));
    EXPECT_NE(m, nullptr) << ma;
    // A miss is recorded as a failure but the test goes on, so the returned reference needs an
    // object that outlives the call; the static empty item is that object.
    static const MucCap none;
    return m != nullptr ? *m : none;
}

// Builds one choice per criterion of the item and fills in the one at index at, leaving the others
// untouched. The index is not checked, so at must be below count.
std::vector<ChonTieuChi> typed(std::size_t count, std::size_t at, std::string value)
{
    std::vector<ChonTieuChi> out(count);
    out[at].go = std::move(value);
    return out;
}

// The height limit without the fire hazard, which is 200: the threshold cases below refuse 200 for
// ">H*" and accept 201.
const Decimal kH200 = chieuCaoGioiHan(false);

TEST(CapCongTrinh, TheTablesHoldTheirItems)
{
    const std::vector<std::pair<std::string, std::size_t>> counts = {
        {"1.1", 17}, {"1.2", 107}, {"1.3", 20}, {"1.4", 30}, {"1.5", 15}, {"2", 37}};
    for (const auto& [key, count] : counts) {
        const BangCap* table = duLieuCap().timBang(key);
        // A missing table must end the test here, since the next lines read through the pointer.
        ASSERT_NE(table, nullptr) << key;
        EXPECT_EQ(table->muc.size(), count) << key;
        EXPECT_EQ(table->phuLuc, key == "2" ? "II" : "I");
    }
    EXPECT_EQ(duLieuCap().timBang("1.1")->ten, "Bảng 1.1 Công trình dân dụng");
    EXPECT_EQ(duLieuCap().anhHuong().size(), 27U);
    EXPECT_EQ(duLieuCap().boNganh("cong-nghiep").bo,
              "Bộ Công Thương (công nghiệp vật liệu xây dựng: Bộ Xây dựng)");
}

TEST(CapCongTrinh, APrimarySchoolIsLevelIIFrom700Pupils)
{
    const MucCap& school = item("1.1", "1.1.1.2", "Trường tiểu học");
    ASSERT_EQ(school.tieuChi.size(), 1U);
    EXPECT_EQ(capTheoMuc(school, typed(1, 0, "700"), kH200).cot, 2);
    EXPECT_EQ(capTheoMuc(school, typed(1, 0, "699"), kH200).cot, 3);
    // The dot groups thousands, so this is 1350 pupils and above the 700 threshold; read as a
    // decimal it would fall to level III.
    EXPECT_EQ(capTheoMuc(school, typed(1, 0, "1.350"), kH200).cot, 2);
    // An empty text is neither a level nor an error, which keeps a field not yet filled in apart
    // from one filled in wrongly.
    const KetQuaCap nothing = capTheoMuc(school, typed(1, 0, ""), kH200);
    EXPECT_FALSE(nothing.cot);
    EXPECT_FALSE(nothing.loi[0]);
    EXPECT_EQ(moTaCapTheoMuc(nothing), "Chưa xác định được cấp: gõ giá trị hoặc bấm ô ngưỡng.");
    EXPECT_EQ(moTaCapTheoMuc(capTheoMuc(school, typed(1, 0, "700"), kH200)),
              "Cấp theo mục này: II");
}

TEST(CapCongTrinh, ATypedTextThatIsNoNumberIsAnErrorAndDecidesNothing)
{
    const MucCap& school = item("1.1", "1.1.1.2", "Trường tiểu học");
    // "7OO" has letters in place of zeros, "1.35" has a dot not followed by three digits, and
    // "700," has a comma with no decimals after it.
    for (const char* text : {"bảy trăm", "7OO", "1.35", "700,", "-"}) {
        const KetQuaCap r = capTheoMuc(school, typed(1, 0, text), kH200);
        EXPECT_TRUE(r.loi[0]) << text;
        EXPECT_FALSE(r.cot) << text;
    }
}

TEST(CapCongTrinh, AClickedCellWinsOverTheTypedValueOnlyWhenItHasAThreshold)
{
    const MucCap& school = item("1.1", "1.1.1.2", "Trường tiểu học");
    std::vector<ChonTieuChi> chon = typed(1, 0, "699");
    // The typed 699 alone gives column 3, so a result of 2 can come only from the click.
    chon[0].cot = 2;
    EXPECT_EQ(capTheoMuc(school, chon, kH200).cot, 2);
    chon[0].cot = 0;  // the special column has no threshold for a school
    EXPECT_EQ(capTheoMuc(school, chon, kH200).cot, 3);
}

TEST(CapCongTrinh, FixedLevelItemsGiveTheirLevel)
{
    // No choices are passed, because the level of these items does not depend on a criterion.
    EXPECT_EQ(capTheoMuc(item("1.1", "1.1.6", "Công trình tôn giáo"), {}, kH200).cot, 3);
    EXPECT_EQ(capTheoMuc(item("1.2", "1.2.5.2", "Nhà máy điện hạt nhân"), {}, kH200).cot, 0);
    EXPECT_EQ(
        moTaCapTheoMuc(capTheoMuc(item("1.2", "1.2.5.2", "Nhà máy điện hạt nhân"), {}, kH200)),
        "Cấp theo mục này: đặc biệt");
}

TEST(CapCongTrinh, TheHouseHeightDependsOnTheFireHazardLimit)
{
    const MucCap& house = item("2", "2.1", "Nhà, kết cấu dạng nhà, nhà có kết cấu nhiều tầng");
    ASSERT_EQ(house.tieuChi.size(), 6U);
    // The same 180 m is judged against two limits: under 200 it stays within level I, while over
    // 150 it passes into the special level.
    EXPECT_EQ(capTheoMuc(house, typed(6, 0, "180"), chieuCaoGioiHan(false)).cot, 1);
    EXPECT_EQ(capTheoMuc(house, typed(6, 0, "180"), chieuCaoGioiHan(true)).cot, 0);
    // Storeys: "8 ÷ 24" holds both ends, "1" is one exact value.
    EXPECT_EQ(capTheoMuc(house, typed(6, 1, "24"), kH200).cot, 2);
    // 24 is the upper end of the level II range and still belongs to it; one storey more moves the
    // house up to level I.
    EXPECT_EQ(capTheoMuc(house, typed(6, 1, "25"), kH200).cot, 1);
    EXPECT_EQ(capTheoMuc(house, typed(6, 1, "1"), kH200).cot, 4);
    EXPECT_EQ(nguongHienThi(">75 ÷ H*", chieuCaoGioiHan(true)), ">75 ÷ 150");
}

TEST(CapCongTrinh, AHydropowerPlantTakesTheHighestOfPlantAndDam)
{
    const MucCap& hydro = item("1.2", "1.2.5.3", "Công trình thủy điện");
    ASSERT_EQ(hydro.tieuChi.size(), 9U);
    // Criterion 0 alone gives column 2. The dam height set next gives column 1, and the smaller
    // column wins.
    std::vector<ChonTieuChi> chon = typed(9, 0, "40");
    EXPECT_EQ(capTheoMuc(hydro, chon, kH200).cot, 2);
    // The concrete dam on rock foundation, 65 m high.
    chon[5].go = "65";
    const KetQuaCap both = capTheoMuc(hydro, chon, kH200);
    EXPECT_EQ(both.cot, 1);
    // theo holds the index of the criterion that decided the level, while quyetDinh keeps what
    // each criterion gave by itself, so the plant's 2 is still there after the dam has won.
    EXPECT_EQ(both.theo, 5U);
    EXPECT_EQ(both.quyetDinh[0], 2);
    // The dam's own item in the second appendix gives the same level for 65 m as the dam criterion
    // inside the hydropower item.
    EXPECT_EQ(capTheoMuc(item("2", "2.7.1a", "Đập bê tông, bê tông cốt thép trên nền đá"),
                         typed(1, 0, "65"), kH200)
                  .cot,
              1);
    // Of two levels the smaller number is taken. An absent level is passed over and does not count
    // as 0, which would make the work special; two absent levels stay absent.
    EXPECT_EQ(capCongTrinh(2, 1), 1);
    EXPECT_EQ(capCongTrinh(std::nullopt, 3), 3);
    EXPECT_EQ(capCongTrinh(std::nullopt, std::nullopt), std::nullopt);
}

TEST(CapCongTrinh, RoadSpeedsAreExactValuesAndBounds)
{
    const MucCap& road = item("1.4", "1.4.1.1", "Đường ô tô, đường ô tô cao tốc");
    // Speeds are matched as listed values, so 90, between 80 and 100, gets no level and is not
    // moved to a neighbour. 40 and 30 share column 4.
    const std::vector<std::pair<const char*, std::optional<int>>> cases = {
        {"120", 0}, {"100", 1}, {"80", 2}, {"60", 3}, {"40", 4}, {"30", 4}, {"90", std::nullopt}};
    for (const auto& [speed, level] : cases) {
        EXPECT_EQ(capTheoMuc(road, typed(1, 0, speed), kH200).cot, level) << speed;
    }
}

TEST(CapCongTrinh, ThresholdTexts)
{
    struct Case {
        const char* nguong;
        const char* value;
        bool accepts;
    };
    // Both ends of a range count unless marked: ">28 ÷ 75" leaves out 28 but holds 75, and "3.000
    // ÷ <8.000" leaves out 8000. A semicolon lists single values, so 30 does not match "22; 35". A
    // text without a number accepts nothing.
    const std::vector<Case> cases = {
        {"≥700", "700", true},
        {"<700", "700", false},
        {"<700", "699,99", true},
        {">28 ÷ 75", "28", false},
        {">28 ÷ 75", "75", true},
        {"2 ÷ 7", "2", true},
        {"3.000 ÷ <8.000", "8000", false},
        {"3.000 ÷ <8.000", "3000", true},
        {"22; 35", "35", true},
        {"22; 35", "30", false},
        {"≥7,5", "7,5", true},
        {"≥ 7,5", "7,4", false},
        {">H*", "201", true},
        {">H*", "200", false},
        {"Quốc gia", "1", false},
    };
    for (const Case& c : cases) {
        // The parsed value is dereferenced unchecked, so each value in the table above must be one
        // that docSoCap can read.
        EXPECT_EQ(nguongNhan(c.nguong, *docSoCap(c.value), kH200), c.accepts)
            << c.nguong << " / " << c.value;
    }
    EXPECT_TRUE(nguongLaSo(">75 ÷ H*"));
    EXPECT_TRUE(nguongLaSo("100"));
    EXPECT_FALSE(nguongLaSo("Đạt chuẩn thi đấu thể thao cấp quốc gia"));
    EXPECT_FALSE(nguongLaSo("Loại B; C"));
    // Dots group thousands and the comma starts the decimals. Outer blanks are dropped, but a
    // group of four digits or an empty group is refused.
    EXPECT_EQ(docSoCap("1.350,25"), Decimal::fromCanonical("1350.25"));
    EXPECT_EQ(docSoCap(" 12 "), Decimal(12));
    EXPECT_FALSE(docSoCap("12.3456"));
    EXPECT_FALSE(docSoCap("1..000"));
}

std::vector<std::string> numbers(const std::vector<const MucCap*>& found)
{
    std::vector<std::string> out;
    for (const MucCap* m : found) {
        out.push_back(m->ma);
    }
    return out;
}

TEST(CapCongTrinh, SearchFindsByFoldedNameOrNumberWithinTheAppendix)
{
    const DuLieuCap& data = duLieuCap();
    const auto school = data.tim("I", "truong tieu hoc");
    ASSERT_FALSE(school.empty());
    EXPECT_EQ(school.front()->ma, "1.1.1.2");
    // Capitals and accents are folded on this query as well, so it matches although the name is
    // written in small letters in the table.
    EXPECT_EQ(data.tim("I", "THỦY ĐIỆN").front()->ma, "1.2.5.3");
    EXPECT_EQ(numbers(data.tim("I", "1.1.1.2")), std::vector<std::string>{"1.1.1.2"});
    EXPECT_EQ(
        numbers(data.tim("I", "1.2.2.8")),
        (std::vector<std::string>{"1.2.2.8a", "1.2.2.8b", "1.2.2.8c", "1.2.2.8d", "1.2.2.8đ"}));
    EXPECT_EQ(data.tim("II", "2.1").front()->ma, "2.1");
    // A number holds the items below it, not those whose number merely starts alike.
    EXPECT_EQ(numbers(data.tim("II", "2.1")), std::vector<std::string>{"2.1"});
    EXPECT_EQ(numbers(data.tim("I", "1.2.1.1")), std::vector<std::string>{"1.2.1.1"});
    EXPECT_EQ(
        numbers(data.tim("II", "2.7")),
        (std::vector<std::string>{"2.7.1a", "2.7.1b", "2.7.1c", "2.7.2a", "2.7.2b", "2.7.2c"}));
    EXPECT_EQ(numbers(data.tim("II", "2.10")),
              (std::vector<std::string>{"2.10.1", "2.10.2", "2.10.3"}));
    // A trailing dot, as left while typing a longer number, gives the same items as the number
    // without it.
    EXPECT_EQ(numbers(data.tim("II", "2.10.")),
              (std::vector<std::string>{"2.10.1", "2.10.2", "2.10.3"}));
    // Appendix II items stay out of an Appendix I search.
    for (const MucCap* m : data.tim("I", "đập")) {
        EXPECT_NE(m->bang, "2");
    }
    EXPECT_TRUE(data.tim("I", "qqqxyz").empty());
    // An empty query with a table key lists that table. Table 1.1 shows all its 17 items, while
    // table 1.2 has 107 and is cut at 60.
    EXPECT_EQ(data.tim("I", "", "1.1").size(), 17U);
    EXPECT_EQ(data.tim("I", "", "1.2").size(), 60U);
    EXPECT_LE(data.tim("I", "nhà máy").size(), 60U);
    EXPECT_EQ(data.tim("I", "nhà máy").size(), 60U);
}

TEST(CapCongTrinh, ThePublicSafetyListCountsFromItsLevel)
{
    const CongTrinhAnhHuong* dam = duLieuCap().timAnhHuong("V.1b");
    ASSERT_NE(dam, nullptr);
    // The list starts at level III for this dam, so columns 3 down to 0 belong to it and 4 does
    // not. An unknown level is not in the list.
    EXPECT_FALSE(dam->thuocDanhMuc(4));
    EXPECT_TRUE(dam->thuocDanhMuc(3));
    EXPECT_TRUE(dam->thuocDanhMuc(0));
    EXPECT_FALSE(dam->thuocDanhMuc(std::nullopt));
    EXPECT_EQ(dam->nhan(),
              "Hồ chứa nước; đập ngăn nước và công trình thủy lợi chịu áp khác (cấp III trở lên)");
    const CongTrinhAnhHuong* dyke = duLieuCap().timAnhHuong("V.2");
    ASSERT_NE(dyke, nullptr);
    EXPECT_TRUE(dyke->thuocDanhMuc(4));
    EXPECT_EQ(dyke->nhan(), "Công trình đê điều (mọi cấp)");
}

}  // namespace
}  // namespace velor

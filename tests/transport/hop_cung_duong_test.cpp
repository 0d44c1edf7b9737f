/*
 * Checks the dialog that edits the route of one material: what it opens with, its total line and
 * labels, and what it saves. Opening turns a material code into a route key, so materials bought
 * at the same source edit one route. Saving goes through the same key and returns a changed
 * project, which the tests read back to see what was kept, removed or left alone.
 */
#include "core/transport/hop_cung_duong.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/document/json.h"

namespace velor {
namespace {

// A text that does not parse fails the test with the parser's message and goes on with a default
// value instead of reading an empty optional.
json::Value parse(std::string_view text)
{
    json::Parsed parsed = json::parse(text);
    EXPECT_TRUE(parsed.value) << parsed.error;
    return parsed.value.value_or(json::Value{});
}

// Only code and name are filled. The dialog takes the route from the project and needs the rows
// for the names it shows.
DongCuocOto row(std::string ma, std::string ten)
{
    DongCuocOto dong;
    dong.ma = std::move(ma);
    dong.ten = std::move(ten);
    return dong;
}

// Two sands bought at one quarry share its route; the cement has none yet.
const char* const kProject = R"({"cuocOto":{
    "dong":{"VL1":{"nguon":"Mỏ Hàm Rồng"},"VL2":{"nguon":" Mỏ Hàm Rồng "},"VL3":{}},
    "tuyen":{"nguon:Mỏ Hàm Rồng":[{"ten":"QL1A","dai":"12","loai":"3","uocTinh":true,"hinh":"op|wd@_w`whEntL_yF"}]},
    "toaDo":{"nguon:Mỏ Hàm Rồng":"19.856, 105.792","congTrinh":"19.818, 105.795"}}})";

// The order matters: the subtitle names the sharing materials in row order.
const std::vector<DongCuocOto> kRows{row("VL1", "Cát vàng"), row("VL2", "Cát đen"),
                                     row("VL3", "Xi măng PCB30")};

TEST(HopCungDuong, OpensWithTheSharedRouteOrOneEmptySegment)
{
    const json::Value duAn = parse(kProject);
    // The source of VL2 is stored with outer spaces, which are trimmed, so it reaches the same key
    // as VL1.
    const HopCungDuong shared = moHopCungDuong(duAn, kRows, "VL2");
    EXPECT_EQ(shared.khoa, "nguon:Mỏ Hàm Rồng");
    EXPECT_EQ(shared.tieuDe, "Cung đường: Mỏ Hàm Rồng → Công trình");
    EXPECT_EQ(shared.phuDe,
              "Liệt kê từng đoạn từ nguồn mua đến công trình, mỗi đoạn một loại đường; đoạn cùng "
              "loại không cần cộng dồn. Dùng chung cho: Cát vàng, Cát đen.");
    ASSERT_EQ(shared.doan.size(), 1U);
    EXPECT_EQ(shared.doan[0].ten, "QL1A");
    // The quarry has a stored shape and point and opens with the map; the cement has neither and
    // opens without it.
    EXPECT_TRUE(shared.moBanDo);
    EXPECT_EQ(shared.toaDoNguon, "19.856, 105.792");
    EXPECT_EQ(shared.toaDoCongTrinh, "19.818, 105.795");

    const HopCungDuong own = moHopCungDuong(duAn, kRows, "VL3");
    EXPECT_EQ(own.khoa, "vl:VL3");
    EXPECT_EQ(own.tieuDe, "Cung đường: Xi măng PCB30 → Công trình");
    EXPECT_TRUE(own.phuDe.ends_with("Dùng chung cho: Xi măng PCB30."));
    // The blank segment starts as class 3, whose factor is 1, so there is a line to type into.
    EXPECT_EQ(own.doan, (CungDuong{{"", "", "3", false, ""}}));
    EXPECT_FALSE(own.moBanDo);
    EXPECT_EQ(own.toaDoNguon, "");
    // The site's point is one for the whole project, so it appears even for a material without a
    // point of its own.
    EXPECT_EQ(own.toaDoCongTrinh, "19.818, 105.795");
}

TEST(HopCungDuong, TotalLine)
{
    // The total is in real kilometres, while the bands are weighted by road class and need not add
    // up to it. An empty length counts as zero, and zero is written without decimals.
    struct Case {
        CungDuong doan;
        std::string line;
    };
    // 12 km of L3: 1 + 9 + 2. 5 km L5 then 70 km L2: 1 × 1,5; 4 × 1,5 + 5 × 0,68 = 9,4;
    // 50 × 0,68 = 34; 15 × 0,68 = 10,2.
    for (const Case& c : std::vector<Case>{
             {{{"", "12", "3", false, ""}},
              "Tổng 12,000 km. Quy đổi theo bậc: ≤1 km 1,000; ≤10 km 9,000; ≤60 km 2,000; >60 "
              "km 0."},
             {{{"a", "5", "5", false, ""}, {"b", "70", "2", false, ""}},
              "Tổng 75,000 km. Quy đổi theo bậc: ≤1 km 1,500; ≤10 km 9,400; ≤60 km 34,000; >60 "
              "km 10,200."},
             {{{"", "", "3", false, ""}},
              "Tổng 0 km. Quy đổi theo bậc: ≤1 km 0; ≤10 km 0; ≤60 km 0; >60 km 0."},
         }) {
        EXPECT_EQ(dongTongCungDuong(c.doan), c.line);
    }
}

TEST(HopCungDuong, PointsAndClasses)
{
    // The text is latitude then longitude. A place name gives a message instead of a point.
    EXPECT_EQ(nhanToaDo("19.807, 105.776"), "Vĩ độ 19,807000; kinh độ 105,776000");
    EXPECT_EQ(nhanToaDo("Thanh Hóa"), "Chưa đọc được tọa độ");
    // The position in the list is the class number less one, so stored class "3" is the third
    // entry.
    EXPECT_EQ(luaChonLoaiDuong(),
              (std::vector<std::string>{"L1 (hệ số 0,57)", "L2 (hệ số 0,68)", "L3 (hệ số 1)",
                                        "L4 (hệ số 1,35)", "L5 (hệ số 1,5)", "L6 (hệ số 1,8)"}));
}

TEST(HopCungDuong, SaveKeepsSegmentsWithANameOrALength)
{
    const json::Value duAn = parse(kProject);
    // The middle segment has only a space for a name and no length, so it is dropped although its
    // class was changed. The last one has no name but a length, and stays.
    const CungDuong typed{
        {"QL45", "5", "2", false, ""}, {" ", "", "4", false, ""}, {"", "3", "4", true, ""}};
    const json::Value saved = luuHopCungDuong(duAn, "VL3", typed, " 19.8,105.7 ", "");
    EXPECT_EQ(docCungDuong(saved.get("cuocOto").get("tuyen").get("vl:VL3")),
              (CungDuong{{"QL45", "5", "2", false, ""}, {"", "3", "4", true, ""}}));
    // The coordinates are trimmed at the ends but otherwise kept as typed.
    EXPECT_EQ(saved.get("cuocOto").get("toaDo").get("vl:VL3").stringOr(), "19.8,105.7");
    // An empty site point removes the stored one, for the whole project and not just for this
    // material.
    EXPECT_TRUE(saved.get("cuocOto").get("toaDo").get("congTrinh").isNull());
    // The quarry's route and coordinates are another key's and stay.
    EXPECT_EQ(saved.get("cuocOto").get("tuyen").get("nguon:Mỏ Hàm Rồng"),
              duAn.get("cuocOto").get("tuyen").get("nguon:Mỏ Hàm Rồng"));

    // Saved from a sand, the shared route changes for both sands; nothing typed removes it.
    const json::Value cleared = luuHopCungDuong(duAn, "VL1", CungDuong{{"", "", "3", false, ""}},
                                                "19.856, 105.792", "19.818, 105.795");
    // The key itself goes, so no empty list is left behind.
    EXPECT_TRUE(cleared.get("cuocOto").get("tuyen").get("nguon:Mỏ Hàm Rồng").isNull());
    EXPECT_TRUE(cungDuongCua(cleared, "VL2").empty());
}

}  // namespace
}  // namespace velor

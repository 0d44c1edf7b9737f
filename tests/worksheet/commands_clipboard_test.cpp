#include <gtest/gtest.h>

#include "commands_fixture.h"
#include "core/worksheet/task_clipboard.h"

namespace velor {
namespace {

using fixture::document;
using fixture::shape;

constexpr const char* kRows = R"([
  {"id": "h1", "loai": "nhom", "ten": "Móng", "danhSo": "lama"},
  {"id": "t1", "loai": "congtac", "ten": "Đào", "an": true},
  {"id": "d1", "loai": "diengiai", "ten": "2x3"},
  {"id": "d2", "loai": "diengiai", "ten": "={d1!klMot}*2"},
  {"id": "s1", "loai": "tongnhom", "ten": "TỔNG ĐẦU MỤC", "dauMuc": "h1"},
  {"id": "h2", "loai": "nhom", "ten": "Thân", "danhSo": "lama"},
  {"id": "t2", "loai": "congtac", "ten": "Xây"},
  {"id": "s2", "loai": "tongnhom", "ten": "TỔNG ĐẦU MỤC", "dauMuc": "h2"}
])";

TEST(CommandsClipboard, CutSectionAndPasteAfterAnotherBlock)
{
    const json::Value doc = document(kRows);
    const BanChepCongTac section = chepKhoi(doc, "hm1", "h1");
    ASSERT_EQ(section.dong.size(), 5U);  // the subtotal goes with the section
    const json::Value cut = xoaKhoiDong(doc, "hm1", "h1");
    EXPECT_EQ(shape(cut), "h2:n t2:c s2:tn");
    const KetQuaDan pasted = danKhoi(cut, "hm1", "t2", section);
    const json::Array rows = dongHangMuc(pasted.duAn, "hm1");
    ASSERT_EQ(rows.size(), 8U);
    // h2's section now ends right before the pasted heading, whose own subtotal closes it.
    const std::string newHeading(rows[3].get("id").stringOr());
    EXPECT_EQ(pasted.dongDau, newHeading);
    EXPECT_EQ(rows[2].get("loai").stringOr(), "tongnhom");
    EXPECT_EQ(rows[2].get("dauMuc").stringOr(), "h2");
    EXPECT_EQ(rows[3].get("ten").stringOr(), "Móng");
    EXPECT_EQ(rows[7].get("loai").stringOr(), "tongnhom");
    EXPECT_EQ(rows[7].get("dauMuc").stringOr(), newHeading);
    // New ids, not hidden, and a reference between pasted lines follows them.
    EXPECT_NE(rows[4].get("id").stringOr(), "t1");
    EXPECT_TRUE(rows[4].get("an").isNull());
    EXPECT_EQ(rows[6].get("ten").stringOr(),
              "={" + std::string(rows[5].get("id").stringOr()) + "!klMot}*2");
}

TEST(CommandsClipboard, PastePositions)
{
    const json::Value doc = document(kRows);
    const BanChepCongTac line = chepKhoi(doc, "hm1", "d1");
    const BanChepCongTac task = chepKhoi(doc, "hm1", "t2");
    struct Case {
        const BanChepCongTac& clip;
        const char* at;
        std::size_t expected;  // index of the first pasted row
    };
    const Case cases[] = {
        {line, "t1", 2},       // a measurement line goes right after the focused row
        {task, "t1", 4},       // a task after the focused row's block
        {task, "h1", 4},       // after a heading's section, which it joins before the subtotal
        {task, "__moi__", 7},  // on the new row: at the end, the last subtotal after it
    };
    for (const Case& c : cases) {
        const KetQuaDan pasted = danKhoi(doc, "hm1", c.at, c.clip);
        EXPECT_EQ(dongHangMuc(pasted.duAn, "hm1")[c.expected].get("id").stringOr(), pasted.dongDau)
            << c.at;
    }
    EXPECT_TRUE(danKhoi(doc, "hm1", "t1", BanChepCongTac{}).duAn.sameAs(doc));
    // A subtotal row alone is neither copied nor cut.
    EXPECT_TRUE(chepKhoi(doc, "hm1", "s1").empty());
    EXPECT_TRUE(xoaKhoiDong(doc, "hm1", "s1").sameAs(doc));
}

TEST(CommandsClipboard, ProvisionalTaskGetsNextNumberWithItsPrices)
{
    const json::Value doc = document(
        R"([{"id": "t1", "loai": "congtac", "ma": "TT", "ten": "Cửa",
             "vatTuTT": {"vl": "TT.VL003", "nc": "TT.NC003"},
             "haoPhiSua": {"TT.VL003": "2", "XM": "5"}}])",
        R"("gia": {"TT.VL003": "90909", "TT.NC003": "5000", "TT.M002": "1"},
           "giaThongBao": {"TT.VL003": "95000"})");
    const BanChepCongTac copied = chepKhoi(doc, "hm1", "t1");
    const KetQuaDan pasted = danKhoi(doc, "hm1", "t1", copied);
    const json::Value& row = dongHangMuc(pasted.duAn, "hm1")[1];
    EXPECT_EQ(row.get("vatTuTT").get("vl").stringOr(), "TT.VL004");
    EXPECT_EQ(row.get("vatTuTT").get("nc").stringOr(), "TT.NC004");
    EXPECT_EQ(row.get("haoPhiSua").get("TT.VL004").stringOr(), "2");
    EXPECT_TRUE(row.get("haoPhiSua").get("TT.VL003").isNull());
    EXPECT_EQ(row.get("haoPhiSua").get("XM").stringOr(), "5");
    EXPECT_EQ(pasted.duAn.get("gia").get("TT.VL004").stringOr(), "90909");
    EXPECT_EQ(pasted.duAn.get("gia").get("TT.NC004").stringOr(), "5000");
    EXPECT_EQ(pasted.duAn.get("giaThongBao").get("TT.VL004").stringOr(), "95000");
    EXPECT_EQ(pasted.duAn.get("gia").get("TT.VL003").stringOr(), "90909");  // the original stays
    // A second paste counts the first one's number.
    const KetQuaDan again = danKhoi(pasted.duAn, "hm1", "t1", copied);
    EXPECT_EQ(soTamTinhLonNhat(again.duAn), 5);
}

TEST(CommandsClipboard, ProvisionalKeys)
{
    EXPECT_EQ(khoaTamTinh("VL", 4), "TT.VL004");
    EXPECT_EQ(khoaTamTinh("M", 1234), "TT.M1234");
    EXPECT_EQ(soCuaKhoaTamTinh("TT.NC012"), 12);
    EXPECT_FALSE(soCuaKhoaTamTinh("TT.VL").has_value());
    EXPECT_FALSE(soCuaKhoaTamTinh("XM.VL001").has_value());
    EXPECT_FALSE(soCuaKhoaTamTinh("TT.VL01a").has_value());
}

}  // namespace
}  // namespace velor

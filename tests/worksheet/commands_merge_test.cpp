#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands_fixture.h"
#include "core/worksheet/merge_cells.h"

namespace velor {
namespace {

using fixture::document;

const std::vector<std::string> kColumns{"stt", "kyHieuBV", "ma", "ten", "donVi", "sl", "dai"};

constexpr const char* kRows = R"([
  {"id": "r1", "loai": "congtac"}, {"id": "r2", "loai": "congtac"},
  {"id": "r3", "loai": "congtac"}, {"id": "r4", "loai": "congtac"},
  {"id": "r5", "loai": "congtac"}
])";

std::vector<VungGop> merges(const json::Value& doc)
{
    return cacGop(timHangMuc(doc, "hm1"));
}

TEST(CommandsMerge, OverlappingMergesAreAbsorbedRepeatedly)
{
    json::Value doc = document(kRows);
    doc = gopO(doc, "hm1", {"r1", "r2", "ten", "donVi"}, kColumns);
    doc = gopO(doc, "hm1", {"r4", "r5", "sl", "dai"}, kColumns);
    doc = gopO(doc, "hm1", {"r5", "r5", "ten", "ten"}, kColumns);  // a third one, apart
    ASSERT_EQ(merges(doc).size(), 3U);
    // Overlaps the first only: grown to r1..r3 x ten..sl it still stays clear of r4.
    const json::Value one = gopO(doc, "hm1", {"r2", "r3", "donVi", "sl"}, kColumns);
    std::vector<VungGop> after = merges(one);
    ASSERT_EQ(after.size(), 3U);
    EXPECT_EQ(after.back(), (VungGop{"r1", "r3", "ten", "sl"}));
    // Through the first it reaches the second, and grown over that one also the third.
    const json::Value all = gopO(doc, "hm1", {"r2", "r4", "donVi", "sl"}, kColumns);
    after = merges(all);
    ASSERT_EQ(after.size(), 1U);
    EXPECT_EQ(after.front(), (VungGop{"r1", "r5", "ten", "dai"}));
}

TEST(CommandsMerge, UnmergeAndTheLastMergeRemovesTheList)
{
    json::Value doc = gopO(document(kRows), "hm1", {"r1", "r2", "ten", "donVi"}, kColumns);
    const json::Value& item = timHangMuc(doc, "hm1");
    EXPECT_EQ(gopChua(item, kColumns, "r2", "donVi"), (VungGop{"r1", "r2", "ten", "donVi"}));
    EXPECT_FALSE(gopChua(item, kColumns, "r3", "ten").has_value());
    // Focus in the merge: no block, or a block inside it; a block reaching out is a new merge.
    EXPECT_TRUE(gopBoDuoc(item, kColumns, "r1", "ten", std::nullopt).has_value());
    EXPECT_TRUE(gopBoDuoc(item, kColumns, "r1", "ten", VungGop{"r1", "r2", "ten", "ten"}));
    EXPECT_FALSE(gopBoDuoc(item, kColumns, "r1", "ten", VungGop{"r1", "r3", "ten", "ten"}));
    doc = boGopO(doc, "hm1", VungGop{"r1", "r2", "ten", "donVi"});
    EXPECT_FALSE(timHangMuc(doc, "hm1").asObject()->contains("gopO"));
    EXPECT_EQ(khoaGopO("hm1"), "gop:hm1");
}

TEST(CommandsMerge, MergeRule)
{
    const json::Array rows = fixture::rowsOf(document(kRows));
    const std::vector<std::string> items{"r1", "r2"};
    const std::vector<std::string> withNewRow{"r5", "__moi__"};
    EXPECT_TRUE(gopDuoc(rows, items, false, 3, 5, 3));   // all scrolling columns
    EXPECT_TRUE(gopDuoc(rows, items, false, 0, 2, 3));   // all fixed columns
    EXPECT_FALSE(gopDuoc(rows, items, false, 2, 3, 3));  // across the divide
    EXPECT_FALSE(gopDuoc(rows, items, true, 0, 1, 3));   // with the row numbers
    EXPECT_FALSE(gopDuoc(rows, withNewRow, false, 3, 4, 3));
}

TEST(CommandsMerge, MergeWithGoneRowIsIgnored)
{
    const json::Value doc = fixture::parse(R"({"hangMuc": [{"id": "hm1", "dong": [
      {"id": "r1", "loai": "congtac"}],
      "gopO": [{"tuDong": "x", "denDong": "r1", "tuCot": "ten", "denCot": "sl"}]}]})");
    EXPECT_FALSE(gopChua(timHangMuc(doc, "hm1"), kColumns, "r1", "ten").has_value());
    const json::Value merged = gopO(doc, "hm1", {"r1", "r1", "ten", "donVi"}, kColumns);
    EXPECT_EQ(merges(merged).size(), 2U);
}

}  // namespace
}  // namespace velor

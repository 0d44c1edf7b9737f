/*
 * Checks the commands that work on whole rows of a work item: delete, insert, hide, change level,
 * split off a section and remove measurement lines. Most act on a block, which is a heading with
 * its section or a task with its measurement lines. The commands return a changed document, or the
 * same one when there is nothing to do, and they keep a subtotal row closing each section. The
 * tests read results back through dongHangMuc or as the short text from shape.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands_fixture.h"
#include "core/worksheet/remove_measurements.h"
#include "core/worksheet/split_section.h"

namespace velor {
namespace {

using fixture::document;
using fixture::shape;

// A heading "Móng" with a task and two measurement lines, then a second heading.
constexpr const char* kRows = R"([
  {"id": "h1", "loai": "nhom", "ten": "Móng", "danhSo": "lama"},
  {"id": "t1", "loai": "congtac", "ma": "AF.11111", "ten": "Bê tông lót"},
  {"id": "d1", "loai": "diengiai", "ten": "Móng M1: 2x3"},
  {"id": "d2", "loai": "diengiai", "ten": "Móng M2: 1234,5-6"},
  {"id": "t2", "loai": "congtac", "ten": ""},
  {"id": "s1", "loai": "tongnhom", "ten": "TỔNG ĐẦU MỤC", "dauMuc": "h1"},
  {"id": "h2", "loai": "nhom", "ten": "Thân", "danhSo": "lama"},
  {"id": "t3", "loai": "congtac", "ten": "Xây tường"},
  {"id": "s2", "loai": "tongnhom", "ten": "TỔNG ĐẦU MỤC", "dauMuc": "h2"}
])";

// A block runs from dau up to but not including cuoi. The heading at 0 ends at 6 because its
// subtotal at 5 belongs to it, the task at 1 ends at 4 after its two lines, and a measurement line
// or a subtotal is a block of one row.
TEST(CommandsRows, BlockOfRow)
{
    const json::Array rows = fixture::rowsOf(document(kRows));
    struct Case {
        std::size_t at, dau, cuoi;
    };
    for (const Case c : {Case{0, 0, 6}, Case{1, 1, 4}, Case{2, 2, 3}, Case{4, 4, 5}, Case{5, 5, 6},
                         Case{6, 6, 9}}) {
        const KhoiDong block = khoiDong(rows, c.at);
        EXPECT_EQ(block.dau, c.dau) << c.at;
        EXPECT_EQ(block.cuoi, c.cuoi) << c.at;
    }
}

// The plan lists the positions to remove and says whether to ask first. It asks when more than one
// row goes or when a row has text, so the lone empty t2 goes without a question. An unknown id
// adds nothing to the plan.
TEST(CommandsRows, DeleteAsksWhenTakingMoreRowsOrText)
{
    const json::Array rows = fixture::rowsOf(document(kRows));
    struct Case {
        std::vector<std::string> ids;
        std::size_t removed;
        bool asks;
    };
    const Case cases[] = {
        {{"t1"}, 3, true},        // a task takes its two measurement lines
        {{"t2"}, 1, false},       // an empty row goes at once
        {{"d1"}, 1, true},        // a line with a description
        {{"t2", "t3"}, 2, true},  // one of them has a description
        {{"nope"}, 0, false},
    };
    for (const Case& c : cases) {
        const KeHoachXoa plan = keHoachXoa(rows, c.ids);
        EXPECT_EQ(plan.viTri.size(), c.removed) << c.ids.front();
        EXPECT_EQ(plan.canHoi, c.asks) << c.ids.front();
    }
    EXPECT_EQ(cauHoiXoa(1), "Bạn có muốn xóa dòng này không?");
    EXPECT_EQ(cauHoiXoa(3), "Bạn có muốn xóa 3 dòng này không?");
}

TEST(CommandsRows, DeleteKeepsSubtotalsAndNamesNextRow)
{
    const std::vector<std::string> ids{"t1"};
    // Deleting t1 takes d1 and d2 with it, so the row named for the focus afterwards is t2, the
    // first one left behind the block.
    const KetQuaXoa deleted = xoaDong(document(kRows), "hm1", ids);
    EXPECT_EQ(shape(deleted.duAn), "h1:n t2:c s1:tn h2:n t3:c s2:tn");
    EXPECT_EQ(deleted.dongTiepTheo, "t2");
    // A subtotal row is the program's: selecting it deletes nothing.
    const json::Value doc = document(kRows);
    const std::vector<std::string> subtotal{"s2"};
    EXPECT_TRUE(xoaDong(doc, "hm1", subtotal).duAn.sameAs(doc));
    // A deleted heading takes its subtotal along; its rows join the section above.
    const std::vector<std::string> heading{"h2"};
    // With h2 and s2 gone, t3 falls into the section of h1, so s1 moves from before h2 to the end
    // to close the longer section.
    EXPECT_EQ(shape(xoaDong(doc, "hm1", heading).duAn), "h1:n t1:c d1:d d2:d t2:c t3:c s1:tn");
}

// The new row takes the index of the row it is put above: 3 for d2, which gives a measurement
// line, and 7 for t3, which gives a task.
TEST(CommandsRows, InsertAboveTakesTheKindOfLine)
{
    const DongMoiChen line = chenDong(document(kRows), "hm1", "d2");
    EXPECT_EQ(dongHangMuc(line.duAn, "hm1")[3].get("loai").stringOr(), "diengiai");
    EXPECT_EQ(dongHangMuc(line.duAn, "hm1")[3].get("id").stringOr(), line.id);
    const DongMoiChen task = chenDong(document(kRows), "hm1", "t3");
    EXPECT_EQ(dongHangMuc(task.duAn, "hm1")[7].get("loai").stringOr(), "congtac");
    // On the new row: at the end, after the last subtotal is restored behind it.
    const DongMoiChen atEnd = chenDong(document(kRows), "hm1", "__moi__");
    const json::Array rows = dongHangMuc(atEnd.duAn, "hm1");
    ASSERT_EQ(rows.size(), 10U);
    EXPECT_EQ(rows[8].get("id").stringOr(), atEnd.id);
    EXPECT_EQ(rows[9].get("id").stringOr(), "s2");
}

// Hiding covers the whole block: t1 with its two lines makes 3 rows, and h2 with t3 and the
// subtotal s2 adds 3 more. When no row is hidden, showing all returns the same document, so no
// change is recorded for nothing.
TEST(CommandsRows, HideBlockAndShowAll)
{
    const json::Value hidden = anKhoi(document(kRows), "hm1", "t1");
    EXPECT_EQ(soDongAn(dongHangMuc(hidden, "hm1")), 3U);
    const json::Value section = anKhoi(hidden, "hm1", "h2");
    EXPECT_EQ(soDongAn(dongHangMuc(section, "hm1")), 6U);
    EXPECT_EQ(soDongAn(dongHangMuc(hienMoiDong(section, "hm1"), "hm1")), 0U);
    const json::Value plain = document(kRows);
    EXPECT_TRUE(hienMoiDong(plain, "hm1").sameAs(plain));
}

// The second argument is the selection, the third the focused row. t1 alone is blocked by its
// code, and the reason names that. Selected together with t2, which has no code, it no longer
// blocks the command even though it has the focus: one row that can change is enough.
TEST(CommandsRows, LevelStateGivesTheFocusedRowsReason)
{
    const json::Array rows = fixture::rowsOf(document(kRows));
    const std::vector<std::string> task{"t1"};
    const TrangThaiCap blocked = trangThaiCap(rows, task, "t1");
    EXPECT_FALSE(blocked.doiDuoc);
    EXPECT_EQ(blocked.lyDo, "Không đổi cấp được: Dòng công tác có mã hiệu");
    const std::vector<std::string> heading{"h2"};
    const TrangThaiCap open = trangThaiCap(rows, heading, "h2");
    EXPECT_TRUE(open.doiDuoc);
    EXPECT_EQ(open.capHienTai, 1);
    EXPECT_TRUE(open.danhSoDuoc);
    EXPECT_EQ(open.danhSo, "lama");
    const std::vector<std::string> mixed{"t1", "t2"};
    EXPECT_TRUE(trangThaiCap(rows, mixed, "t1").doiDuoc);
    // The new row: nothing to block, no level of its own.
    const std::vector<std::string> newRow{"__moi__"};
    const TrangThaiCap onNewRow = trangThaiCap(rows, newRow, "__moi__");
    EXPECT_TRUE(onNewRow.doiDuoc);
    EXPECT_EQ(onNewRow.capHienTai, -1);
    EXPECT_FALSE(onNewRow.danhSoDuoc);
}

TEST(CommandsRows, SplitSectionMakesWorkItemAfterCurrent)
{
    // A second work item is needed here to tell an insertion right after hm1 from one at the end
    // of the list.
    const json::Value doc = fixture::parse(std::string(R"({"hangMuc": [{"id": "hm1", "ten": "A",
      "dong": )") + kRows + R"(}, {"id": "hm2", "ten": "B", "dong": []}]})");
    const KetQuaTach split = splitSection(doc, "hm1", "h1");
    const json::Value& items = split.duAn.get("hangMuc");
    ASSERT_EQ(items.asArray()->size(), 3U);
    EXPECT_EQ(items[1].get("id").stringOr(), split.hangMucId);
    EXPECT_EQ(items[1].get("ten").stringOr(), "Móng");
    EXPECT_EQ(items[2].get("id").stringOr(), "hm2");
    // The heading turns into the name of the new work item, so neither h1 nor its subtotal s1 is
    // among the moved rows. What remains in hm1 is the section of h2, complete with its own
    // subtotal.
    EXPECT_EQ(shape(split.duAn, split.hangMucId), "t1:c d1:d d2:d t2:c");
    EXPECT_EQ(shape(split.duAn), "h2:n t3:c s2:tn");
    // A task is no section, so splitting at t1 leaves the document as it was.
    EXPECT_TRUE(splitSection(doc, "hm1", "t1").duAn.sameAs(doc));
}

// The lines of t1 add up to 1000 + 234.5, written as 1234,5 with a decimal comma and no thousands
// sign. A quantity already typed wins over the lines: t2 keeps 7, not 5. For t4 the result of 1/3
// is cut to four decimals. A second run finds no lines and returns the same document.
TEST(CommandsRows, RemoveMeasurementLinesKeepsQuantityAsTypedText)
{
    const json::Value doc = document(R"([
      {"id": "t1", "loai": "congtac", "ten": "Đào"},
      {"id": "d1", "loai": "diengiai", "ten": "1000"},
      {"id": "d2", "loai": "diengiai", "ten": "234,5"},
      {"id": "t2", "loai": "congtac", "ten": "Đắp", "klNhap": "7"},
      {"id": "d3", "loai": "diengiai", "ten": "5"},
      {"id": "t3", "loai": "congtac", "ten": "Lấp"},
      {"id": "d4", "loai": "diengiai", "ten": "ghi chú"},
      {"id": "t4", "loai": "congtac", "ten": "Đầm"},
      {"id": "d5", "loai": "diengiai", "ten": "1/3"}
    ])");
    const json::Value done = xoaHetDienGiai(doc, "hm1", fixture::lookup());
    const json::Array rows = dongHangMuc(done, "hm1");
    EXPECT_EQ(shape(done), "t1:c t2:c t3:c t4:c");
    EXPECT_EQ(rows[0].get("klNhap").stringOr(), "1234,5");
    EXPECT_EQ(rows[1].get("klNhap").stringOr(), "7");
    EXPECT_TRUE(rows[2].get("klNhap").isNull());  // no quantity: nothing written
    EXPECT_EQ(rows[3].get("klNhap").stringOr(), "0,3333");
    EXPECT_EQ(klGoTay(Decimal(1234567)), "1234567");
    EXPECT_TRUE(xoaHetDienGiai(done, "hm1", fixture::lookup()).sameAs(done));
}

}  // namespace
}  // namespace velor

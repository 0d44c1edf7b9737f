/*
 * Checks the rows that dongLuoi lays out for the grid: six title rows, the visible work item rows,
 * the new row and the total row. Each row has a number that is displayed and used in addresses,
 * and work item rows also know their index in the document. Hiding rows must change neither.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/worksheet/grid_rows.h"
#include "fixture.h"

namespace velor {
namespace {

// "id:number" for every shown row after the title rows.
std::string shown(std::string_view rows, bool anDienGiai)
{
    const json::Value doc = fixture::document(rows);
    const std::vector<DongLuoi> grid = dongLuoi(fixture::rowsOf(doc), anDienGiai);
    std::string out;
    // The six title rows are the same for any document, so they are skipped to keep the expected
    // texts short.
    for (std::size_t k = 6; k < grid.size(); ++k) {
        out += out.empty() ? "" : " ";
        out += grid[k].id + ":" + std::to_string(grid[k].soDong);
    }
    return out;
}

TEST(GridRows, TitleRowsComeFirstWithTheirNumbers)
{
    const std::vector<DongLuoi> grid = dongLuoi(json::Array(), false);
    // Without any work item rows there are still 6 title rows, the new row and the total row. The
    // assertion stops the test before the indexing below could run past the end.
    ASSERT_EQ(grid.size(), 8U);
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(grid[k].loai, LoaiDongLuoi::TieuDe);
        EXPECT_EQ(grid[k].id, dongTieuDe()[k]);
        EXPECT_EQ(grid[k].soDong, static_cast<int>(k) + 1);
    }
    EXPECT_EQ(dongTieuDe()[2], "__dau_congTrinh__");
    EXPECT_EQ(grid[6].loai, LoaiDongLuoi::Moi);
    EXPECT_EQ(grid[6].soDong, 7);
    EXPECT_EQ(grid[7].loai, LoaiDongLuoi::Tong);
    EXPECT_EQ(grid[7].soDong, 8);
}

TEST(GridRows, NumbersFollowTheDocumentWhateverIsHidden)
{
    // A hidden row keeps its number, so hiding line "b" leaves a gap at 8 and the new row stays at
    // 9. A visible trailing subtotal moves behind the new row, from 9 to 10, whereas a hidden one
    // keeps its 8 and the new row gets 9.
    const struct {
        const char* rows;
        bool anDienGiai;
        const char* expected;
    } cases[] = {
        {R"([{"id":"a","loai":"congtac","ten":""},{"id":"b","loai":"diengiai","ten":"2"}])", false,
         "a:7 b:8 __moi__:9 __thm__:10"},
        {R"([{"id":"a","loai":"congtac","ten":""},{"id":"b","loai":"diengiai","ten":"2"}])", true,
         "a:7 __moi__:9 __thm__:10"},
        {R"([{"id":"a","loai":"congtac","ten":"","an":true},{"id":"b","loai":"congtac","ten":""}])",
         false, "b:8 __moi__:9 __thm__:10"},
        // A trailing subtotal follows the new row, which takes its number.
        {R"([{"id":"h","loai":"nhom","ten":"M"},{"id":"a","loai":"congtac","ten":""},
             {"id":"s","loai":"tongnhom","ten":"TỔNG ĐẦU MỤC","dauMuc":"h"}])",
         false, "h:7 a:8 __moi__:9 s:10 __thm__:11"},
        {R"([{"id":"h","loai":"nhom","ten":"M"},
             {"id":"s","loai":"tongnhom","ten":"TỔNG ĐẦU MỤC","dauMuc":"h","an":true}])",
         false, "h:7 __moi__:9 __thm__:10"},
    };
    for (const auto& one : cases) {
        EXPECT_EQ(shown(one.rows, one.anDienGiai), one.expected) << one.rows;
    }
}

TEST(GridRows, WorkItemRowsKnowTheirPlaceInTheList)
{
    const json::Value doc = fixture::document(
        R"([{"id":"a","loai":"congtac","ten":"","an":true},{"id":"b","loai":"congtac","ten":""}])");
    const std::vector<DongLuoi> grid = dongLuoi(fixture::rowsOf(doc), false);
    EXPECT_EQ(grid[6].loai, LoaiDongLuoi::HangMuc);
    // Row "a" is hidden, so "b" is the first one shown, yet viTri is its index in the document's
    // list. The new row after it is not in that list and has npos.
    EXPECT_EQ(grid[6].viTri, 1U);
    EXPECT_EQ(grid[7].viTri, DongLuoi::npos);
}

}  // namespace
}  // namespace velor

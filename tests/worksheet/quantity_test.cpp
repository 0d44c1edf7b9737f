/*
 * Runs small worksheet documents through the whole computation and checks the quantity that one
 * chosen row ends up with. Each case is a JSON array of rows that the fixture wraps into a
 * document, computes and reads back as text by row id. The cases settle which source wins for a
 * task (typed value, measurement lines below it, own dimensions), when rounding happens, and how
 * far a task's dimension formula reaches.
 */
#include <gtest/gtest.h>

#include "fixture.h"

namespace velor {
namespace {

using fixture::compute;
using fixture::document;
using fixture::quantity;

// The rows member is the JSON array text, in which order matters because lines belong to the task
// above them. The expected text uses a dot for decimals, and "none" stands for a row without a
// quantity, which is distinct from "0".
struct QuantityCase {
    const char* name;
    const char* rows;
    const char* id;
    const char* expected;
};

// Rounding to 4 places happens per line: two lines of 0.00005 give 0.0001 + 0.0001 = 0.0002, while
// two of 0.00004 give 0, although their raw sum 0.00008 would round to 0.0001. For the default
// formula, 2*(3.5+0.2)*3 = 22.2, times 2 gives 44.4; once a heading intervenes, the plain product
// 2*3.5*0.2*3 = 4.2 applies.
const QuantityCase kCases[] = {
    {"typed quantity wins over lines",
     R"([{"id": "t", "loai": "congtac", "ten": "x", "klNhap": "=2x3"},
         {"id": "a", "loai": "diengiai", "ten": "10"},
         {"id": "b", "loai": "diengiai", "ten": "20"}])",
     "t", "6"},
    {"lines keep their own quantities under a typed one",
     R"([{"id": "t", "loai": "congtac", "ten": "x", "klNhap": "=2x3"},
         {"id": "a", "loai": "diengiai", "ten": "10"}])",
     "a", "10"},
    {"notes are skipped",
     R"([{"id": "t", "loai": "congtac", "ten": "x"},
         {"id": "a", "loai": "diengiai", "ten": "Tường trục A:"},
         {"id": "b", "loai": "diengiai", "ten": "2x3"},
         {"id": "c", "loai": "diengiai", "ten": "1,5"}])",
     "t", "7.5"},
    {"own dimensions when every line is a note",
     R"([{"id": "t", "loai": "congtac", "ten": "x", "dai": "4"},
         {"id": "a", "loai": "diengiai", "ten": "ghi chú"}])",
     "t", "4"},
    {"lines are rounded before they are added",
     R"([{"id": "t", "loai": "congtac", "ten": "x"},
         {"id": "a", "loai": "diengiai", "ten": "0,00005"},
         {"id": "b", "loai": "diengiai", "ten": "0,00005"}])",
     "t", "0.0002"},
    {"tiny lines round away",
     R"([{"id": "t", "loai": "congtac", "ten": "x"},
         {"id": "a", "loai": "diengiai", "ten": "0,00004"},
         {"id": "b", "loai": "diengiai", "ten": "0,00004"}])",
     "t", "0"},
    {"typed quantity is rounded to 4 places",
     R"([{"id": "t", "loai": "congtac", "ten": "x", "klNhap": "1,23456"}])", "t", "1.2346"},
    {"no quantity at all", R"([{"id": "t", "loai": "congtac", "ten": "x"}])", "t", "none"},
    {"only the lines directly below count",
     R"([{"id": "t", "loai": "congtac", "ten": "x"},
         {"id": "a", "loai": "diengiai", "ten": "2"},
         {"id": "u", "loai": "congtac", "ten": "y"},
         {"id": "b", "loai": "diengiai", "ten": "5"}])",
     "t", "2"},
    {"the task's dimension formula is the lines' default",
     R"([{"id": "t", "loai": "congtac", "ten": "x", "congThucKT": "2*(D+R)*C"},
         {"id": "a", "loai": "diengiai", "ten": "", "sl": "2", "dai": "3,5", "rong": "0,2", "cao": "3"}])",
     "a", "44.4"},
    {"a heading between clears the default formula",
     R"([{"id": "t", "loai": "congtac", "ten": "x", "congThucKT": "2*(D+R)*C"},
         {"id": "h", "loai": "nhomnhanh", "ten": "phần"},
         {"id": "a", "loai": "diengiai", "ten": "", "sl": "2", "dai": "3,5", "rong": "0,2", "cao": "3"}])",
     "a", "4.2"},
    {"a measurement line under a heading shows its own quantity",
     R"([{"id": "h", "loai": "nhom", "ten": "Móng"},
         {"id": "a", "loai": "diengiai", "ten": "2x3"}])",
     "a", "6"},
    {"headings have no quantity", R"([{"id": "h", "loai": "nhom", "ten": "12"}])", "h", "none"},
};

TEST(WorkItemQuantity, FollowsTheRules)
{
    for (const QuantityCase& c : kCases) {
        const auto result = compute(document(c.rows));
        EXPECT_EQ(quantity(*result, c.id), c.expected) << c.name;
        // No row in the table refers to another row, so the loop flag must stay clear in each
        // case.
        EXPECT_FALSE(result->vongLap) << c.name;
    }
}

}  // namespace
}  // namespace velor

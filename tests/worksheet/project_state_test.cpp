// The project state of a window: the selected work item follows the document it belongs to, and
// each window has its own task clipboard and view options.

#include <gtest/gtest.h>

#include "core/document/json.h"
#include "core/worksheet/project_state.h"

namespace velor {
namespace {

json::Value items(std::string_view ids)
{
    return *json::parse(std::string(R"({"hangMuc": [)") + std::string(ids) + "]}").value;
}

TEST(TrangThaiDuAn, SelectedWorkItemGivesWayToTheFirstWhenItIsGone)
{
    TrangThaiDuAn state(items(R"({"id": "a"}, {"id": "b"})"));
    EXPECT_EQ(state.hangMucId(), "a");
    EXPECT_EQ(state.sheetId(), "cong-trinh");
    state.chonHangMuc("b");
    EXPECT_EQ(state.hangMucId(), "b");
    state.chonHangMuc("khong-co");
    EXPECT_EQ(state.hangMucId(), "a");
    state.chonHangMuc("b");
    // An edit that removes the selected work item, read from the document it lands on.
    state.lichSu().doi([](const json::Value& current) {
        return json::setIn(current, {"hangMuc"},
                           json::Value(json::Array({current.get("hangMuc")[0]})));
    });
    EXPECT_EQ(state.hangMucId(), "a");
    ASSERT_TRUE(state.lichSu().hoanTac().has_value());
    EXPECT_EQ(state.hangMucId(), "b");
    state.lichSu().dat(items(""));
    EXPECT_EQ(state.hangMucId(), "");
}

TEST(TrangThaiDuAn, EachWindowHasItsOwnClipboardAndViewOptions)
{
    TrangThaiDuAn first(items(R"({"id": "a"})"));
    TrangThaiDuAn second(items(R"({"id": "a"})"));
    first.banChep().dong.push_back(json::Value("row"));
    first.xem().anDienGiai = true;
    EXPECT_FALSE(first.banChep().empty());
    EXPECT_TRUE(second.banChep().empty());
    EXPECT_FALSE(second.xem().anDienGiai);
    // The clipboard outlasts the document: a new document in the same window can take the rows.
    first.lichSu().dat(items(R"({"id": "c"})"));
    EXPECT_FALSE(first.banChep().empty());
    EXPECT_TRUE(first.xem().anDienGiai);
}

}  // namespace
}  // namespace velor

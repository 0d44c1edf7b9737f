#include <gtest/gtest.h>

#include "fixture.h"

namespace velor {
namespace {

constexpr const char* kRows = R"([
    {"id": "t", "loai": "congtac", "ten": "x", "ma": "AF.11111", "klNhap": "2"},
    {"id": "u", "loai": "congtac", "ten": "y", "ma": "AF.11111", "klNhap": "3"}])";

TEST(ComputeWorkItem, SameInputsGiveTheSameResultObject)
{
    const json::Value doc = fixture::document(kRows, R"("gia": {"XM": "1.000"})");
    const auto first = fixture::compute(doc);
    EXPECT_EQ(fixture::compute(doc).get(), first.get());
    EXPECT_EQ(first->tong.vl.toString(), "1199000");
}

// What the window asks before it decides where to compute: the kept result, never a new one.
TEST(ComputeWorkItem, KeptResultIsFoundWithoutComputing)
{
    const json::Value doc = fixture::document(kRows, R"("gia": {"XM": "3.000"})");
    EXPECT_EQ(ketQuaDaCo(fixture::rowsOf(doc), doc, fixture::lookup()), nullptr);
    EXPECT_EQ(ketQuaDaCo(fixture::rowsOf(doc), doc, fixture::lookup()), nullptr);
    const auto computed = fixture::compute(doc);
    EXPECT_EQ(ketQuaDaCo(fixture::rowsOf(doc), doc, fixture::lookup()).get(), computed.get());
    const json::Value edited = json::setIn(doc, {"hangMuc", 0, "dong", 0, "klNhap"}, "5");
    EXPECT_EQ(ketQuaDaCo(fixture::rowsOf(edited), edited, fixture::lookup()), nullptr);
    EXPECT_EQ(ketQuaDaCo(fixture::rowsOf(doc), doc, TraMa()), nullptr);
}

TEST(ComputeWorkItem, ChangesRecomputeOnlyWhatTheyTouch)
{
    const json::Value doc = fixture::document(kRows, R"("gia": {"XM": "1.000"})");
    const auto before = fixture::compute(doc);

    // One edited row: the rows object changes, the result is new and the other row is unchanged.
    const json::Value edited = json::setIn(doc, {"hangMuc", 0, "dong", 1, "klNhap"}, "4");
    const auto after = fixture::compute(edited);
    EXPECT_NE(after.get(), before.get());
    EXPECT_EQ(fixture::quantity(*after, "u"), "4");
    EXPECT_EQ(after->kq("t")->thanhTien, before->kq("t")->thanhTien);
    EXPECT_EQ(after->tong.vl.toString(), "1438800");
    EXPECT_EQ(fixture::compute(doc).get(), before.get());

    // A change elsewhere in the document leaves this item's inputs as they were.
    const json::Value renamed = json::setIn(doc, {"ten"}, "Công trình khác");
    EXPECT_EQ(fixture::compute(renamed).get(), before.get());

    // Prices, the norm coefficients and the code lookup are inputs too.
    const json::Value repriced = json::setIn(doc, {"gia", "XM"}, "2.000");
    EXPECT_EQ(fixture::compute(repriced)->tong.vl.toString(), "2398000");
    const json::Value scaled = json::setIn(doc, {"heSoDinhMuc"}, fixture::parse(R"({"vl": "2"})"));
    EXPECT_EQ(fixture::compute(scaled)->tong.vl.toString(), "2398000");
    const auto unloaded = computeWorkItem(fixture::rowsOf(doc), doc, TraMa());
    EXPECT_NE(unloaded.get(), before.get());
    EXPECT_TRUE(unloaded->kq("t")->khongCoMa);
    EXPECT_EQ(unloaded->tong.vl.toString(), "0");
}

TEST(ComputeWorkItem, UnchangedRowsFollowWhatTheyDependOn)
{
    // The line is the same row object in both documents; its task's default formula changed.
    const json::Value doc = fixture::document(R"([
        {"id": "t", "loai": "congtac", "ten": "x", "congThucKT": "D*R"},
        {"id": "l", "loai": "diengiai", "ten": "", "dai": "2", "rong": "3"}])");
    EXPECT_EQ(fixture::quantity(*fixture::compute(doc), "l"), "6");
    const json::Value doubled = json::setIn(doc, {"hangMuc", 0, "dong", 0, "congThucKT"}, "2*D*R");
    EXPECT_EQ(fixture::quantity(*fixture::compute(doubled), "l"), "12");
    EXPECT_EQ(fixture::quantity(*fixture::compute(doubled), "t"), "12");

    // A row that gains a reference is computed in every pass from then on.
    const json::Value referring =
        json::setIn(doubled, {"hangMuc", 0, "dong", 1, "rong"}, "{u!kl}+1");
    const json::Value withU =
        json::updateIn(referring, {"hangMuc", 0, "dong"}, [](const json::Value& rows) {
            return json::Value(rows.asArray()->push_back(
                fixture::parse(R"({"id": "u", "loai": "congtac", "ten": "y", "klNhap": "0,5"})")));
        });
    const auto settled = fixture::compute(withU);
    EXPECT_EQ(fixture::quantity(*settled, "l"), "6");
    EXPECT_EQ(fixture::quantity(*settled, "t"), "6");
    EXPECT_FALSE(settled->vongLap);
}

TEST(ComputeWorkItem, ResultOutlivesItsInputs)
{
    std::shared_ptr<const KetQuaHangMuc> result;
    {
        const json::Value doc = fixture::document(
            R"([{"id": "only-here", "loai": "congtac", "ten": "x", "klNhap": "7"}])");
        result = fixture::compute(doc);
    }
    EXPECT_EQ(fixture::quantity(*result, "only-here"), "7");
    EXPECT_EQ(result->kq("missing"), nullptr);
}

}  // namespace
}  // namespace velor

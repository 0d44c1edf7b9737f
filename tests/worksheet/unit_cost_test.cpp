/*
 * Checks how a task's code, the document's prices and the values typed on the row combine into
 * unit costs and amounts per cost group, and how these add up into subtotals and the document
 * total. The table-driven test builds one task per case and compares three groups at once as text.
 * Separate tests cover the flag for codes without a norm, section sums, and the norm entry built
 * for provisional tasks, which the cost computation relies on for codes missing from the library.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/worksheet/task_norm.h"
#include "fixture.h"

namespace velor {
namespace {

using fixture::compute;
using fixture::document;
using fixture::text;

// Joins the three groups in the fixed order vl, nc, m, so an expected text such as "0 2503 0"
// checks that the other two groups stayed at zero as well.
std::string groups(const BaNhom& values)
{
    return values.vl.toString() + " " + values.nc.toString() + " " + values.m.toString();
}

// Expected costs are in the order that groups() prints. The task and fields members are JSON
// fragments without outer braces, because the test and the fixture splice them into larger
// objects.
struct CostCase {
    const char* name;
    const char* task;    // the members of one task row with id "t", besides id and loai
    const char* fields;  // document members
    const char* donGia;
    const char* thanhTien;
};

// Dots group thousands here, so "1.500" is 1500. The machine supplement has the same key as the
// machine price it raises.
constexpr const char* kPlasterPrices =
    R"("gia": {"XM": "1.500", "NC1": "200.000", "MTR": "300.000"}, "buGiaMay": {"MTR": "10.000"})";

// Coefficients scale the unit cost: 359700 * 1.05 = 377685. Amounts are rounded to whole units, so
// 2.5 * 1001 = 2502.5 becomes 2503. The provisional case shows that the unit cost is rounded
// first: 700.4 becomes 700 and then 1400, whereas 2 * 700.4 would round to 1401. A typed zero is a
// real value and beats the computed cost, while an override written with a decimal comma is
// ignored.
const CostCase kCases[] = {
    {"percentage line raises its group", R"("ma": "AF.11111", "klNhap": "1")",
     R"("gia": {"XM": "1.500"})", "359700 0 0", "359700 0 0"},
    {"project coefficient", R"("ma": "AF.11111", "klNhap": "1")",
     R"("gia": {"XM": "1.500"}, "heSoDinhMuc": {"vl": "1,05", "nc": "1", "m": "1"})", "377685 0 0",
     "377685 0 0"},
    {"unreadable project coefficient counts as 1", R"("ma": "AF.11111", "klNhap": "1")",
     R"("gia": {"XM": "1.500"}, "heSoDinhMuc": {"vl": "abc"})", "359700 0 0", "359700 0 0"},
    {"task coefficient", R"("ma": "AF.11111", "klNhap": "1", "heSo": {"vl": "2"})",
     R"("gia": {"XM": "1.500"})", "719400 0 0", "719400 0 0"},
    {"amount is rounded", R"("ma": "NC.00001", "klNhap": "2,5")", R"("gia": {"NC1": "1001"})",
     "0 1001 0", "0 2503 0"},
    {"typed zero unit cost", R"("ma": "AF.11111", "klNhap": "3", "donGiaNhap": {"vl": "0"})",
     R"("gia": {"XM": "1.500"})", "0 0 0", "0 0 0"},
    {"typed amount", R"("ma": "AF.11111", "klNhap": "3", "thanhTienNhap": {"vl": "123"})",
     R"("gia": {"XM": "1.500"})", "359700 0 0", "123 0 0"},
    {"no quantity means no amount", R"("ma": "AF.11111")", R"("gia": {"XM": "1.500"})",
     "359700 0 0", "0 0 0"},
    {"mix priced from its components, machine supplement, other machines",
     R"("ma": "AK.21120", "klNhap": "10")", kPlasterPrices, "8 40000 4743", "80 400000 47430"},
    {"override by consumption key",
     R"("ma": "AK.21120", "klNhap": "10", "haoPhiSua": {"MTR#2": "0.01"})", kPlasterPrices,
     "8 40000 6324", "80 400000 63240"},
    {"override that is not canonical is ignored",
     R"("ma": "AK.21120", "klNhap": "10", "haoPhiSua": {"MTR#2": "0,01"})", kPlasterPrices,
     "8 40000 4743", "80 400000 47430"},
    {"unpriced resources count as 0", R"("ma": "AK.21120", "klNhap": "10")", R"("gia": {})",
     "0 0 0", "0 0 0"},
    {"provisional task",
     R"("ma": " tt01 ", "klNhap": "2", "vatTuTT": {"vl": "TT.VL001", "m": "TT.M001"})",
     R"("gia": {"TT.VL001": "5000", "TT.M001": "700,4"})", "5000 0 700", "10000 0 1400"},
    {"code without a norm", R"("ma": "XX.99999", "klNhap": "2")", R"("gia": {})", "0 0 0", "0 0 0"},
};

TEST(WorkItemCosts, FollowTheNormPricesAndTypedValues)
{
    for (const CostCase& c : kCases) {
        // The case's fragment follows the comma after "ten", so it must hold at least one member
        // and must not end with a comma.
        const std::string rows =
            std::string(R"([{"id": "t", "loai": "congtac", "ten": "x", )") + c.task + "}]";
        const auto result = compute(document(rows, c.fields));
        const KetQuaDong* task = result->kq("t");
        // Stops the test here because the following checks dereference the pointer.
        ASSERT_NE(task, nullptr) << c.name;
        EXPECT_EQ(groups(task->donGia), c.donGia) << c.name;
        EXPECT_EQ(groups(task->thanhTien), c.thanhTien) << c.name;
        // The document holds a single task, so its total must equal that task's amounts.
        EXPECT_EQ(groups(result->tong), c.thanhTien) << c.name;
    }
}

TEST(WorkItemCosts, FlagsCodesWithoutNorm)
{
    const json::Value doc = document(R"([
        {"id": "a", "loai": "congtac", "ten": "x", "ma": "XX.99999"},
        {"id": "b", "loai": "congtac", "ten": "x", "ma": " af.11111 "},
        {"id": "c", "loai": "congtac", "ten": "plain text line", "ma": "  "},
        {"id": "d", "loai": "congtac", "ten": "x", "ma": "TT02"},
        {"id": "e", "loai": "congtac", "ten": "x", "ma": "TT03", "vatTuTT": {"nc": "TT.NC001"}}])");
    const auto result = compute(doc);
    // Each entry packs a row id and the expected flag, so "a1" means row a is flagged. Code lookup
    // ignores case and surrounding spaces, a blank code is not flagged, and a provisional code is
    // flagged only while it names no resource.
    const char* expected[] = {"a1", "b0", "c0", "d1", "e0"};
    for (const char* item : expected) {
        EXPECT_EQ(result->kq(std::string(1, item[0]))->khongCoMa, item[1] == '1') << item;
    }
    // While the library is not loaded every code is without norm.
    const auto unloaded = computeWorkItem(fixture::rowsOf(doc), doc, TraMa());
    EXPECT_TRUE(unloaded->kq("b")->khongCoMa);
    // Row e builds its norm from its own resources, so it needs no library.
    EXPECT_FALSE(unloaded->kq("e")->khongCoMa);
}

// Section h holds t1 and t2: nc is 2*100 + 3*100 = 500 and vl is 2*1 = 2. Row t0 stands above the
// heading, so it counts only in the document total of 600. Subtotals are left out of that total,
// which would otherwise reach 1100. A subtotal with no heading id, or with an unknown one, gives
// zeros.
TEST(WorkItemCosts, SubtotalSumsItsSectionAndTotalCountsTasksOnce)
{
    const auto result = compute(document(R"([
        {"id": "t0", "loai": "congtac", "ten": "x", "klNhap": "1", "donGiaNhap": {"nc": "100"}},
        {"id": "h", "loai": "nhom", "ten": "Móng"},
        {"id": "t1", "loai": "congtac", "ten": "x", "klNhap": "2", "donGiaNhap": {"nc": "100", "vl": "1"}},
        {"id": "l1", "loai": "diengiai", "ten": "7"},
        {"id": "t2", "loai": "congtac", "ten": "x", "klNhap": "3", "donGiaNhap": {"nc": "100"}},
        {"id": "s", "loai": "tongnhom", "ten": "TỔNG ĐẦU MỤC", "dauMuc": "h"},
        {"id": "h2", "loai": "nhom", "ten": "Thân"},
        {"id": "s2", "loai": "tongnhom", "ten": "TỔNG ĐẦU MỤC"},
        {"id": "s3", "loai": "tongnhom", "ten": "TỔNG ĐẦU MỤC", "dauMuc": "missing"}])"));
    EXPECT_EQ(groups(result->kq("s")->thanhTien), "2 500 0");
    EXPECT_EQ(fixture::text(result->kq("s")->kl), "none");
    EXPECT_EQ(groups(result->kq("s2")->thanhTien), "0 0 0");
    EXPECT_EQ(groups(result->kq("s3")->thanhTien), "0 0 0");
    EXPECT_EQ(groups(result->tong), "2 600 0");
    EXPECT_EQ(groups(result->kq("h")->thanhTien), "0 0 0");
    EXPECT_EQ(groups(result->kq("l1")->donGia), "0 0 0");
}

// The code is trimmed but keeps its letter case. Resources come out in group order rather than
// JSON order, the empty one is skipped, and each has a consumption of "1" and takes the task's
// name.
TEST(TaskNorm, BuildsTheProvisionalEntryOncePerRow)
{
    const json::Value row = fixture::parse(R"({"id": "t", "loai": "congtac", "ma": " Tt05 ",
        "ten": "Cửa nhôm", "donVi": "m2", "vatTuTT": {"m": "TT.M001", "vl": "TT.VL001", "nc": ""}})");
    const json::Object& task = *row.asObject();
    const DinhMucCongTac norm = taskNorm(task, fixture::lookup());
    ASSERT_TRUE(norm);
    EXPECT_TRUE(norm.tamTinh());
    EXPECT_EQ(norm->ma, "Tt05");
    EXPECT_EQ(norm->ten, "Cửa nhôm");
    EXPECT_EQ(norm->donVi, "m2");
    ASSERT_EQ(norm->haoPhi.size(), 2U);
    EXPECT_EQ(norm->haoPhi[0].maVatTu, "TT.VL001");
    EXPECT_EQ(norm->haoPhi[0].nhom, "VL");
    EXPECT_EQ(norm->haoPhi[1].maVatTu, "TT.M001");
    EXPECT_EQ(norm->haoPhi[1].nhom, "M");
    EXPECT_EQ(norm->haoPhi[1].muc, "1");
    EXPECT_EQ(norm->haoPhi[1].ten, "Cửa nhôm");
    EXPECT_FALSE(norm->haoPhi[1].phanTram);
    // Asking again for the same row must return the same entry, not just an equal one, hence the
    // comparison of addresses.
    EXPECT_EQ(taskNorm(task, fixture::lookup()).get(), norm.get());

    // The set call yields a changed object and leaves the original alone. The new name must lead
    // to a new entry, otherwise the sheet would go on showing the old name.
    const json::Object renamed = task.set("ten", "Cửa kính");
    EXPECT_NE(taskNorm(renamed, fixture::lookup()).get(), norm.get());
    EXPECT_EQ(taskNorm(renamed, fixture::lookup())->ten, "Cửa kính");

    const DinhMucCongTac library =
        taskNorm(*fixture::parse(R"({"ma": "ak.21120"})").asObject(), fixture::lookup());
    ASSERT_TRUE(library);
    EXPECT_FALSE(library.tamTinh());
    // The fourth consumption line carries the key that the override cases use to change a single
    // line's amount.
    EXPECT_EQ(library->haoPhi[3].khoaHaoPhi(), "MTR#2");
    EXPECT_FALSE(taskNorm(*fixture::parse(R"({"ma": ""})").asObject(), fixture::lookup()));
}

}  // namespace
}  // namespace velor

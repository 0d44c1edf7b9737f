/*
 * Checks the worked explanation of truck freight: a title, label and formula steps, and a closing
 * note. Each test builds the freight table from the sample project, picks a row by material code
 * and hands it to the explainer with a source name. One test pins a full calculation, the other
 * removes inputs from the project's JSON first. Expected strings carry decimal commas and
 * thousands dots, so number formatting is pinned too.
 */
#include "core/transport/cach_tinh_cuoc.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/transport/freight_fixture.h"

namespace velor {
namespace {

using freight_test::lookup;
using freight_test::project;

// The reference points into the table, so the table must outlive it. An unknown code throws, which
// fails the test.
const DongCuocOto& rowOf(const BangCuocOto& table, std::string_view ma)
{
    for (const DongCuocOto& row : table.dong) {
        if (row.ma == ma) {
            return row;
        }
    }
    throw std::runtime_error("no row");
}

const std::vector<std::pair<std::string, std::string>>& steps(const CachTinh& how)
{
    return how.buoc;
}

TEST(FreightExplanation, StepsWorkedByHand)
{
    const auto table = bangCuocOto(project(), lookup());
    const CachTinh cement = cachTinhCuoc(rowOf(*table, "XM"), "Nhà máy Bỉm Sơn");
    EXPECT_EQ(
        cement.tieuDe,
        "Cách tính: Xi măng PCB30 · AM.2441x · Ô tô vận tải thùng 5 T · Nguồn: Nhà máy Bỉm Sơn");
    // The shift products 0,0645 + 0,1457 + 0,323 + 0,0918 give 0,625; times 1 500 000 and 0,0001
    // that is 93,75, shown as 94.
    EXPECT_EQ(steps(cement),
              (std::vector<std::pair<std::string, std::string>>{
                  {"Quy đổi ≤1 km", "1,000 × 1,50 = 1,500"},
                  {"Quy đổi ≤10 km (2 loại đường)", "4,000 × 1,50 + 5,000 × 0,68 = 9,400"},
                  {"Quy đổi ≤60 km", "50,000 × 0,68 = 34,000"},
                  {"Quy đổi >60 km", "15,000 × 0,68 = 10,200"},
                  {"Ca máy / 10 tấn",
                   "1,500 × 0,0430 + 9,400 × 0,0155 + 34,000 × 0,0095 + 10,200 × 0,0090 = 0,625"},
                  {"Cước", "0,625 × 1.500.000 × 0,000100 = 94 đ/kg"},
              }));
    EXPECT_EQ(cement.ghiChu, "");
}

TEST(FreightExplanation, MissingInputs)
{
    json::Value doc = json::eraseIn(project(), {"gia", "M1"});
    doc = json::eraseIn(doc, {"cuocOto", "dong", "THEP"});
    // Both entries go, because a distance can come from the stored route or from the material's
    // own record.
    doc = json::eraseIn(doc, {"cuocOto", "tuyen", "vl:THEP"});
    const auto table = bangCuocOto(doc, lookup());
    const CachTinh sand = cachTinhCuoc(rowOf(*table, "CAT"), "Mỏ cát Hàm Rồng");
    ASSERT_EQ(sand.buoc.size(), 5U);
    EXPECT_EQ(sand.buoc.back().second,
              "Chưa tính được, còn thiếu giá ca máy. Bấm Tính giá ca máy trên thanh để lấy giá ca "
              "của xe");
    const CachTinh steel = cachTinhCuoc(rowOf(*table, "THEP"), "");
    EXPECT_EQ(steel.tieuDe, "Cách tính: Thép tròn D10 · AM.2451x · Ô tô vận tải thùng 5 T");
    EXPECT_TRUE(steel.buoc.empty());
    EXPECT_EQ(steel.ghiChu, "Chưa đủ số liệu: cung đường.");
}

}  // namespace
}  // namespace velor

#include "core/costs/bang_ca_may.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/norms/thu_vien.h"
#include "data/embedded.h"
#include "tests/costs/fixture.h"

namespace velor {
namespace {

using costs_fixture::document;

// The carried norms set: its machines are those of the carried machine data and mapping.
const ThuVien& carried()
{
    static const KetQuaTaiDinhMuc loaded = taiThuVien(embedded::tt38DinhMuc());
    return *loaded.thuVien;
}

std::string task(std::string_view id, std::string_view code, std::string_view quantity)
{
    return R"({"id":")" + std::string(id) + R"(","loai":"congtac","ma":")" + std::string(code) +
           R"(","klNhap":")" + std::string(quantity) + R"("})";
}

// Two work items: excavation on both (M101.0101 at 0,29 and 0,3306 shifts per norm unit), a
// compactor (M101.0501 at 2,9) on the first.
json::Value twoItems()
{
    return costs_fixture::parse(R"({"hangMuc":[{"id":"a","ten":"A","dong":[)" +
                                task("t1", "AB.21111", "2") + "," + task("t2", "AB.63111", "1") +
                                R"(]},{"id":"b","ten":"B","dong":[)" + task("t3", "AB.21112", "1") +
                                "]}]}");
}

TEST(MayDuAn, MachinesOfEveryWorkItemSummedByCode)
{
    const TraMa traMa(carried());
    const std::vector<MayCanTinh> machines = mayDuAn(twoItems(), traMa, {});
    ASSERT_EQ(machines.size(), 2U);
    EXPECT_EQ(machines[0].ma, "M101.0101");
    // 2 × 0,29 + 1 × 0,3306
    EXPECT_EQ(machines[0].kl, *Decimal::fromCanonical("0.9106"));
    EXPECT_EQ(machines[1].ma, "M101.0501");
    EXPECT_EQ(machines[1].kl, *Decimal::fromCanonical("2.9"));
}

// The trucks of the truck freight join the list without shifts, in code order; one the tasks use
// already keeps the tasks' name and shifts and is listed once.
TEST(MayDuAn, TrucksOfTheFreightJoinWithoutShifts)
{
    const TraMa traMa(carried());
    const std::vector<MayCanTinh> trucks = {{"M106.0101", "Ô tô tự đổ 5 T", Decimal(7)},
                                            {"M101.0501", "Xe lu", Decimal(9)},
                                            {"M100.0001", "Ô tô vận tải thùng 2 T", Decimal(1)}};
    const std::vector<MayCanTinh> machines = mayDuAn(twoItems(), traMa, trucks);
    std::vector<std::string> codes;
    for (const MayCanTinh& machine : machines) {
        codes.push_back(machine.ma);
    }
    EXPECT_EQ(codes,
              (std::vector<std::string>{"M100.0001", "M101.0101", "M101.0501", "M106.0101"}));
    EXPECT_EQ(machines[0].ten, "Ô tô vận tải thùng 2 T");
    EXPECT_TRUE(machines[0].kl.isZero());
    EXPECT_EQ(machines[2].kl, *Decimal::fromCanonical("2.9"));
    EXPECT_NE(machines[2].ten, "Xe lu");
    EXPECT_TRUE(machines[3].kl.isZero());
}

TEST(MayDuAn, FuelMaterialsOfTheProjectByKind)
{
    const TraMa traMa(carried());
    // Diesel (V11.0002) in AD.23111, heavy oil (V11.0003) in AD.24111, electricity (V11.0004,
    // "Điện năng", kWh) in CC.21110; paraffin (V08.0017, "Dầu hỏa") in AK.53110 is no fuel.
    const json::Value duAn =
        document("[" + task("t1", "AD.23111", "1") + "," + task("t2", "AD.24111", "1") + "," +
                 task("t3", "CC.21110", "1") + "," + task("t4", "AK.53110", "1") + "]");
    const VatLieuNhienLieu fuel = vatLieuNhienLieuDuAn(duAn, traMa);
    const VatLieuNhienLieu expected = {
        {"diezel", "V11.0002"}, {"mazut", "V11.0003"}, {"dien", "V11.0004"}};
    EXPECT_EQ(fuel, expected);
}

// Typed prices: diesel 20 000 with base 18 000, electricity 2 000 without base. AB.21111 × 10
// gives 2,9 shifts of 43 l diesel; AC.41111 × 100 gives 2,75 shifts of the bored-pile rig
// (24 l diesel + 14 kWh) and 2,06 of the bentonite pump (34,25 kWh), beside other machines.
TEST(NhienLieu, SummaryOfTheMachinesFuel)
{
    const TraMa traMa(carried());
    const json::Value duAn = document("[" + task("t1", "AB.21111", "10") + "]",
                                      R"("caMay":{"giaNL":{"diezel":"20.000","dien":"2000"},
                     "giaGocNL":{"diezel":"18000"}})");
    const std::vector<DongCaMay> rows = [&] {
        std::vector<DongCaMay> out;
        DongCaMay excavator;
        excavator.kl = *Decimal::fromCanonical("2.9");
        excavator.nhienLieu = "43 lít diezel";
        DongCaMay rig;
        rig.kl = *Decimal::fromCanonical("2.75");
        rig.nhienLieu = "24 lít diezel + 14 kWh";
        DongCaMay idle;  // no shifts: not counted
        idle.nhienLieu = "100 lít xăng";
        return std::vector<DongCaMay>{excavator, rig, idle};
    }();
    const NguonNhienLieu none;
    const auto prices = giaNhienLieu(duAn, none, {}, GiaDuAn(duAn));
    const std::vector<DongNhienLieu> lines = tongHopNhienLieu(duAn, rows, prices);
    ASSERT_EQ(lines.size(), 2U);
    // Sorted by name: "Dầu Diezel 0,05S" before "Điện".
    EXPECT_EQ(lines[0].loai->ma, "diezel");
    EXPECT_EQ(lines[0].donVi, "lít");
    // 2,9 × 43 + 2,75 × 24 = 124,7 + 66
    EXPECT_EQ(lines[0].kl, *Decimal::fromCanonical("190.7"));
    EXPECT_EQ(lines[0].giaGoc, Decimal(18000));
    EXPECT_EQ(lines[0].chenhLech, Decimal(2000));
    EXPECT_EQ(lines[0].tongChenh, Decimal(381400));
    EXPECT_EQ(lines[0].thanhTien, Decimal(3814000));
    EXPECT_EQ(lines[1].loai->ma, "dien");
    EXPECT_EQ(lines[1].donVi, "kWh");
    // 2,75 × 14 = 38,5 kWh; no base: the difference is the whole price.
    EXPECT_EQ(lines[1].kl, *Decimal::fromCanonical("38.5"));
    EXPECT_FALSE(lines[1].giaGoc.has_value());
    EXPECT_EQ(lines[1].chenhLech, Decimal(2000));
    EXPECT_EQ(lines[1].thanhTien, Decimal(77000));

    // A kind without a price has a line without amounts.
    const json::Value unpriced = document("[]");
    const auto noPrices = giaNhienLieu(unpriced, none, {}, GiaDuAn(unpriced));
    const std::vector<DongNhienLieu> bare = tongHopNhienLieu(unpriced, rows, noPrices);
    ASSERT_EQ(bare.size(), 2U);
    EXPECT_FALSE(bare[0].giaHienTai.has_value());
    EXPECT_FALSE(bare[0].thanhTien.has_value());
}

// The sheet of the two work items, diesel typed: the rows are the shift price rule's, the fuel
// summary and the button follow, and the machine data is read once for every sheet.
TEST(BangCaMay, TheSheetOfAProject)
{
    const TraMa traMa(carried());
    const json::Value duAn =
        json::setIn(twoItems(), {"caMay", "giaNL", "diezel"}, json::Value("20000"));
    const NguonGiaTep nguon([](std::string_view) { return std::optional<std::string>(); },
                            std::nullopt);
    const BangCaMay sheet = bangCaMay(duAn, nguon, traMa, {});
    ASSERT_EQ(sheet.dong.size(), 2U);
    // No price files: the periods and the wage document cannot be listed.
    EXPECT_FALSE(sheet.loi.empty());
    EXPECT_EQ(sheet.soChuaCoMay, 0U);
    const DongCaMay& excavator = sheet.dong[0];
    EXPECT_EQ(excavator.ma, "M101.0101");
    EXPECT_EQ(excavator.kl, *Decimal::fromCanonical("0.9106"));
    // Without a wage region the operator's wage is missing, so no shift price is applied.
    EXPECT_EQ(excavator.thieu,
              std::vector<std::string>{"đơn giá nhân công (chọn khu vực ở Bảng tính lương)"});
    EXPECT_EQ(sheet.tinhTrang.nut, NutApDung::Tat);
    EXPECT_EQ(sheet.tinhTrang.trangThai, "Nhập giá nhiên liệu, năng lượng để tính giá ca máy");
    // The compactor burns 3 l of petrol, which has no price: both sums fail.
    const std::vector<std::string> both = {"giá Xăng RON 92",
                                           "đơn giá nhân công (chọn khu vực ở Bảng tính lương)"};
    EXPECT_EQ(sheet.dong[1].thieu, both);
    ASSERT_EQ(sheet.nhienLieu.size(), 2U);
    // 0,9106 shifts × 43 l, at 20 000; 2,9 × 3 l of petrol without price
    EXPECT_EQ(sheet.nhienLieu[0].kl, *Decimal::fromCanonical("39.1558"));
    EXPECT_EQ(sheet.nhienLieu[1].loai->ma, "xang");
    EXPECT_EQ(sheet.nhienLieu[1].kl, *Decimal::fromCanonical("8.7"));
    EXPECT_EQ(sheet.thanhTien, Decimal(783116));
    EXPECT_EQ(duLieuMay().soLieu.get(), duLieuMay().soLieu.get());
}

// The tooltip of a fuel price field names where the price comes from.
TEST(NhienLieu, PriceFieldTooltipsNameTheSource)
{
    BangCaMay bang;
    KyGia fuel;
    fuel.vanBan = "99/TCBC-BCT";
    KyGia power;
    power.vanBan = "Quyết định 1279/QĐ-BCT";
    bang.nguon.kyXangDau = fuel;
    bang.nguon.vung = 1;
    bang.nguon.kyDien = power;
    bang.vatLieu = {{"xang", "V11.0001"}};
    bang.giaNL = {{"diezel", {Decimal(20000), "go", {}}},
                  {"mazut", {Decimal(15000), "go", {}}},
                  {"xang", {Decimal(21000), "vat-lieu", {}}},
                  {"dien", {Decimal(2204), "ky", {}}}};
    bang.giaNLKhongGo = {{"diezel", {Decimal(17463), "ky", "Điêzen 0,05S Mức 2"}}};
    const std::vector<std::pair<std::string_view, std::string_view>> cases = {
        {"diezel", "Giá bạn gõ (xóa trắng để lấy lại giá TCBC 99/TCBC-BCT Vùng 1)"},
        {"mazut", "Giá bạn gõ"},
        {"xang", "Giá lấy theo VL V11.0001"},
        {"dien", "Giá lấy theo Quyết định 1279/QĐ-BCT"},
        {"khac", "Chưa có kỳ giá và dự toán không có vật liệu này: gõ giá"},
    };
    for (const auto& [kind, tip] : cases) {
        EXPECT_EQ(goiYGiaNL(bang, kind), tip) << kind;
    }
}

}  // namespace
}  // namespace velor

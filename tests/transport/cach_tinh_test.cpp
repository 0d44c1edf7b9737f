/*
 * Checks the explanations for carrying by hand, loading and unloading, and lifting to floors. Each
 * test parses a small project, computes cost rows with the matching row builder, then turns single
 * rows into a title with steps or a note. Expected steps follow the calculation: the parts, the
 * labour total, then the cost per material unit. Wages and machine prices are typed into the JSON,
 * while norm rates come from the fixture's lookup.
 */
#include "core/transport/cach_tinh_van_chuyen.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/document/json.h"
#include "tests/transport/fixture.h"

namespace velor {
namespace {

using transport_fixture::parse;
using transport_fixture::vatLieu;
using Steps = std::vector<std::pair<std::string, std::string>>;

TEST(CachTinh, CarryPartByPartThenLabourAndCost)
{
    // Material A has two legs, so the 10 m mark falls inside the second one; B has a single leg
    // that crosses the mark itself.
    const json::Value duAn = parse(R"({"cuocBo":{"giaNC":"300000","tuyen":{
        "vl:A":[{"dai":"4","doDoc":"0","matDuong":"0"},{"dai":"21","doDoc":"1","matDuong":"0"}],
        "vl:B":[{"dai":"25","doDoc":"0","matDuong":"1"}]}}})");
    const std::vector<VatLieuCanGia> materials = {
        vatLieu("A", "Cát vàng", "m3"), vatLieu("B", "Cát đen", "m3"), vatLieu("C", "Sơn", "kg")};
    const std::vector<DongCuocBo> rows =
        dongCuocBo(duAn, materials, transport_fixture::lookup(), GiaDuAn(duAn));
    const CachTinh two = cachTinhCuocBo(rows[0]);
    EXPECT_EQ(two.tieuDe, "Cách tính: Cát vàng · AM.2101x");
    // Leg 1 uses 4 m of the first 10 m. Leg 2 uses the other 6 m as part 2a and its last 15 m as
    // 1,5 further units in part 2b. The parts 0,076 + 0,1368 + 0,1062 make 0,319.
    EXPECT_EQ(two.buoc,
              (Steps{{"Đoạn 1, 0 – 4 m (AM.21011, AM.21012)",
                      "(0,4 × 0,19) × 1 (≤ 7°) × 1 (bình thường) = 0,076 công"},
                     {"Đoạn 2a, 4 – 10 m", "(0,6 × 0,19) × 1,2 (dốc ≤ 10°) × 1 (bình thường) = "
                                           "0,1368 công"},
                     {"Đoạn 2b, 10 – 25 m", "(1,5 × 0,059) × 1,2 (dốc ≤ 10°) × 1 (bình thường) "
                                            "= 0,1062 công"},
                     {"Công nhân công / m³", "0,319 công"},
                     {"Cước", "0,319 × 300.000 × 1 = 95.700 đ/m3"}}));
    // One leg of 25 m on rough ground: (0,19) × 1,5 = 0,285; (1,5 × 0,059) × 1,5 = 0,13275.
    const CachTinh one = cachTinhCuocBo(rows[1]);
    // Two parts, the labour total and the cost make four steps. The size is asserted first because
    // the checks below index into the list.
    ASSERT_EQ(one.buoc.size(), 4U);
    EXPECT_EQ(one.buoc[0], (std::pair<std::string, std::string>{
                               "Vận chuyển 0 – 10 m (AM.21011, AM.21012)",
                               "(0,19) × 1 (≤ 7°) × 1,5 (gồ ghề, lởm chởm) = 0,285 công"}));
    EXPECT_EQ(one.buoc[1].first, "Vận chuyển 10 – 25 m");
    // 0,41775 công shows with 4 decimals; the cost takes it whole.
    EXPECT_EQ(one.buoc[3].second, "0,4178 × 300.000 × 1 = 125.325 đ/m3");
    // Paint matches no carrying group, so the explanation is a note naming what is missing.
    EXPECT_EQ(cachTinhCuocBo(rows[2]).ghiChu, "Chưa đủ số liệu: nhóm vật liệu.");
}

TEST(CachTinh, LoadingStepsAndLiftingByHoist)
{
    const VatLieuCanGia bricks = vatLieu("G", "Gạch xây tuynel", "viên");
    const NguCanhBocXep context{LoaiXe::Thung, Decimal(25)};
    const json::Value loading = parse(R"({"bocXep":{"giaNC":"300000"}})");
    // The spans view single local objects without copying them, so those locals must live through
    // the call.
    const std::vector<DongBocXep> rows =
        dongBocXep(loading, std::span(&bricks, 1), std::span(&context, 1),
                   transport_fixture::lookup(), GiaDuAn(loading));
    const CachTinh steps = cachTinhBocXep(rows[0]);
    EXPECT_EQ(steps.tieuDe, "Cách tính: Gạch xây tuynel · Gạch xây các loại · Thủ công");
    // 0,144 + 0,18 = 0,324 for 1000 bricks, or 97 200 đ. The factor 0,001 brings that to one
    // brick: 97,2, shown as 97.
    EXPECT_EQ(steps.buoc, (Steps{{"Bốc xuống ô tô (AM.11212)", "0,144 công / 1000 viên"},
                                 {"Xếp lên phương tiện bộ (AM.11211)", "0,18 công / 1000 viên"},
                                 {"Cộng / 1000 viên", "0,324 công"},
                                 {"Chi phí bốc xếp", "(0,324 × 300.000) × 0,001 = 97 đ/viên"}}));
    // A default context describes no handling, so the same bricks at the same wage produce a note
    // in place of a cost.
    const NguCanhBocXep none{};
    const std::vector<DongBocXep> idle =
        dongBocXep(loading, std::span(&bricks, 1), std::span(&none, 1), transport_fixture::lookup(),
                   GiaDuAn(loading));
    EXPECT_EQ(cachTinhBocXep(idle[0]).ghiChu, "Không có lần bốc xếp nào.");

    const VatLieuCanGia tiles = vatLieu("L", "Gạch lát ceramic", "m²");
    const json::Value lifting = parse(
        R"({"lenCao":{"giaNC":"300000","giaMay":"500000","dong":{"L":{"cach":"vanThang"}}}})");
    const std::vector<DongLenCao> lifted =
        dongLenCao(lifting, std::span(&tiles, 1), transport_fixture::lookup(), GiaDuAn(lifting));
    // The floor label appears in none of the hoist's expected strings; the stairs test below shows
    // it in the floor factor step.
    const CachTinh hoist = cachTinhLenCao(lifted[0], "Tầng 1");
    EXPECT_EQ(hoist.tieuDe, "Cách tính: Gạch lát ceramic · Vận thăng lồng · AM.22050");
    // Labour 15 000 plus machine 1 500 is 16 500 for the norm's 10 m²; the factor 0,1 turns it
    // into 1 650 per m².
    EXPECT_EQ(hoist.buoc, (Steps{{"Vận thăng lồng (AM.22050)", "0,05 công + 0,003 ca / 10m²"},
                                 {"Công / 10m²", "0,05 công + 0,003 ca"},
                                 {"Chi phí lên cao",
                                  "(0,05 × 300.000 + 0,003 × 500.000) × 0,1 = 1.650 đ/m²"}}));
}

TEST(CachTinh, StairsWithTheFloorAverage)
{
    // Shares 0, 0, 1 over three floors: 1,21; 35 m: 0,19 + 2,5 × 0,059 = 0,3375 × 1,21.
    const VatLieuCanGia sand = vatLieu("C", "Cát vàng", "m3");
    const json::Value lifting = parse(R"({"lenCao":{"soTang":"3","giaNC":"300000","dong":{
        "C":{"cach":"cauThang","cuLy":"35","phanBo":["0","0","1"]}}}})");
    const std::vector<DongLenCao> rows =
        dongLenCao(lifting, std::span(&sand, 1), transport_fixture::lookup(), GiaDuAn(lifting));
    const CachTinh stairs = cachTinhLenCao(rows[0], "Tầng 3");
    EXPECT_EQ(stairs.tieuDe, "Cách tính: Cát vàng · Cầu thang thủ công · AM.2101x");
    // The floor factors 1, 1,1 and 1,21 are weighted by the shares and divided by their sum. The
    // cost uses the unrounded 0,408375, giving 122 512,5 and so 122.513, where the displayed
    // 0,4084 would give 122.520.
    EXPECT_EQ(stairs.buoc,
              (Steps{{"Cự ly trong nhà 35 m (AM.21011, AM.21012)", "0,19 + 2,5 × 0,059"},
                     {"Hệ số tầng bình quân (Tầng 3)", "(0 × 1 + 0 × 1,1 + 1 × 1,21) ÷ 1 = 1,21"},
                     {"Công / m³", "0,4084 công"},
                     {"Chi phí lên cao", "(0,4084 × 300.000) × 1 = 122.513 đ/m3"}}));
}

}  // namespace
}  // namespace velor

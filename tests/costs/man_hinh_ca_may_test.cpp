// The controls above the shift price sheet worked out from the carried price files: four fuel
// periods (99, 95, 91, 87/TCBC-BCT, newest first), the region file 1180/BCT-TTTN (Lai Châu whole,
// part of Thanh Hóa: "Mường Lát"…), one electricity period, and the Thanh Hóa wage document;
// and from sources hiding the region file or every period. Prices worked out by hand:
// 18 860 ÷ 1,08 = 17 462,96; 19 240 ÷ 1,08 = 17 814,81; 20 230 ÷ 1,08 = 18 731,48;
// 20 980 ÷ 1,08 = 19 425,93; 16 420 ÷ 1,08 × 0,87 = 13 227,22; 16 750 × 0,87 = 14 572,50;
// 19 320 ÷ 1,08 = 17 888,89 (87/TCBC-BCT).

#include "core/costs/man_hinh_ca_may.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/document/json.h"
#include "fixture.h"

namespace velor {
namespace {

using costs_fixture::lookup;
using costs_fixture::parse;
using Source = costs_fixture::CarriedPrices;

// The key under which the carried prices hold the region file. Mapping it to nullopt in a source
// makes that file absent while the other files stay.
const std::string kRegionFile = "toan-quoc/vung-xang-dau-2026-07-01-0000.json";

// Builds the screen in the order the code needs: the shift price table is worked out first, then
// the screen from the same project and that table. The fields are top-level JSON members without
// braces and must not be empty, because a comma follows them; a case with nothing to set passes a
// name.
ManHinhCaMay screenOf(std::string_view fields, const Source& source = Source())
{
    // No work items means no materials, so a fuel without a period price has no material price to
    // fall back on and stays blank.
    const json::Value duAn = parse("{" + std::string(fields) + R"(,"hangMuc":[]})");
    return manHinhCaMay(duAn, bangCaMay(duAn, source, TraMa(lookup()), {}));
}

// Finds a price row by its kind, not its position. The reference points into the screen, which
// must therefore outlive it: keep the screen in a named variable. An unknown kind records a
// failure and yields the first row so the test can go on, which needs at least one row.
const DongGiaNL& row(const ManHinhCaMay& screen, std::string_view kind)
{
    for (const DongGiaNL& line : screen.giaNL) {
        if (line.loai == kind) {
            return line;
        }
    }
    ADD_FAILURE() << kind;
    return screen.giaNL.front();
}

// Takes the labels alone, in order, so one comparison checks their number, order and wording; the
// codes behind them are compared separately.
std::vector<std::string> labels(const ChonNguonNL& selector)
{
    std::vector<std::string> out;
    for (const MucChon& option : selector.muc) {
        out.push_back(option.nhan);
    }
    return out;
}

// The province is looked at first, and the commune decides only where the region file lists the
// province in part. While the region is unresolved the fuel prices are blank, because a period
// publishes a price per region.
TEST(ManHinhCaMay, TheSiteGivesTheFuelRegionAndThePrices)
{
    // This tip describes the region list and its source, not the outcome, so it is the same for
    // every case, even where no region is found.
    const std::string regionTip = "Tự theo xã, phường đã chọn ở Lương nhân công; danh mục Vùng 2 "
                                  "theo 1180/BCT-TTTN, hiệu lực 00h00 01/07/2026";
    struct Case {
        std::string_view fields;
        std::string_view region;
        std::string_view diesel;
        std::string_view dieselTip;
        std::string_view heavyOil;
    };
    // Region 2 heavy oil is 16 750 ÷ 1,08 × 0,87 = 13 493,06. For Thanh Hóa a missing commune and
    // an unmatched one give different texts: the first asks for a choice, the second says the
    // region is unclear instead of assuming region 1. For Hà Nội the commune is merely added to
    // the label.
    const std::vector<Case> cases = {
        {R"("ten":"A")", "Chọn xã, phường ở Lương nhân công", "",
         "Chưa có kỳ giá và dự toán không có vật liệu này: gõ giá", ""},
        // A province the region file does not list is region 1.
        {R"("luongNC":{"maTinh":"ha-noi"})", "Vùng 1", "17.462,96",
         "Giá lấy theo TCBC 99/TCBC-BCT Vùng 1", "13.227,22"},
        {R"("luongNC":{"maTinh":"ha-noi","diaBan":"Phường Ba Đình"})", "Vùng 1 (Phường Ba Đình)",
         "17.462,96", "Giá lấy theo TCBC 99/TCBC-BCT Vùng 1", "13.227,22"},
        {R"("luongNC":{"maTinh":"lai-chau"})", "Vùng 2", "17.814,81",
         "Giá lấy theo TCBC 99/TCBC-BCT Vùng 2", "13.493,06"},
        // Listed in part: the commune decides, its "xã" and diacritics aside.
        {R"("luongNC":{"maTinh":"thanh-hoa","diaBan":"xã Mường Lát"})", "Vùng 2 (xã Mường Lát)",
         "17.814,81", "Giá lấy theo TCBC 99/TCBC-BCT Vùng 2", "13.493,06"},
        {R"("luongNC":{"maTinh":"thanh-hoa","diaBan":"Hà Trung"})", "Chưa rõ vùng của xã đã chọn",
         "", "Chưa có kỳ giá và dự toán không có vật liệu này: gõ giá", ""},
        {R"("luongNC":{"maTinh":"thanh-hoa"})", "Chọn xã, phường ở Lương nhân công", "",
         "Chưa có kỳ giá và dự toán không có vật liệu này: gõ giá", ""},
        // Kept as published, per kilogram turned into litres.
        {R"("luongNC":{"maTinh":"lai-chau"},"caMay":{"nguonNL":{"cachGia":"tcbc"}})", "Vùng 2",
         "19.240,00", "Giá lấy theo TCBC 99/TCBC-BCT Vùng 2", "14.572,50"},
    };
    for (const Case& c : cases) {
        const ManHinhCaMay screen = screenOf(c.fields);
        SCOPED_TRACE(c.fields);
        EXPECT_EQ(screen.vungXangDau, c.region);
        EXPECT_EQ(screen.goiYVungXangDau, regionTip);
        const DongGiaNL& diesel = row(screen, "diezel");
        EXPECT_EQ(diesel.gia, c.diesel);
        EXPECT_FALSE(diesel.daGo);
        EXPECT_EQ(diesel.goiYGia, c.dieselTip);
        EXPECT_EQ(row(screen, "mazut").gia, c.heavyOil);
        // The electricity price does not depend on the region: 4 decimals.
        EXPECT_EQ(row(screen, "dien").gia, "2.204,0655");
        EXPECT_EQ(row(screen, "dien").goiYGia, "Giá lấy theo Quyết định 1279/QĐ-BCT");
    }

    // The fuel periods are still there, but without the region file Lai Châu cannot be placed, so
    // diesel goes blank instead of taking the region 1 price. The tip also loses the part that
    // names the list.
    Source noRegions;
    noRegions.carried[kRegionFile] = std::nullopt;
    const ManHinhCaMay without = screenOf(R"("luongNC":{"maTinh":"lai-chau"})", noRegions);
    EXPECT_EQ(without.vungXangDau, "Máy chưa có danh mục Vùng 2");
    EXPECT_EQ(without.goiYVungXangDau, "Tự theo xã, phường đã chọn ở Lương nhân công");
    EXPECT_EQ(row(without, "diezel").gia, "");
}

TEST(ManHinhCaMay, TheFuelTableRowsProductsAndTypedPrices)
{
    const ManHinhCaMay screen = screenOf(R"("luongNC":{"maTinh":"ha-noi"})");
    // Stops the test here if the count is wrong, since the rows are read by index below.
    ASSERT_EQ(screen.giaNL.size(), 4U);
    const std::vector<std::vector<std::string>> shown = {
        {"xang", "Xăng RON 92", "đồng/lít"},
        {"diezel", "Dầu Diezel 0,05S", "đồng/lít"},
        {"mazut", "Dầu Mazut 3,5S", "đồng/lít"},
        {"dien", "Điện", "đồng/kWh"},
    };
    for (std::size_t k = 0; k < shown.size(); ++k) {
        EXPECT_EQ(screen.giaNL[k].loai, shown[k][0]);
        EXPECT_EQ(screen.giaNL[k].ten, shown[k][1]);
        EXPECT_EQ(screen.giaNL[k].donVi, shown[k][2]);
    }
    // The petrol of grade 92 is the default though listed second.
    const DongGiaNL& petrol = screen.giaNL[0];
    EXPECT_TRUE(petrol.coMatHang);
    EXPECT_EQ(petrol.matHang, (std::vector<std::string>{"Xăng RON 95-III", "Xăng E5 RON 92-II"}));
    // An index into matHang, so it points at the E5 RON 92-II entry, whose 20 230 ÷ 1,08 gives the
    // price on the next line.
    EXPECT_EQ(petrol.matHangChon, 1U);
    EXPECT_EQ(petrol.gia, "18.731,48");
    EXPECT_EQ(petrol.goiYMatHang, "Mặt hàng: Xăng E5 RON 92-II. Bấm để đổi");
    // The row is priced per litre while heavy oil is published per kilogram, so the tip has to
    // show the 0,87 conversion.
    EXPECT_EQ(
        screen.giaNL[2].goiYMatHang,
        "Mặt hàng: Mazut số 2B (3,5S) (giá công bố theo kg, nhân 0,87 đổi ra lít). Bấm để đổi");
    EXPECT_FALSE(screen.giaNL[3].coMatHang);
    EXPECT_TRUE(screen.giaNL[3].matHang.empty());

    // A product chosen and a price typed: the typed text as typed, the period's price named as
    // the way back.
    const ManHinhCaMay chosen = screenOf(
        R"("luongNC":{"maTinh":"ha-noi"},"caMay":{"nguonNL":{"matHang":{"xang":"Xăng RON 95-III"}},)"
        R"("giaNL":{"diezel":"20.000"}})");
    // The product is matched by its full name and selects index 0, with 20 980 ÷ 1,08 = 19 425,93.
    // The typed diesel price leaves the petrol row alone.
    EXPECT_EQ(chosen.giaNL[0].matHangChon, 0U);
    EXPECT_EQ(chosen.giaNL[0].gia, "19.425,93");
    EXPECT_EQ(chosen.giaNL[0].goiYMatHang, "Mặt hàng: Xăng RON 95-III. Bấm để đổi");
    EXPECT_TRUE(chosen.giaNL[1].daGo);
    EXPECT_EQ(chosen.giaNL[1].gia, "20.000");
    EXPECT_EQ(chosen.giaNL[1].goiYGia,
              "Giá bạn gõ (xóa trắng để lấy lại giá TCBC 99/TCBC-BCT Vùng 1)");

    // Without a fuel period the fuels have no products to choose.
    const ManHinhCaMay none = screenOf(R"("caMay":{"nguonNL":{"kyXD":"khong"}})");
    // coMatHang tells whether this kind of energy has products at all, not whether there are some
    // to choose now: petrol keeps it with an empty list, while electricity never sets it in this
    // test.
    EXPECT_TRUE(none.giaNL[0].coMatHang);
    EXPECT_TRUE(none.giaNL[0].matHang.empty());
    EXPECT_FALSE(none.giaNL[0].matHangChon.has_value());
    EXPECT_EQ(none.giaNL[0].goiYMatHang, "");
}

TEST(ManHinhCaMay, ThePeriodSelectorsAndTheWayOfTakingThePrice)
{
    // The newest period appears twice, once as the entry that follows whichever is newest and once
    // under its own number. The entry for no period comes last.
    const std::vector<std::string> fuel = {
        "Mới nhất: 99/TCBC-BCT (03/12/2026)", "99/TCBC-BCT (03/12/2026)",
        "95/TCBC-BCT (20/11/2026)",           "91/TCBC-BCT (06/11/2026)",
        "87/TCBC-BCT (23/10/2026)",           "Không theo kỳ (lấy giá vật liệu)"};
    // Parallel to the labels above, index by index. A period's code is its effective date and
    // hour: 15h00 03/12/2026 becomes 2026-12-03-1500.
    const std::vector<std::string> fuelCodes = {
        "", "2026-12-03-1500", "2026-11-20-1500", "2026-11-06-1500", "2026-10-23-1500", "khong"};
    // The three chosen values are positions in the selectors: for electricity 0 is the newest, 1
    // the decision itself and 2 no period; for the way of taking the price 0 keeps it as published
    // and 1 divides it by 1,08.
    struct Case {
        std::string_view nguonNL;
        std::size_t fuelChosen;
        std::string_view fuelTip;
        std::string_view diesel;
        std::size_t powerChosen;
        std::size_t wayChosen;
    };
    // Dividing by 1,08 is the default when cachGia is absent: 18 860 becomes 17 462,96 in the
    // first case and stays 18 860,00 under "tcbc" in the third.
    const std::vector<Case> cases = {
        {"{}", 0, "99/TCBC-BCT, hiệu lực 15h00 03/12/2026", "17.462,96", 0, 1},
        {R"({"kyXD":"2026-10-23-1500","cachGia":"chia-108"})", 4,
         "87/TCBC-BCT, hiệu lực 15h00 23/10/2026", "17.888,89", 0, 1},
        // A period no longer listed reads as the newest.
        {R"({"kyXD":"2020-01-01-0000","cachGia":"tcbc"})", 0,
         "99/TCBC-BCT, hiệu lực 15h00 03/12/2026", "18.860,00", 0, 0},
        {R"({"kyXD":"khong","kyDien":"khong"})", 5, "", "", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nguonNL);
        // The site stays in Hà Nội, region 1, so differences between cases come from the nguonNL
        // settings alone.
        const ManHinhCaMay screen = screenOf(
            R"("luongNC":{"maTinh":"ha-noi"},"caMay":{"nguonNL":)" + std::string(c.nguonNL) + "}");
        // The options do not depend on the choice; a recorded period that is no longer listed is
        // not added to them.
        EXPECT_EQ(labels(screen.giaXangDau), fuel);
        for (std::size_t k = 0; k < fuelCodes.size(); ++k) {
            EXPECT_EQ(screen.giaXangDau.muc[k].ma, fuelCodes[k]);
        }
        EXPECT_EQ(screen.giaXangDau.chon, c.fuelChosen);
        EXPECT_EQ(screen.giaXangDau.goiY, c.fuelTip);
        EXPECT_EQ(row(screen, "diezel").gia, c.diesel);
        EXPECT_EQ(labels(screen.giaDien),
                  (std::vector<std::string>{"Mới nhất: Quyết định 1279/QĐ-BCT (10/5/2025)",
                                            "Quyết định 1279/QĐ-BCT (10/5/2025)",
                                            "Không theo kỳ (lấy giá vật liệu)"}));
        EXPECT_EQ(screen.giaDien.chon, c.powerChosen);
        // The tip pads the date to 10/05/2025 where the label writes 10/5/2025.
        EXPECT_EQ(screen.giaDien.goiY,
                  c.powerChosen == 2 ? "" : "Quyết định 1279/QĐ-BCT, hiệu lực 10/05/2025");
        EXPECT_EQ(labels(screen.cachGia),
                  (std::vector<std::string>{"Giữ nguyên giá TCBC", "Giá TCBC / 1,08"}));
        EXPECT_EQ(screen.cachGia.muc[0].ma, "tcbc");
        EXPECT_EQ(screen.cachGia.muc[1].ma, "chia-108");
        EXPECT_EQ(screen.cachGia.chon, c.wayChosen);
    }

    // No catalogue: every selector offers only the newest, which is none, and none.
    Source nothing;
    // Hiding the catalogue is enough to lose the fuel periods, the electricity period and the
    // region list together, although the price files themselves are still in the source.
    nothing.carried["danh-sach.json"] = std::nullopt;
    const ManHinhCaMay bare = screenOf(R"("ten":"A")", nothing);
    const std::vector<std::string> empty = {"Máy chưa có kỳ giá",
                                            "Không theo kỳ (lấy giá vật liệu)"};
    EXPECT_EQ(labels(bare.giaXangDau), empty);
    EXPECT_EQ(labels(bare.giaDien), empty);
    EXPECT_EQ(bare.giaXangDau.goiY, "");
    // The same project asks for a commune when the region list is present, so a missing list is
    // reported ahead of a missing commune.
    EXPECT_EQ(bare.vungXangDau, "Máy chưa có danh mục Vùng 2");
    EXPECT_EQ(row(bare, "dien").gia, "");
}

TEST(ManHinhCaMay, TheWageRegionOfTheSheet)
{
    // The carried Thanh Hóa document, region III chosen for the commune Hà Trung.
    const ManHinhCaMay chosen = screenOf(
        R"("luongNC":{"maTinh":"thanh-hoa","ky":"2026-07","maVung":"III","diaBan":"Hà Trung"})");
    // The wage region comes from the wage document and is independent of the fuel region: Hà Trung
    // has one here, yet its fuel region is unclear in the first test.
    EXPECT_EQ(chosen.vungKhuVuc, "Khu vực 2 (Vùng III)");
    EXPECT_EQ(chosen.goiYVungKhuVuc,
              "Thanh Hóa, văn bản 5190/SXD-KTVL, Hà Trung: Khu vực 2 (Vùng III)");
    const ManHinhCaMay unchosen = screenOf(R"("luongNC":{"maTinh":"thanh-hoa","ky":"2026-07"})");
    // A province and period alone do not settle the region; until one is chosen the sheet points
    // to the wage screen and gives no tip.
    EXPECT_EQ(unchosen.vungKhuVuc, "Chọn xã, phường ở Lương nhân công");
    EXPECT_EQ(unchosen.goiYVungKhuVuc, "");
}

}  // namespace
}  // namespace velor

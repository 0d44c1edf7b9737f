#include "core/transport/ban_do_so_hoa.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velor {
namespace {

// Expected pictures and zooms were worked out with a separate script of the Web Mercator formulas.

TEST(BanDoSoHoa, WebMercator)
{
    struct Case {
        DiemToaDo diem;
        int zoom;
        double x;
        double y;
    };
    for (const Case& c : std::vector<Case>{
             {{0, 0}, 0, 128, 128},
             {{19.807, 105.776}, 12, 832382.9304888889, 465411.2634484089},
             // Beyond ±85,05° the latitude is held there.
             {{89, 0}, 0, 128, mercator({85.05, 0}, 0).y},
             {{-89, 0}, 0, 128, mercator({-85.05, 0}, 0).y},
         }) {
        const DiemPx at = mercator(c.diem, c.zoom);
        EXPECT_NEAR(at.x, c.x, 1e-6) << c.diem.lat;
        EXPECT_NEAR(at.y, c.y, 1e-6) << c.diem.lat;
    }
    EXPECT_GT(mercator({85.05, 0}, 0).y, 0);
    EXPECT_LT(mercator({85.05, 0}, 0).y, 0.1);
}

TEST(BanDoSoHoa, FitFromZoom18DownTo3)
{
    struct Case {
        std::vector<DiemToaDo> diem;
        int zoom;
        double x;
        double y;
    };
    for (const Case& c : std::vector<Case>{
             {{{19.856, 105.792}, {19.765, 105.82}}, 12, 832470.3118222223, 465400.4076554859},
             {{{21.0285, 105.8542}, {10.7769, 106.7009}}, 5, 6514.404693333333, 3727.83610426613},
             // Not even zoom 3 holds half the world: zoom 3 at worst.
             {{{0, -170}, {0, 170}}, 3, 1024, 1024},
             {{{19.807, 105.776}},
              18,
              mercator({19.807, 105.776}, 18).x,
              mercator({19.807, 105.776}, 18).y},
         }) {
        const auto khung = khungVua(c.diem);
        ASSERT_TRUE(khung);
        EXPECT_EQ(khung->zoom, c.zoom);
        EXPECT_NEAR(khung->tam.x, c.x, 1e-6);
        EXPECT_NEAR(khung->tam.y, c.y, 1e-6);
    }
    EXPECT_FALSE(khungVua({}));
    // Every point fits inside the margin at the zoom found.
    const std::vector<DiemToaDo> route{{19.856, 105.792}, {19.765, 105.82}};
    const KhungNhin fitted = *khungVua(route);
    for (const DiemToaDo& point : route) {
        const DiemPx at = trenKhung(fitted, point);
        EXPECT_GE(at.x, kLeBanDo);
        EXPECT_LE(at.x, kRongBanDo - kLeBanDo);
        EXPECT_GE(at.y, kLeBanDo);
        EXPECT_LE(at.y, kCaoBanDo - kLeBanDo);
    }
}

TEST(BanDoSoHoa, ZoomKeepsTheCentreWithin3To18)
{
    const KhungNhin at10{10, {1000, 2000}};
    const KhungNhin in = doiZoom(at10, 1);
    EXPECT_EQ(in.zoom, 11);
    EXPECT_DOUBLE_EQ(in.tam.x, 2000);
    EXPECT_DOUBLE_EQ(in.tam.y, 4000);
    const KhungNhin out = doiZoom(at10, -1);
    EXPECT_EQ(out.zoom, 9);
    EXPECT_DOUBLE_EQ(out.tam.x, 500);
    EXPECT_EQ(doiZoom(KhungNhin{18, {5, 5}}, 1).zoom, 18);
    EXPECT_DOUBLE_EQ(doiZoom(KhungNhin{18, {5, 5}}, 1).tam.x, 5);
    EXPECT_EQ(doiZoom(KhungNhin{3, {5, 5}}, -1).zoom, 3);
}

TEST(BanDoSoHoa, TilesUnderTheFrame)
{
    struct Tile {
        long long x;
        long long y;
        double trai;
        double tren;
    };
    struct Case {
        KhungNhin khung;
        std::vector<Tile> tiles;
    };
    // Centre (1024, 1024) at zoom 3: the frame's corner at (814, 804), tiles 3 … 4 both ways.
    // Centre (100, 100): columns -1 … 1 (the first wrapped to 7), the row above the map left out.
    for (const Case& c : std::vector<Case>{
             {{3, {1024, 1024}},
              {{3, 3, -46, -36}, {4, 3, 210, -36}, {3, 4, -46, 220}, {4, 4, 210, 220}}},
             {{3, {100, 100}},
              {{7, 0, -146, 120},
               {0, 0, 110, 120},
               {1, 0, 366, 120},
               {7, 1, -146, 376},
               {0, 1, 110, 376},
               {1, 1, 366, 376}}},
         }) {
        const std::vector<ONenTrenKhung> tiles = oCuaKhung(c.khung);
        ASSERT_EQ(tiles.size(), c.tiles.size());
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            EXPECT_EQ(tiles[i].z, 3);
            EXPECT_EQ(tiles[i].x, c.tiles[i].x) << i;
            EXPECT_EQ(tiles[i].y, c.tiles[i].y) << i;
            EXPECT_DOUBLE_EQ(tiles[i].trai, c.tiles[i].trai) << i;
            EXPECT_DOUBLE_EQ(tiles[i].tren, c.tiles[i].tren) << i;
        }
    }
}

TEST(BanDoSoHoa, ScaleBar)
{
    // Zoom 12 at 19,8°: 0,035959 km a unit, so 5 km (139,05 units) is the first of at least 84.
    const ThuocTyLe near = thuocTyLe(KhungNhin{12, {}}, 19.8);
    EXPECT_EQ(near.km, 5);
    EXPECT_NEAR(near.doDai, 139.0469970077388, 1e-6);
    EXPECT_EQ(near.nhan, "5 km");
    // Zoom 3 at 16°: 18,81 km a unit; not even 200 km is 84 units, so 200 km it is (10,63).
    const ThuocTyLe far = thuocTyLe(KhungNhin{3, {}}, 16);
    EXPECT_EQ(far.km, 200);
    EXPECT_NEAR(far.doDai, 10.632725427604635, 1e-6);
    // Zoom 18 at the equator: 0,000597 km a unit, 0,05 km is 83,7 units, 0,1 km the first.
    EXPECT_EQ(thuocTyLe(KhungNhin{18, {}}, 0).nhan, "100 m");
}

TEST(BanDoSoHoa, LatitudeOfTheScale)
{
    const CungDuong shaped{
        {"a", "1", "3", true, maHoaPolyline(std::vector<DiemToaDo>{{12, 100}, {13, 101}})}};
    EXPECT_EQ(viDoThuoc(DiemToaDo{19, 105}, DiemToaDo{20, 105}, shaped), 19);
    EXPECT_EQ(viDoThuoc(std::nullopt, DiemToaDo{20, 105}, shaped), 20);
    EXPECT_EQ(viDoThuoc(std::nullopt, std::nullopt, shaped), 12);
    EXPECT_EQ(viDoThuoc(std::nullopt, std::nullopt, CungDuong{{"b", "2", "3", false, ""}}), 16);
}

TEST(BanDoSoHoa, BadgesHalfwayUnlessCrowded)
{
    const std::vector<std::vector<DiemPx>> shapes{
        {{0, 0}, {100, 0}},                // halfway (50, 0)
        {{40, 10}, {60, 10}},              // (50, 10): within 20 of the first badge
        {},                                // no shape
        {{200, 0}, {200, 30}, {260, 30}},  // 90 long, halfway 45 along: (215, 30)
        {{300, 300}, {320, 300}},          // (310, 300): within 20 of the site
    };
    const std::vector<DiemPx> ends{{0, 0}, {305, 305}};
    const std::vector<HuyHieuDoan> badges = huyHieuCacDoan(shapes, ends);
    ASSERT_EQ(badges.size(), 2U);
    EXPECT_EQ(badges[0].soDoan, 1);
    EXPECT_DOUBLE_EQ(badges[0].viTri.x, 50);
    EXPECT_DOUBLE_EQ(badges[0].viTri.y, 0);
    EXPECT_EQ(badges[1].soDoan, 4);
    EXPECT_DOUBLE_EQ(badges[1].viTri.x, 215);
    EXPECT_DOUBLE_EQ(badges[1].viTri.y, 30);
}

TEST(BanDoSoHoa, LegendAndTooltips)
{
    const CungDuong route{{"QL1A", "4,93", "1", true, ""},
                          {"", "1,9", "2", false, ""},
                          {"Ngõ <b>5</b> & kho", "2", "1", false, ""},
                          {"hỏng", "x", "3", false, ""},
                          {"mặc định", "0,25", "", false, ""},
                          {"dài", "1234,56", "6", false, ""}};
    // L1: 4,93 + 2 = 6,93; L3: 0,25 (no class: L3; "x" is no length).
    EXPECT_EQ(chuGiaiLoaiDuong(route), (std::vector<std::string>{"L1: 6,9 km", "L2: 1,9 km",
                                                                 "L3: 0,3 km", "L6: 1.234,6 km"}));
    EXPECT_EQ(nhanDoan(1, route[0]), "Đoạn 1. QL1A: 4,93 km, L1");
    EXPECT_EQ(nhanDoan(2, route[1]), "Đoạn 2. Không tên: 1,9 km, L2");
    EXPECT_EQ(nhanDoan(3, route[2]), "Đoạn 3. Ngõ <b>5</b> & kho: 2 km, L1");
    EXPECT_EQ(nhanDoan(4, route[3]), "Đoạn 4. hỏng: 0 km, L3");
}

}  // namespace
}  // namespace velor

/*
 * Exercises the edits made to a signature layout stored as JSON, the templates built from such
 * layouts, and the choice of page frame. An edit takes a layout and returns the changed one, so
 * the tests chain calls and compare whole values to show that nothing happened. Across the table,
 * x and width are fractions from 0 to 1, while y and height are in pixels. A dated block starts 26
 * pixels above an undated one so that their titles share a line, and several expected numbers
 * follow from that.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "sheets/page_frame.h"
#include "sheets/signature_blocks.h"
#include "sheets/signature_edit.h"
#include "sheets/signature_templates.h"

namespace velor::sheets {
namespace {

using fixture::parse;

// "a" undated at the left, "b" dated at the right; both titles on the line at y 52.
json::Value layout()
{
    return parse(R"({"khoi": [
        {"id": "a", "x": 0, "rong": 0.3, "y": 52, "cao": 78, "chucDanh": "A"},
        {"id": "b", "x": 0.6, "rong": 0.4, "y": 26, "cao": 78, "chucDanh": "B", "ngay": true},
        {"id": "c", "x": 0.1, "rong": 0.2, "y": 400, "cao": 0, "chucDanh": "C"}]})");
}

// Picks a block by its place in the list, not by id. The reference points into the layout, so
// callers keep that layout in a variable.
const json::Value& block(const json::Value& from, std::size_t i)
{
    return from.get("khoi")[i];
}

TEST(SignatureSnap, EdgesCentresAndTitleLines)
{
    struct Case {
        const char* name;
        // The order is x, width, y, height. An empty guide below means that direction did not
        // snap.
        ViTriKhoi wanted;  // block "c" dragged there
        double x;
        double y;
        std::optional<double> guideX;
        std::optional<double> guideY;
    };
    // The right edge at 0.446 + 0.15 = 0.596 is 0.004 short of 0.6, so x grows to 0.45. The centre
    // at 0.058 + 0.1 = 0.158 moves to 0.15, so x drops to 0.05. In both cases the guide is the
    // line reached, not the new x.
    const Case cases[] = {
        {"left edge 0.006 from the middle", {0.506, 0.25, 300, 0}, 0.5, 300, 0.5, std::nullopt},
        {"left edge 0.013 away stays",
         {0.513, 0.25, 300, 0},
         0.513,
         300,
         std::nullopt,
         std::nullopt},
        {"right edge to b's left", {0.446, 0.15, 300, 0}, 0.45, 300, 0.6, std::nullopt},
        {"centre to a's centre", {0.058, 0.2, 300, 0}, 0.05, 300, 0.15, std::nullopt},
        {"title within 8 pixels", {0.21, 0.15, 59, 0}, 0.21, 52, std::nullopt, 52.0},
        {"title 9 pixels away stays", {0.21, 0.15, 61, 0}, 0.21, 61, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const KetQuaBat result = batKhiDoi(layout(), "c", c.wanted);
        EXPECT_NEAR(result.viTri.x, c.x, 1e-9) << c.name;
        EXPECT_NEAR(result.viTri.y, c.y, 1e-9) << c.name;
        EXPECT_EQ(result.docX.has_value(), c.guideX.has_value()) << c.name;
        if (c.guideX && result.docX) {
            EXPECT_NEAR(*result.docX, *c.guideX, 1e-9) << c.name;
        }
        EXPECT_EQ(result.ngangY, c.guideY) << c.name;
    }
    // A lone edge snaps too: 0.592 is 0.008 from b's left edge, while 0.55 has nothing near
    // enough.
    EXPECT_NEAR(batMep(layout(), "c", 0.592), 0.6, 1e-9);
    EXPECT_NEAR(batMep(layout(), "c", 0.55), 0.55, 1e-9);
}

TEST(SignatureGeometry, IsKeptInsideTheTable)
{
    // The width is raised to its minimum of 0.08 before x is limited, which gives 1 - 0.08 = 0.92.
    const ViTriKhoi kept = rangBuoc({0.95, 0.01, -5, -3});
    EXPECT_DOUBLE_EQ(kept.rong, 0.08);
    EXPECT_DOUBLE_EQ(kept.x, 0.92);
    EXPECT_DOUBLE_EQ(kept.y, 0);
    EXPECT_DOUBLE_EQ(kept.cao, 0);
    // A width of 1.4 is cut to the full table, which leaves 0 as the only possible x.
    const json::Value moved = datViTri(layout(), "a", {-0.2, 1.4, 10, 26});
    EXPECT_DOUBLE_EQ(block(moved, 0).get("x").numberOr(-1), 0);
    EXPECT_DOUBLE_EQ(block(moved, 0).get("rong").numberOr(-1), 1);
    EXPECT_EQ(datViTri(layout(), "none", {}), layout());
}

TEST(SignatureAlignment, RowsColumnsAndEvenSpread)
{
    // "c" overlaps neither of the others vertically: it keeps its place.
    const json::Value aligned = thangHang(parse(R"({"khoi": [
        {"id": "a", "x": 0, "rong": 0.3, "y": 60, "cao": 78},
        {"id": "b", "x": 0.6, "rong": 0.4, "y": 26, "cao": 78, "ngay": true},
        {"id": "c", "x": 0.1, "rong": 0.2, "y": 400, "cao": 0}]})"),
                                          "b");
    // "b" is dated, so its title is at 26 + 26 = 52. The undated "a" has to start there, not at
    // b's own y.
    EXPECT_EQ(block(aligned, 0).get("y").numberOr(-1), 52);
    EXPECT_EQ(block(aligned, 1).get("y").numberOr(-1), 26);
    EXPECT_EQ(block(aligned, 2).get("y").numberOr(-1), 400);

    const json::Value column = thangCot(layout(), "c");  // overlaps "a" sideways only
    EXPECT_EQ(block(column, 0).get("x").numberOr(-1), 0.1);
    EXPECT_EQ(block(column, 0).get("rong").numberOr(-1), 0.2);
    EXPECT_EQ(block(column, 1).get("x").numberOr(-1), 0.6);

    // "a" and "b" overlap vertically and count as one row, so each gets half the width. "c" is
    // alone in its row and gets the right half.
    const json::Value spread = chiaDeu(layout(), "a");
    EXPECT_EQ(block(spread, 0).get("x").numberOr(-1), 0);
    EXPECT_EQ(block(spread, 0).get("rong").numberOr(-1), 0.5);
    EXPECT_EQ(block(spread, 1).get("x").numberOr(-1), 0.5);
    const json::Value alone = chiaDeu(layout(), "c");
    EXPECT_EQ(block(alone, 2).get("x").numberOr(-1), 0.5);
    EXPECT_EQ(block(alone, 2).get("rong").numberOr(-1), 0.5);
}

TEST(SignatureBlockCommands, SignersDateTextsAndRemoval)
{
    json::Value changed = themNguoiKy(themNguoiKy(layout(), "a"), "a");
    EXPECT_EQ(block(changed, 0).get("nguoiThem").asArray()->size(), 2u);
    // Signer numbers run one ahead of the list: number 2 is entry 1 of "nguoiThem".
    changed = datChu(changed, "a", "ten", 2, "Phạm Minh");
    EXPECT_EQ(block(changed, 0).get("nguoiThem")[1].get("ten").stringOr(), "Phạm Minh");
    EXPECT_EQ(datChu(changed, "a", "ten", 3, "x"), changed);  // no such signer
    changed = botNguoiKy(botNguoiKy(changed, "a"), "a");
    // Removing the last added signer drops the field instead of leaving an empty list, and a
    // further removal changes nothing.
    EXPECT_TRUE(block(changed, 0).get("nguoiThem").isNull());
    EXPECT_EQ(botNguoiKy(changed, "a"), changed);
    changed = datNgay(changed, "a", true);
    EXPECT_TRUE(block(changed, 0).get("ngay").boolOr(false));
    const std::vector<HinhKhoiKy> shapes = hinhKhoiKy(changed, 1000, 10);
    // Only a flag was set, so the date text appears when the shapes are made.
    EXPECT_EQ(shapes[0].dong.front().chu, kNgayMacDinh);
    EXPECT_EQ(xoaKhoi(changed, "b").get("khoi").asArray()->size(), 2u);
}

TEST(SignatureBlockCommands, PastedBlocksStepAwayFromOnesInTheirPlace)
{
    const json::Value copy = parse(R"({"x": 0, "rong": 0.3, "y": 52, "cao": 78})");
    // The copy lands exactly on "a" and is moved by 0.02 across and 20 pixels down.
    const json::Value once = danKhoi(layout(), copy, "p1");
    EXPECT_NEAR(block(once, 3).get("x").numberOr(-1), 0.02, 1e-9);
    EXPECT_EQ(block(once, 3).get("y").numberOr(-1), 72);
    // The second copy meets "a" and then "p1", so it moves twice and ends at 0.04.
    const json::Value twice = danKhoi(once, copy, "p2");
    EXPECT_NEAR(block(twice, 4).get("x").numberOr(-1), 0.04, 1e-9);
    EXPECT_EQ(block(twice, 4).get("id").stringOr(), "p2");
    // Sharing only y with "a" is no clash, because x differs.
    const json::Value free = danKhoi(layout(), parse(R"({"x": 0.3, "y": 52})"), "p3");
    EXPECT_EQ(block(free, 3).get("y").numberOr(-1), 52);
}

TEST(SignatureTemplates, SavingReplacesByNameWithoutIds)
{
    const json::Value first = luuMau(json::Value(), "Phòng", layout());
    ASSERT_EQ(first.asArray()->size(), 1u);
    EXPECT_TRUE(first[0].get("khoi")[0].get("id").isNull());
    // Saving "Phòng" again keeps its first place in the list, and a null layout is stored as a
    // template with no blocks.
    const json::Value twice = luuMau(luuMau(first, "Khác", layout()), "Phòng", json::Value());
    ASSERT_EQ(twice.asArray()->size(), 2u);
    EXPECT_EQ(twice[0].get("ten").stringOr(), "Phòng");
    EXPECT_TRUE(twice[0].get("khoi").asArray()->empty());
    const std::vector<MauKy> read = mauDaLuu(twice, {100, 100});
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].khoi.size(), 3u);
}

TEST(SignatureTemplates, BuiltInOnesAreSpreadWithLevelTitles)
{
    const MauKy& two = mauCoSan().front();
    EXPECT_EQ(two.ten, "Hai người ký");
    ASSERT_EQ(two.khoi.size(), 2u);
    EXPECT_EQ(two.khoi[0].get("x").numberOr(-1), 0);
    EXPECT_EQ(two.khoi[1].get("x").numberOr(-1), 0.5);
    EXPECT_EQ(two.khoi[0].get("y").numberOr(-1), 52);  // undated, one line lower
    EXPECT_EQ(two.khoi[1].get("y").numberOr(-1), 26);
    EXPECT_EQ(two.khoi[0].get("cao").numberOr(-1), 78);
    const MauKy& one = mauCoSan().back();
    EXPECT_EQ(one.khoi[0].get("x").numberOr(-1), 0.5);
    EXPECT_EQ(one.khoi[0].get("rong").numberOr(-1), 0.5);
    // Into an empty layout the blocks keep their places.
    int made = 0;
    // The id maker runs once per block in order, so the second block becomes "n1".
    const json::Value inserted = chenMauKy(json::Value(), two.khoi, [&made] {
        std::string id = "n";
        id += std::to_string(made++);
        return id;
    });
    EXPECT_EQ(block(inserted, 1).get("y").numberOr(-1), 26);
    EXPECT_EQ(block(inserted, 1).get("id").stringOr(), "n1");
    EXPECT_EQ(maKhoiMoi([] { return 35u; }), "zzzzzzzz");
}

TEST(PageFrame, PiecesScaleAndTheFrameInEffect)
{
    const std::vector<ManhKhung> lines = hinhKhung("k01", 1385, 950);
    ASSERT_EQ(lines.size(), 4u);
    // The top line starts 6 in from the left and ends 6 before the right: 1385 - 12 = 1373.
    EXPECT_EQ(lines[0], (ManhKhung{6, 6, 1373, 2.5}));
    EXPECT_TRUE(hinhKhung("khong", 100, 100).empty());
    EXPECT_TRUE(hinhKhung("k99", 100, 100).empty());
    EXPECT_EQ(hinhKhung("k17", 2770, 1900).size(), 22u);
    const json::Value remembered = parse(R"({"mau": "k23", "mauSac": "goc"})");
    // The document's own frame wins if it is known, then the remembered one, then "k01". A number
    // in place of a name counts as unknown, while "khong" is a real choice and does not fall
    // through.
    EXPECT_EQ(khungHieuLuc(parse(R"({"khungVien": {"mau": "k11"}})"), remembered), "k11");
    EXPECT_EQ(khungHieuLuc(parse(R"({"khungVien": {"mau": "k99"}})"), remembered), "k23");
    EXPECT_EQ(khungHieuLuc(parse(R"({})"), parse(R"({"mau": 3})")), "k01");
    EXPECT_EQ(khungHieuLuc(parse(R"({"khungVien": {"mau": "khong"}})")), "khong");
}

TEST(PageFrame, ChoosingTheDefaultRemovesTheSetting)
{
    const json::Value framed = chonKhung(parse(R"({"ten": "x"})"), "k25");
    EXPECT_EQ(framed.get("khungVien"), parse(R"({"mau": "k25", "mauSac": "goc"})"));
    EXPECT_TRUE(chonKhung(framed, "k01").get("khungVien").isNull());
    const json::Value remembered = parse(R"({"mau": "k25", "mauSac": "goc"})");
    EXPECT_TRUE(chonKhung(framed, "k25", remembered).get("khungVien").isNull());
    // With "k25" remembered, "k01" is no longer the default and must be written out, or the
    // document would show "k25".
    EXPECT_EQ(chonKhung(framed, "k01", remembered).get("khungVien").get("mau").stringOr(), "k01");
    EXPECT_EQ(chonKhung(framed, "k99"), framed);
    EXPECT_EQ(cacKhung().size(), 6u);
    EXPECT_EQ(cacKhung().front().ten, "Không viền");
}

}  // namespace
}  // namespace velor::sheets

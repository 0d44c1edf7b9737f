/*
 * Lays a user's stored changes over a freshly built page and checks what comes out, then checks
 * the functions that write such changes. On the reading side, JSON goes through lopPhuCua, which
 * picks the entries for one sheet key, and phuTrang, which returns the built page as goc beside
 * the displayed page as hien. On the writing side, each writer takes a document and returns the
 * changed one, so the tests feed each result into the next call and compare the JSON text. Stored
 * rows and columns are counted from 1, while the pages and size maps count from 0.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "sheets/overlay_apply.h"
#include "sheets/overlay_write.h"
#include "sheets/overlays.h"

namespace velor::sheets {
namespace {

using fixture::parse;

// Three built rows of two columns: "a0 b0", "a1 b1", "a2 b2".
Trang threeRows()
{
    return fixture::page({100, 100}, {{"a0", "b0"}, {"a1", "b1"}, {"a2", "b2"}});
}

// The key must match the sheet name inside the JSON; the documents here use "s", so the default
// fits.
TrangDaPhu shown(Trang page, std::string_view document, std::string_view key = "s")
{
    return phuTrang(std::move(page), lopPhuCua(parse(document), key));
}

TEST(RowOrder, InsertedBlankRowsDroppedIndicesAndRowsBuiltSince)
{
    // The stored order was made when the page had n = 2 rows. Index 1 comes first, -1 asks for a
    // blank row, 7 matches no row and is dropped, then comes 0. Row 2 lies beyond n, so it is
    // appended, which gives 4 rows.
    const TrangDaPhu page =
        shown(threeRows(), R"({"dongTrang": {"s": {"n": 2, "thu": [1, -1, 7, 0]}}})");
    ASSERT_EQ(page.hien.soDong(), 4u);
    EXPECT_EQ(page.hien.row(0).o[0].gt, "a1");
    // The spans count extra columns, so 1 on a two-column page means the blank row's first cell
    // covers the full width.
    const O& blank = page.hien.row(1).o[0];
    EXPECT_EQ(blank.gop, 1);
    EXPECT_TRUE(blank.xuong);
    EXPECT_EQ(page.hien.row(2).o[0].gt, "a0");
    EXPECT_EQ(page.hien.row(3).o[0].gt, "a2");  // built since the order was stored
}

TEST(SignatureRow, AppendedForBlocksWithTheirHeightAndOnCoversOneMoreRow)
{
    const std::string_view blocks =
        R"({"chuKy": {"s": {"khoi": [{"id": "a", "x": 0, "rong": 0.5, "y": 26, "cao": 78,
            "chucDanh": "NGƯỜI LẬP"}, {"id": "b", "x": 0.5, "rong": 0.5, "y": 0, "cao": 78,
            "ngay": true, "nguoiThem": [{"ten": "B"}]}]}}})";
    const TrangDaPhu page = shown(threeRows(), blocks);
    ASSERT_EQ(page.dongKy, 3u);
    EXPECT_TRUE(page.goc.row(3).ky);
    // Block b: date line, title at 26, two signers of 26 + 78 each, the last name 26 tall.
    EXPECT_EQ(page.goc.row(3).cao, 26 + 2 * (26 + 78) + 26 + 8);
    // Block b alone accounts for the expected height of 268. The signature row belongs to goc, so
    // goc also grows from 3 to 4 rows.
    EXPECT_EQ(page.goc.soDong(), 4u);

    Trang cover = threeRows();
    // A page of kind "bia" gets two rows instead of one for the same blocks: 3 + 2 = 5.
    cover.kieu = "bia";
    const TrangDaPhu covered = shown(std::move(cover), blocks);
    EXPECT_EQ(covered.goc.soDong(), 5u);
}

TEST(SignatureRow, StoredEmptyLayoutWinsOverTheDefaultAndAddsNoRow)
{
    Trang page = threeRows();
    page.kyMacDinh = parse(R"({"khoi": [{"id": "md0", "y": 26, "cao": 78}]})");
    EXPECT_TRUE(shown(page, "{}").dongKy.has_value());
    // An empty khoi list is a stored choice, unlike a missing entry, so it must not fall back to
    // kyMacDinh.
    const TrangDaPhu cleared = shown(page, R"({"chuKy": {"s": {"khoi": []}}})");
    EXPECT_FALSE(cleared.dongKy.has_value());
    EXPECT_EQ(cleared.hien.soDong(), 3u);
}

TEST(SignatureRow, OlderRowLayoutCountsItsRows)
{
    // One row: one empty line above, signing room of three lines, one dated block.
    const TrangDaPhu page = shown(threeRows(), R"({"chuKy": {"s": {"hang": [{"cachTren": 1,
        "caoKy": 3, "khoi": [{"cot": 0, "rong": 1, "ngay": true}]}]}}})");
    // A line is 26 tall, so caoKy 3 gives 78 and cachTren 1 adds 26 on top. With the date, title
    // and name lines and the closing 8, the sum is 190.
    ASSERT_TRUE(page.dongKy.has_value());
    EXPECT_EQ(page.goc.row(*page.dongKy).cao, 26 + 26 + (26 + 78) + 26 + 8);
}

TEST(HandText, ReplacesTheTextAndDropsTheFormulaButNotOnLockedCells)
{
    Trang page = threeRows();
    // Rows are held through pointers to const, so the test edits a copy and then swaps in a new
    // pointer.
    Dong row = page.row(0);
    row.o[0].ct = {"{x}"};
    row.o[0].so = Decimal(5);
    row.o[0].bang = true;
    row.o[1].lienKet = true;
    page.dong[0] = std::make_shared<const Dong>(row);
    // B1 is locked by lienKet, so its entry is skipped. The lowercase "c2" is still read as an
    // address and names a third column the page was not built with.
    const TrangDaPhu result =
        shown(page, R"({"noiDungTrang": {"s": {"A1": "tay", "B1": "bị bỏ", "c2": "thêm"}}})");
    const O& typed = result.hien.row(0).o[0];
    EXPECT_EQ(typed.gt, "tay");
    EXPECT_TRUE(typed.ct.empty());
    EXPECT_FALSE(typed.so.has_value());
    // Only the formula and the number go with the old text; the bang flag stays.
    EXPECT_TRUE(typed.bang);
    EXPECT_EQ(result.hien.row(0).o[1].gt, "b0");
    EXPECT_EQ(result.hien.row(1).o[2].gt, "thêm");  // past the page's columns
    EXPECT_EQ(result.goc.row(0).o[0].gt, "a0");     // the base page keeps the built text
}

TEST(HandText, BelowTheLastRowExtendsThePageButFarAddressesAreIgnored)
{
    // B6 is row index 5, so the page grows from 3 rows to 6 to reach it.
    const TrangDaPhu near = shown(threeRows(), R"({"noiDungTrang": {"s": {"B6": "x"}}})");
    ASSERT_EQ(near.hien.soDong(), 6u);
    EXPECT_EQ(near.hien.row(5).o[1].gt, "x");

    // Hand text may reach 1000 rows below the 3 built ones: A1003 is the last address accepted and
    // A1004 is dropped. ZZZ2 is too far right, and the merges and the style that reach outside the
    // limits are dropped whole, not clipped.
    const TrangDaPhu far = shown(
        threeRows(),
        R"({"noiDungTrang": {"s": {"A9999999": "x", "ZZZ2": "y", "A1003": "ok", "A1004": "no"}},
            "gopTrang": {"s": {"them": ["A5000:B5001", "A1:ZZ1"]}},
            "dinhDangTrang": {"s": {"B99999": {"dam": "1"}}}})");
    EXPECT_EQ(far.hien.soDong(), 1003u);
    EXPECT_EQ(far.hien.row(1002).o[0].gt, "ok");
    EXPECT_EQ(far.hien.row(1).o.size(), 2u);
    EXPECT_EQ(far.hien.row(0).o[0].gop, 0);
    EXPECT_TRUE(far.dinhDang.empty());
}

TEST(Merges, RemovingABuiltMergeAndAddingTheUsersGivesOneMerge)
{
    Trang page = fixture::page({50, 50, 50}, {{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}});
    // The built merge covers A1:B2. Its top-left cell counts the extra columns in gop and the
    // extra rows in gopDoc, and the cells of the second row are flagged biGop.
    Dong top = page.row(0);
    top.o[0].gop = 1;
    top.o[0].gopDoc = 1;
    page.dong[0] = std::make_shared<const Dong>(top);
    Dong covered = page.row(1);
    covered.o[0].biGop = true;
    covered.o[1].biGop = true;
    page.dong[1] = std::make_shared<const Dong>(covered);

    // A merge is removed by its top-left address, which has to clear both the counts there and the
    // flags on the cells it covered.
    const TrangDaPhu removed = shown(page, R"({"gopTrang": {"s": {"bo": ["A1"]}}})");
    EXPECT_EQ(removed.hien.row(0).o[0].gop, 0);
    EXPECT_EQ(removed.hien.row(0).o[0].gopDoc, 0);
    EXPECT_FALSE(removed.hien.row(1).o[0].biGop);
    EXPECT_FALSE(removed.hien.row(1).o[1].biGop);

    // The corners come in reverse and are read as A2:B3. That range shares row 2 with the built
    // merge, so the expected page needs the removal to take effect before the addition; otherwise
    // A2 would still be flagged as covered.
    const TrangDaPhu replaced =
        shown(page, R"({"gopTrang": {"s": {"bo": ["A1"], "them": ["B3:A2"]}}})");
    EXPECT_EQ(replaced.hien.row(0).o[0].gop, 0);
    const Dong& second = replaced.hien.row(1);
    EXPECT_EQ(second.o[0].gop, 1);
    EXPECT_EQ(second.o[0].gopDoc, 1);
    EXPECT_FALSE(second.o[0].biGop);
    EXPECT_TRUE(second.o[1].biGop);
    const Dong& third = replaced.hien.row(2);
    EXPECT_TRUE(third.o[0].biGop);
    EXPECT_EQ(third.o[0].gop, 1);  // keeps on-screen spans aligned
    EXPECT_TRUE(third.o[1].biGop);
    EXPECT_FALSE(third.o[2].biGop);
}

TEST(Overlays, EffectiveStyleAndFixedSizes)
{
    Trang page = threeRows();
    Dong row = page.row(0);
    row.o[0].dd = ghepKieu({dam(), giua()});
    page.dong[0] = std::make_shared<const Dong>(row);
    const TrangDaPhu result =
        shown(page, R"({"dinhDangTrang": {"s": {"A1": {"dam": "0", "chu": "#ff0000"}}},
                      "caoDongTrang": {"s": {"2": 40, "0": 50, "x": 9, "3": 3}},
                      "rongCotTrang": {"s": {"1": 80.4}}})");
    // The stored "0" overrides the built bold, while the alignment the user left alone survives.
    // Size 14 is in neither the built nor the stored style, so it comes from a default.
    const DinhDang style = result.kieu(0, 0);
    EXPECT_EQ(style.value(KhoaKieu::Dam), "0");
    EXPECT_EQ(style.value(KhoaKieu::Ngang), "giua");
    EXPECT_EQ(style.value(KhoaKieu::Chu), "#ff0000");
    EXPECT_EQ(style.value(KhoaKieu::Co), "14");
    // Row "2" becomes index 1, and the 3 stored for row "3" is raised to 8. "0" is no row number
    // and "x" no number at all, so both are dropped.
    EXPECT_EQ(result.caoCoDinh, (std::map<int, int>{{1, 40}, {2, 8}}));
    EXPECT_EQ(result.rongCoDinh, (std::map<int, int>{{0, 80}}));
}

// Stored sizes are read by one rule for the worksheet and every other sheet: a number or number
// text above zero, at least 8; zero, a negative size or anything else is no size.
TEST(Overlays, StoredSizesOfZeroOrLessAreNoSize)
{
    // Text "12" for column 4 gives 12 at index 3. The 3.6 for column 5 is above zero, so it counts
    // as a size and is raised to 8 instead of being ignored.
    const LopPhu overlays = lopPhuCua(
        parse(
            R"({"rongCotTrang": {"s": {"1": 0, "2": -5, "3": "-1", "4": "12", "5": 3.6, "6": "x"}},
                  "caoDongTrang": {"s": {"1": "0", "2": "30.4"}}})"),
        "s");
    EXPECT_EQ(overlays.rongCot, (std::map<int, int>{{3, 12}, {4, 8}}));
    EXPECT_EQ(overlays.caoDong, (std::map<int, int>{{1, 30}}));
    EXPECT_EQ(doDaiCoDinh(json::Value(0)), std::nullopt);
    EXPECT_EQ(doDaiCoDinh(json::Value("-3")), std::nullopt);
    EXPECT_EQ(doDaiCoDinh(json::Value("45")), std::optional<int>(45));
}

TEST(Writers, HandTextTypedBackToTheBuiltTextIsRemoved)
{
    json::Value document = parse(R"({"ten": "A"})");
    // The last two arguments are the new text and the text the sheet builds by itself.
    document = ghiNoiDung(document, "s", "B2", "mới", "cũ");
    EXPECT_EQ(json::write(document), R"({"ten":"A","noiDungTrang":{"s":{"B2":"mới"}}})");
    // Once the new text equals the built one, the entry goes, and so do the sheet's map and the
    // noiDungTrang member it leaves empty.
    document = ghiNoiDung(document, "s", "B2", "cũ", "cũ");
    EXPECT_EQ(json::write(document), R"({"ten":"A"})");

    // The cell gets its link formula back once the entry is gone.
    Trang page = threeRows();
    Dong row = page.row(1);
    row.o[1].ct = {"{x}"};
    page.dong[1] = std::make_shared<const Dong>(row);
    const TrangDaPhu result = phuTrang(page, lopPhuCua(document, "s"));
    EXPECT_EQ(result.hien.row(1).o[1].ct, std::vector<std::string>{"{x}"});
}

TEST(Writers, RemovingBoldFromABuiltBoldCellStoresPlain)
{
    // Each selected cell carries its built style, which the writer needs to tell whether clearing
    // a property must be recorded.
    const std::vector<OChon> cells = {{"A1", dam()}, {"B1", DinhDang()}};
    json::Value document = parse("{}");
    document = ghiDinhDang(document, "s", cells, std::vector<GiaTriKieu>{{KhoaKieu::Dam, "1"}});
    EXPECT_EQ(json::write(document),
              R"({"dinhDangTrang":{"s":{"A1":{"dam":"1"},"B1":{"dam":"1"}}}})");
    // Clearing bold drops B1's entry, since nothing is bold underneath. A1 is built bold, so it
    // needs an explicit "0" to appear plain.
    document = ghiDinhDang(document, "s", cells, std::vector<GiaTriKieu>{{KhoaKieu::Dam, ""}});
    EXPECT_EQ(json::write(document), R"({"dinhDangTrang":{"s":{"A1":{"dam":"0"}}}})");
    // Removing the format also drops the "0", so A1 shows its built bold again.
    document = xoaDinhDang(document, "s", std::vector<std::string>{"A1"});
    EXPECT_EQ(json::write(document), "{}");
}

TEST(Writers, RowHeightsAndColumnWidthsAreRoundedAndAtLeastEight)
{
    json::Value document = parse("{}");
    // Row 3 is stored under "3" unchanged, so the writers take numbers counted from 1. 40.6 rounds
    // to 41 and 2.0 is raised to 8.
    document = ghiCaoDong(document, "s", 3, 40.6);
    document = ghiCaoDong(document, "s", 4, 2.0);
    document = ghiRongCot(document, "t", 2, 120.2);
    EXPECT_EQ(json::write(document),
              R"({"caoDongTrang":{"s":{"3":41,"4":8}},"rongCotTrang":{"t":{"2":120}}})");
    // No value means no fixed height; after the last entry goes, caoDongTrang goes too, and the
    // widths of sheet "t" are untouched.
    document = ghiCaoDong(document, "s", 3, std::nullopt);
    document = ghiCaoDong(document, "s", 4, std::nullopt);
    EXPECT_EQ(json::write(document), R"({"rongCotTrang":{"t":{"2":120}}})");
}

}  // namespace
}  // namespace velor::sheets

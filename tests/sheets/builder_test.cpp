/*
 * Checks the pieces that sheet pages are put together from: column scaling, the row builder, title
 * and letterhead rows, the two-row table header and cell styles. Most tests follow one path: rows
 * are added to a SheetBuilder in order, ket() hands over the finished page, and the cells are read
 * back by row and column. Rows have no names, so the indexes used in the checks depend on the
 * order of the calls before them.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "fixture.h"
#include "sheets/builder.h"
#include "sheets/table_header.h"
#include "sheets/titles.h"

namespace velor::sheets {
namespace {

TEST(CoGianCot, ScalesToThePrintableWidthWithTheLastColumnTakingTheDifference)
{
    const std::vector<double> widths = {45, 300, 210, 125, 125, 125, 125, 125, 70};
    const std::vector<int> scaled = coGianCot(widths);
    // The widths add up to 1250 and the page has 1123, a factor of 0.8984: 45 becomes 40.4 and so
    // 40, 300 becomes 269.5 and so 270. The last column alone would round to 63, but it gets what
    // the others leave, 1123 - 1059 = 64.
    EXPECT_EQ(scaled, (std::vector<int>{40, 270, 189, 112, 112, 112, 112, 112, 64}));
    EXPECT_EQ(std::accumulate(scaled.begin(), scaled.end(), 0), kRongTrang);
}

TEST(CoGianCot, SumsExactlyForAwkwardWidths)
{
    // Thirds that do not divide evenly come out as 374, 374 and 375. A single column takes the
    // whole width, however small its own value is.
    for (const std::vector<double>& widths :
         {std::vector<double>{1, 1, 1}, std::vector<double>{0.5},
          std::vector<double>{7, 3, 9, 1, 1}}) {
        const std::vector<int> scaled = coGianCot(widths);
        EXPECT_EQ(std::accumulate(scaled.begin(), scaled.end(), 0), kRongTrang);
    }
}

TEST(SheetBuilder, PlacesCellsByColumnAndKeepsTheLaterOfTwoForOneColumn)
{
    SheetBuilder builder({1, 1, 1});
    // Column 1 is given twice and the later text wins. Column 7 does not exist on a page of three
    // columns, and its cell is dropped without an error.
    builder.dong({{1, fixture::text("a")}, {1, fixture::text("b")}, {7, fixture::text("out")}}, 40,
                 Nguon{"cong-trinh", "r1", "h1"});
    builder.trong(2);
    const Trang page = builder.ket();
    ASSERT_EQ(page.soDong(), 3u);
    EXPECT_EQ(fixture::texts(page, 0), (std::vector<std::string>{"", "b", ""}));
    EXPECT_EQ(page.row(0).cao, 40);
    EXPECT_EQ(page.row(0).nguon->dongId, "r1");
    // Blank rows still carry one cell for each column, so reading by column index works on them as
    // well.
    EXPECT_EQ(page.row(2).o.size(), 3u);
    EXPECT_FALSE(page.row(2).coNoiDung());
}

TEST(SheetBuilder, TableRowsMakeEveryColumnATableCell)
{
    SheetBuilder builder({1, 1, 1});
    O bold = fixture::text("x");
    bold.dd = dam();
    // Only column 2 is given. The other two are filled in as table cells, so the row has no gaps,
    // and the given cell keeps its text and style.
    builder.dongBang({{2, bold}});
    const Trang page = builder.ket();
    for (const O& cell : page.row(0).o) {
        EXPECT_TRUE(cell.bang);
    }
    EXPECT_EQ(page.row(0).o[2].gt, "x");
    EXPECT_EQ(page.row(0).o[2].dd.get(KhoaKieu::Dam), "1");
}

TEST(Titles, TitleLabelAndLabelValueRows)
{
    SheetBuilder builder({1, 1, 1, 1});
    dongTieuDe(builder, "BẢNG A");
    dongNhan(builder, "Công trình", "Nhà A");
    // The last argument turns the link off, as the lienKet check on this row shows; the row above
    // leaves it at its default.
    dongNhan(builder, "Hạng mục", "Móng", false);
    dongNhan(builder, "Gói thầu", "G1");
    dongNhanGiaTri(builder, 1, "Chủ đầu tư", "Sở X");
    const Trang page = builder.ket();

    const O& title = page.row(0).o[0];
    EXPECT_EQ(page.row(0).cao, 30);
    // The merge counts further columns: 3 beyond the first cover all four.
    EXPECT_EQ(title.gop, 3);
    EXPECT_EQ(title.dd, ghepKieu({dam(), giua(), coChu("16")}));

    const O& project = page.row(1).o[0];
    EXPECT_EQ(project.gt, "Công trình: Nhà A");
    EXPECT_TRUE(project.lienKet);
    EXPECT_TRUE(project.xuong);
    // The formula depends on the label: project and work item names each refer to their own key,
    // while a label such as "Gói thầu" gets none.
    EXPECT_EQ(project.ct, std::vector<std::string>{"?{ct.ten@*}"});
    const O& item = page.row(2).o[0];
    EXPECT_FALSE(item.lienKet);
    EXPECT_EQ(item.ct, std::vector<std::string>{"?{hm.ten}"});
    EXPECT_TRUE(page.row(3).o[0].ct.empty());

    const Dong& labelled = page.row(4);
    EXPECT_EQ(labelled.o[1].gt, "Chủ đầu tư:");
    EXPECT_EQ(labelled.o[2].gt, "Sở X");
    // The label sits in column 1 and the value starts in column 2, so one further column takes it
    // to the page's last one.
    EXPECT_EQ(labelled.o[2].gop, 1);
    EXPECT_TRUE(labelled.o[2].lienKet);
}

TEST(Titles, LetterheadPairsLeftAndRightLines)
{
    SheetBuilder builder({40, 150, 100, 100, 100, 100, 100, 100});
    const json::Value filled = fixture::parse(
        R"({"donViTuVan": "công ty tư vấn đức thành", "dienThoaiTuVan": "0237 3851 234"})");
    // Each call adds three rows, whatever is filled in, so the second letterhead starts at row 3.
    EXPECT_EQ(dauHoSo(builder, filled), 3);
    EXPECT_EQ(dauHoSo(builder, json::Value()), 3);
    const Trang page = builder.ket();

    EXPECT_EQ(page.row(0).o[0].gt, "CÔNG TY TƯ VẤN ĐỨC THÀNH");
    EXPECT_TRUE(page.row(0).o[0].lienKet);
    EXPECT_EQ(page.row(0).o[0].gop, 3);
    EXPECT_EQ(page.row(0).o[4].gt, "CỘNG HÒA XÃ HỘI CHỦ NGHĨA VIỆT NAM");
    EXPECT_EQ(page.row(1).o[0].gt, "Điện thoại: 0237 3851 234");
    EXPECT_EQ(page.row(2).o[0].gt, "-------------o0o-------------");
    EXPECT_EQ(page.row(2).o[4].gt, "-------------o0o-------------");

    // Without data the name becomes dots and is not linked. The phone line drops out, the rule
    // moves up into its place, and a blank line keeps the count at three.
    EXPECT_EQ(page.row(3).o[0].gt, "……………………………");
    EXPECT_FALSE(page.row(3).o[0].lienKet);
    EXPECT_EQ(page.row(4).o[0].gt, "-------------o0o-------------");
    EXPECT_EQ(page.row(5).o[0].gt, "");
}

TEST(TwoRowHeader, GroupsSpanTheirColumnsAndSingleColumnsSpanBothRows)
{
    SheetBuilder builder({1, 1, 1, 1, 1, 1});
    const std::vector<CotDau> columns = {{"STT", ""},       {"Đơn giá", "VL"},
                                         {"Đơn giá", "NC"}, {"Thành tiền", "VL"},
                                         {"Ghi chú", ""},   {"Thành tiền", "M"}};
    // Neighbouring columns with the same group name share one upper cell. A column without a lower
    // name takes both rows, and its lower cell is marked as covered.
    dauBangHaiDong(builder, columns);
    const Trang page = builder.ket();
    const Dong& upper = page.row(0);
    const Dong& lower = page.row(1);
    EXPECT_EQ(upper.o[0].gt, "STT");
    EXPECT_EQ(upper.o[0].gopDoc, 1);
    EXPECT_TRUE(lower.o[0].biGop);
    EXPECT_EQ(upper.o[1].gt, "Đơn giá");
    EXPECT_EQ(upper.o[1].gop, 1);
    EXPECT_EQ(upper.o[2].gt, "");
    EXPECT_EQ(lower.o[2].gt, "NC");
    // "Ghi chú" stands between the two "Thành tiền" columns, so they form two groups of one column
    // each, and neither spans further.
    EXPECT_EQ(upper.o[3].gop, 0);
    EXPECT_EQ(upper.o[5].gt, "Thành tiền");  // not adjacent to the other group column
    EXPECT_TRUE(upper.o[5].bang && lower.o[5].bang);
}

TEST(Style, MergesLeftToRightAndReadsDefaults)
{
    const DinhDang style = ghepKieu({dam(), giua(), DinhDang{{KhoaKieu::Ngang, "phai"}}});
    // The later style wins: "phai" replaces the alignment that giua() had set.
    EXPECT_EQ(style.get(KhoaKieu::Ngang), "phai");
    // get() tells whether a key was set, with an empty text for unset, while value() falls back to
    // the default.
    EXPECT_EQ(style.get(KhoaKieu::Font), "");
    EXPECT_EQ(style.value(KhoaKieu::Font), "Times New Roman");
    EXPECT_EQ(style.value(KhoaKieu::Co), "14");
    EXPECT_EQ(style.value(KhoaKieu::Doc), "giua");
    // Setting an empty text removes the key. Removing these two empties the style, so the defaults
    // read above were never stored in it.
    EXPECT_TRUE(style.with(KhoaKieu::Dam, "").with(KhoaKieu::Ngang, "").empty());

    const DinhDang read = DinhDang::fromJson(
        fixture::parse(R"({"dam": "1", "co": 12, "khac": "x", "chu": "#ff0000"})"));
    // The size is dropped because 12 is a number and not a text, and "khac" because it is not a
    // known key.
    EXPECT_EQ(json::write(read.toJson()), R"({"dam":"1","chu":"#ff0000"})");
}

}  // namespace
}  // namespace velor::sheets

/*
 * Checks the front pages of the dossier (outer cover, inner cover and explanatory note) by
 * building them from small JSON documents and reading the cells back. A test joins JSON fragments
 * into a document, passes it to a page builder, looks up a row by its exact label and checks other
 * rows relative to it. Distances between rows are therefore part of the layout being tested. The
 * inner cover is also held against the item summary computed from the same document. The last test
 * follows the thamTra flag through the covers, the note and the summary.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/costs/thong_tin.h"
#include "cost_sheets_fixture.h"
#include "sheets/ho_so.h"
#include "sheets/thdt_hang_muc.h"

namespace velor::sheets {
namespace {

using cost_fixture::document;
using cost_fixture::kPrices;
using cost_fixture::kRows;

// Row and column of the first cell showing exactly `text`.
std::optional<std::pair<std::size_t, std::size_t>> find(const Trang& page, std::string_view text)
{
    // Scans from the top row down and from left to right, so a text shown twice gives its first
    // place. The match covers the whole cell: "DỰ ÁN:" does not find a cell showing "DỰ ÁN: TRƯỜNG
    // HỌC XÃ".
    for (std::size_t r = 0; r < page.soDong(); ++r) {
        const Dong& row = page.row(r);
        for (std::size_t c = 0; c < row.o.size(); ++c) {
            if (row.o[c].gt == text) {
                return std::pair{r, c};
            }
        }
    }
    return std::nullopt;
}

std::size_t rowOf(const Trang& page, std::string_view text)
{
    const auto at = find(page, text);
    EXPECT_TRUE(at.has_value()) << text;
    // A missing text is recorded as a failure, but the test goes on with row 0 instead of reading
    // an empty optional. Later position failures in the same run may only follow from that.
    return at ? at->first : 0;
}

bool blank(const Trang& page, std::size_t row)
{
    return !page.row(row).coNoiDung();
}

// Members without the outer braces, so that tests can join them to other fragments with commas.
// The names are in mixed case, which lets the tests tell the lines turned to capitals from those
// left as stored.
const std::string kFull =
    R"("thongTin": {"tenDuAn": "Trường học xã", "goiThau": "Gói số 2", "dienThoaiTuVan": "0237 3852 000",
    "chuDauTu": "UBND xã Hòa Bình", "donViTuVan": "Công ty Tư vấn Sông Mã",
    "diaChiTuVan": "12 Lê Lợi", "giamDocTuVan": "Lê Văn C", "ngayLap": "Huế, ngày 2"},
    "diaDiem": "Xã Hòa Bình, Thanh Hóa")";

TEST(OuterCover, RowsOfThePartsAndTheYear)
{
    struct Case {
        std::string fields;
        std::size_t letterhead;  // rows of the letterhead
        int optional;            // project and package lines shown
    };
    // The full fields give the letterhead its fourth row and show both optional lines; a project
    // name alone adds one line and leaves the letterhead at 3.
    const Case cases[] = {
        {"", 3, 0},
        {kFull, 4, 2},
        {R"("thongTin": {"tenDuAn": "Dự án A"})", 3, 1},
    };
    for (const Case& c : cases) {
        const json::Value doc = document("[]", c.fields);
        // The year is an argument, so the expected "Năm 2027" does not depend on the clock.
        const Trang page = trangBiaNgoai(doc, 2027);
        EXPECT_TRUE(page.laBia());
        EXPECT_EQ(page.cot.size(), 8U);
        EXPECT_TRUE(blank(page, 0) && blank(page, 1));
        // For letterheads of 3 and 4 rows the larger of 5 and letterhead + 1 is 5, so the title
        // stands on row 7 in all three cases.
        const std::size_t title = rowOf(page, "HỒ SƠ DỰ TOÁN");
        // Two empty rows, the letterhead, then empty rows up to five with it (at least one).
        EXPECT_EQ(title, 2 + std::max<std::size_t>(5, c.letterhead + 1)) << c.fields;
        EXPECT_EQ(page.row(title).cao, 48);
        // gop counts the columns joined beyond the first, so 7 spans the full width of the 8
        // columns.
        EXPECT_EQ(page.row(title).at(0).gop, 7);
        EXPECT_EQ(page.row(title + 1).at(0).gt, "Số: ……./…….");
        const std::size_t works = rowOf(page, "CÔNG TRÌNH:");
        EXPECT_EQ(page.row(works).at(2).gt, "TRƯỜNG A");
        // Columns 2 to 7, which is the rest of the row beside the label.
        EXPECT_EQ(page.row(works).at(2).gop, 5);
        EXPECT_EQ(find(page, "DỰ ÁN:").has_value(), c.optional >= 1);
        // The padding below this row offsets the optional lines above it: two such lines leave 10
        // empty rows, one leaves 11 and none leaves 12.
        const std::size_t unit = rowOf(page, "ĐƠN VỊ TƯ VẤN:");
        const std::size_t year = rowOf(page, "Năm 2027");
        // Twelve empty rows, one less for each optional line, between the unit and the year.
        EXPECT_EQ(year - unit - 1, static_cast<std::size_t>(12 - c.optional)) << c.fields;
        for (std::size_t r = unit + 1; r < year; ++r) {
            EXPECT_TRUE(blank(page, r));
        }
        // Exactly one row follows the year.
        EXPECT_EQ(page.soDong(), year + 2);
        EXPECT_TRUE(page.kyMacDinh.isNull()) << "the outer cover has no signatures";
    }
}

TEST(OuterCover, ProjectLinesInCapitalsAndDotsForWhatIsMissing)
{
    const Trang full = trangBiaNgoai(document("[]", kFull), 2026);
    // Listed in page order, because the loop wants each label below the one before. Project, works
    // and package are expected in capitals; place, owner and consultant keep the case of the
    // document.
    const std::pair<std::string_view, std::string_view> lines[] = {
        {"DỰ ÁN:", "TRƯỜNG HỌC XÃ"},         {"CÔNG TRÌNH:", "TRƯỜNG A"},
        {"GÓI THẦU:", "GÓI SỐ 2"},           {"ĐỊA ĐIỂM:", "Xã Hòa Bình, Thanh Hóa"},
        {"CHỦ ĐẦU TƯ:", "UBND xã Hòa Bình"}, {"ĐƠN VỊ TƯ VẤN:", "Công ty Tư vấn Sông Mã"},
    };
    std::size_t previous = 0;
    for (const auto& [label, value] : lines) {
        const std::size_t row = rowOf(full, label);
        EXPECT_GT(row, previous) << label;
        previous = row;
        EXPECT_EQ(full.row(row).at(1).gt, label);
        EXPECT_EQ(full.row(row).at(2).gt, value);
        EXPECT_TRUE(full.row(row).at(2).lienKet && full.row(row).at(2).xuong);
    }
    // The letterhead turns the consultant's name to capitals, although the line lower on the same
    // cover does not.
    EXPECT_EQ(full.row(2).at(0).gt, "CÔNG TY TƯ VẤN SÔNG MÃ");
    EXPECT_EQ(full.row(3).at(0).gt, "Địa chỉ: 12 Lê Lợi");
    EXPECT_EQ(full.row(2).at(4).gt, "CỘNG HÒA XÃ HỘI CHỦ NGHĨA VIỆT NAM");

    const Trang empty = trangBiaNgoai(document("[]", ""), 2026);
    EXPECT_EQ(empty.row(2).at(0).gt, "……………………………");
    for (std::string_view label : {"ĐỊA ĐIỂM:", "CHỦ ĐẦU TƯ:", "ĐƠN VỊ TƯ VẤN:"}) {
        EXPECT_EQ(empty.row(rowOf(empty, label)).at(2).gt, "……………………………") << label;
    }
    // Missing place, owner and consultant keep their label and show dots, but a missing package
    // removes its line.
    EXPECT_FALSE(find(empty, "GÓI THẦU:").has_value());
}

TEST(InnerCover, ValueInFiguresAndWordsMatchesTheItemSummary)
{
    const json::Value doc = document(kRows, std::string(kPrices) + "," + kFull);
    // Built from the same document, so the cover is compared with the amount the summary shows and
    // not with a figure typed into the test.
    const Trang summary =
        dungTrangThdtHangMuc(doc, cost_fixture::item(doc), cost_fixture::compute(doc));
    const cost_fixture::Keys keys({&summary});
    const Trang page = trangBiaTrong(doc, cost_fixture::lookup());
    EXPECT_TRUE(page.laBia());
    const std::size_t row = rowOf(page, "Giá trị dự toán:");
    const O& value = page.row(row).at(3);
    EXPECT_EQ(value.gt, keys.gt("th.lamTron"));
    // Compares the number behind the text as well, since formatting could hide a difference
    // between two values.
    EXPECT_EQ(value.so, keys.o("th.lamTron").so);
    EXPECT_EQ(value.gop, 1);
    // Ends the test when the count is wrong, because the next two lines index the formulas. Their
    // order is checked too: the tm key comes before the th key.
    ASSERT_EQ(value.ct.size(), 2U);
    EXPECT_EQ(value.ct[0], "?{tm.lamTron}");
    EXPECT_EQ(value.ct[1], "?{th.lamTron@*}");
    EXPECT_EQ(page.row(row).at(5).gt, "đồng");
    const std::string words = page.row(row + 1).at(0).gt;
    // The summary closes with its amount in words, and the cover has to repeat that row letter for
    // letter.
    EXPECT_EQ(words, summary.row(summary.soDong() - 1).at(0).gt);
    EXPECT_TRUE(words.ends_with(" đồng./.")) << words;
    // No package line on the inner cover; the work items line only with several items.
    EXPECT_FALSE(find(page, "GÓI THẦU:").has_value());
    EXPECT_FALSE(find(page, "HẠNG MỤC:").has_value());
    EXPECT_EQ(rowOf(page, "HỒ SƠ DỰ TOÁN"), 6U) << "letterhead of 4 rows, then empty rows to 6";

    const json::Value& blocks = page.kyMacDinh.get("khoi");
    ASSERT_EQ(blocks.asArray()->size(), 1U);
    EXPECT_EQ(blocks[0].get("chucDanh").stringOr(), "GIÁM ĐỐC");
    EXPECT_EQ(blocks[0].get("ten").stringOr(), "Lê Văn C");
    EXPECT_EQ(blocks[0].get("chuNgay").stringOr(), "Huế, ngày 2");
    EXPECT_EQ(blocks[0].get("y").numberOr(-1), 52);
    EXPECT_EQ(blocks[0].get("cao").numberOr(-1), 104);
    // Left edge plus width comes to 1, so the block ends at the right edge. The tolerance takes up
    // the rounding of a floating-point sum.
    EXPECT_NEAR(blocks[0].get("x").numberOr(-1) + blocks[0].get("rong").numberOr(-1), 1, 1e-9);
}

TEST(InnerCover, WorkItemsLineAndNoPrice)
{
    struct Case {
        std::string items;
        std::string fields;
        // Empty means the line must be absent, which is not the same as a line without text.
        std::optional<std::string> line;
    };
    const std::string two = R"([{"id": "a", "ten": "Móng", "dong": []},
                                {"id": "b", "ten": "Thân", "dong": []}])";
    // Several items are joined with "; ", and a hangMuc text replaces the joined names. coHangMuc
    // overrides the count of items: false hides the line for two, true shows it for one.
    const Case cases[] = {
        {two, "", "Móng; Thân"},
        {two, R"("thongTin": {"hangMuc": "Toàn bộ"})", "Toàn bộ"},
        {two, R"("thongTin": {"coHangMuc": false})", std::nullopt},
        {R"([{"id": "a", "ten": "Móng", "dong": []}])", R"("thongTin": {"coHangMuc": true})",
         "Móng"},
    };
    for (const Case& c : cases) {
        // The comma is added only after a non-empty fragment; otherwise two commas in a row would
        // make the JSON invalid.
        const json::Value doc =
            fixture::parse(R"({"ten": "Trường A", )" + c.fields + (c.fields.empty() ? "" : ",") +
                           R"("hangMuc": )" + c.items + "}");
        const Trang page = trangBiaTrong(doc, cost_fixture::lookup());
        const auto at = find(page, "HẠNG MỤC:");
        // A fatal check, so at->first below is read only when the line was both expected and
        // found.
        ASSERT_EQ(at.has_value(), c.line.has_value()) << c.fields;
        if (c.line) {
            EXPECT_EQ(page.row(at->first).at(2).gt, *c.line);
        }
        const std::size_t row = rowOf(page, "Giá trị dự toán:");
        // Without an amount both rows stay in place: the value cell shows a notice, and the row in
        // words keeps only its prefix.
        EXPECT_EQ(page.row(row).at(3).gt, "(Chưa có giá)");
        EXPECT_TRUE(page.row(row).at(5).gt.empty()) << "no unit without a value";
        EXPECT_EQ(page.row(row + 1).at(0).gt, "Bằng chữ: ");
    }
}

TEST(ExplanatoryNote, LegalBasisValueAndSigners)
{
    // The page reorders the stored dates: 2026-07-01 is shown as 01/07/2026 and the period 2026-07
    // as 07/2026.
    const std::string table = R"("giaVL": {"dangDung": {"tenTinh": "Thanh Hóa", "ky": "2026-07",
        "vanBan": "số 3/CB-SXD", "ngay": "2026-07-01"}})";
    const json::Value doc = document(kRows, std::string(kPrices) + "," + kFull + "," + table);
    const Trang page = trangThuyetMinh(doc, cost_fixture::lookup());
    EXPECT_FALSE(page.laBia());
    EXPECT_TRUE(page.chenDong);
    EXPECT_EQ(page.cot.size(), 8U);
    const std::size_t title = rowOf(page, "THUYẾT MINH LẬP DỰ TOÁN");
    EXPECT_EQ(title, 5U) << "letterhead of 4 rows and one empty row";
    EXPECT_EQ(page.row(title).cao, 36);
    EXPECT_EQ(page.row(title + 1).at(0).gt, "DỰ ÁN: TRƯỜNG HỌC XÃ");
    EXPECT_EQ(page.row(title + 2).at(0).gt, "I. Căn cứ lập:");
    const std::size_t documents = rowOf(page, "1. Các văn bản:");
    // Five rows lie between the first two headings.
    EXPECT_EQ(rowOf(page, "2. Định mức:"), documents + 6);
    const std::size_t prices = rowOf(page, "3. Đơn giá:");
    EXPECT_EQ(page.row(prices + 1).at(0).gt,
              "- Công bố số 3/CB-SXD ngày 01/07/2026 về giá vật liệu xây dựng kỳ 07/2026 trên địa "
              "bàn tỉnh Thanh Hóa.");
    EXPECT_TRUE(page.row(prices + 1).at(0).xuong);
    const std::size_t value = rowOf(page, "II. Giá trị dự toán:");
    // One row of price basis stands between heading 3 and part II.
    EXPECT_EQ(value, prices + 2);
    EXPECT_EQ(page.row(value).at(0).gop, 2);
    EXPECT_FALSE(page.row(value).at(3).gt.empty());
    EXPECT_EQ(page.row(value).at(5).gt, "đồng");
    EXPECT_TRUE(page.row(value + 1).at(0).gt.starts_with("Bằng chữ: "));
    EXPECT_EQ(page.soDong(), value + 2);

    const json::Value& blocks = page.kyMacDinh.get("khoi");
    ASSERT_EQ(blocks.asArray()->size(), 2U);
    EXPECT_EQ(blocks[0].get("chucDanh").stringOr(), "CHỦ ĐẦU TƯ");
    // The fallback of -1 matters here: with 0, a missing x would pass for the expected left edge.
    EXPECT_EQ(blocks[0].get("x").numberOr(-1), 0);
    EXPECT_EQ(blocks[0].get("y").numberOr(-1), 26) << "its title on the other's title line";
    EXPECT_EQ(blocks[1].get("chucDanh").stringOr(), "ĐƠN VỊ LẬP");
    EXPECT_EQ(blocks[1].get("ten").stringOr(), "Lê Văn C");
    EXPECT_EQ(blocks[1].get("y").numberOr(-1), 0);
    EXPECT_EQ(blocks[1].get("cao").numberOr(-1), 104);
}

TEST(ExplanatoryNote, SiteProvinceWithoutTableAndTheNameLine)
{
    struct Case {
        std::string fields;
        std::string_view nameLine;
        std::string_view province;
    };
    // Without a price table the province is taken from the site. In the last case "Thanh Hóa"
    // stands in the middle and is not used, and the end names two provinces, so dots are shown.
    const Case cases[] = {
        {R"("diaDiem": "Xã Hòa Bình, Thanh Hóa")", "CÔNG TRÌNH: TRƯỜNG A", "tỉnh Thanh Hóa"},
        {R"("diaDiem": "Phường 1, Hồ Chí Minh")", "CÔNG TRÌNH: TRƯỜNG A", "thành phố Hồ Chí Minh"},
        {R"("diaDiem": "Phường 1, Thanh Hóa, Huế và Nghệ An")", "CÔNG TRÌNH: TRƯỜNG A",
         "tỉnh ………………"},
    };
    for (const Case& c : cases) {
        const Trang page = trangThuyetMinh(document("[]", c.fields), cost_fixture::lookup());
        // With no project name, the line under the title names the works instead.
        EXPECT_EQ(page.row(rowOf(page, "THUYẾT MINH LẬP DỰ TOÁN") + 1).at(0).gt, c.nameLine);
        const std::size_t prices = rowOf(page, "3. Đơn giá:");
        EXPECT_EQ(page.row(prices + 1).at(0).gt,
                  "- Công bố số ………… ngày …/…/…… về giá vật liệu xây dựng trên địa bàn " +
                      std::string(c.province) + ".")
            << c.fields;
        const std::size_t value = rowOf(page, "II. Giá trị dự toán:");
        EXPECT_EQ(page.row(value).at(3).gt, "(Chưa có giá)");
    }
}

TEST(Dossier, TheReviewedDossierChangesTitlesHeadingAndSigners)
{
    // One flag changes the titles of both covers, the title and first heading of the note, and the
    // signers' titles on the note and the summary.
    const json::Value doc =
        document("[]", R"("thongTin": {"thamTra": true, "kySuLap": "An", "chuTri": "Bình"})");
    EXPECT_TRUE(find(trangBiaNgoai(doc, 2026), "HỒ SƠ DỰ TOÁN THẨM TRA").has_value());
    EXPECT_TRUE(
        find(trangBiaTrong(doc, cost_fixture::lookup()), "HỒ SƠ DỰ TOÁN THẨM TRA").has_value());
    const Trang note = trangThuyetMinh(doc, cost_fixture::lookup());
    EXPECT_TRUE(find(note, "THUYẾT MINH DỰ TOÁN THẨM TRA").has_value());
    EXPECT_TRUE(find(note, "I. Căn cứ thẩm tra:").has_value());
    EXPECT_EQ(note.kyMacDinh.get("khoi")[1].get("chucDanh").stringOr(), "ĐƠN VỊ THẨM TRA");
    const Trang summary =
        dungTrangThdtHangMuc(doc, cost_fixture::item(doc), cost_fixture::compute(doc));
    EXPECT_EQ(summary.kyMacDinh.get("khoi")[0].get("chucDanh").stringOr(), "NGƯỜI THẨM TRA");
    EXPECT_EQ(summary.kyMacDinh.get("khoi")[1].get("chucDanh").stringOr(), "CHỦ TRÌ THẨM TRA");
}

}  // namespace
}  // namespace velor::sheets

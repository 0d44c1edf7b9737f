/*
 * Builds the page of one work item from short JSON rows and checks its texts, formulas, row
 * numbers and merges. Each test passes its rows through build(), which computes the item first and
 * then lays out the page from the document, the results and the column view. Cells are then found
 * by key, such as "o.t1.kl" for the kl column of row t1, so most checks do not depend on where a
 * cell stands. Where positions matter, the page starts with four title rows and two header rows.
 */
#include <gtest/gtest.h>

#include "core/worksheet/compute_work_item.h"
#include "fixture.h"
#include "sheets/cong_trinh_formulas.h"
#include "sheets/cong_trinh_page.h"
#include "sheets/reference.h"

namespace velor::sheets {
namespace {

using fixture::parse;

// Keeps the document next to its page, so that a test can go back to the rows the page was made
// from.
struct Built {
    json::Value document;
    TrangCongTrinh page;

    // The cell bearing a key, or a blank cell.
    const O& cell(std::string_view key) const
    {
        // Static, so that a reference to it can be returned. A key that is not on the page
        // therefore reads as a cell with empty text, no key and no formula instead of failing.
        static const O none;
        for (const DongPtr& row : page.trang.dong) {
            for (const O& one : row->o) {
                if (one.khoa == key) {
                    return one;
                }
            }
        }
        return none;
    }
    std::string formula(std::string_view key) const
    {
        const O& one = cell(key);
        // An empty result stands both for a cell without formulas and for a key that is not on the
        // page.
        return one.ct.empty() ? std::string() : std::string(one.ct.front());
    }
    std::vector<std::string> column(std::string_view id) const
    {
        std::vector<std::string> out;
        // Starts after the four title and two header rows and stops before the last row, which
        // holds the item's total.
        for (std::size_t r = 6; r + 1 < page.trang.soDong(); ++r) {
            const std::string& key = page.trang.row(r).o[indexOf(id)].khoa;
            out.push_back(page.trang.row(r).o[indexOf(id)].gt + "|" + key);
        }
        return out;
    }
    std::size_t indexOf(std::string_view id) const
    {
        const Dong& names = page.trang.row(5);
        for (std::size_t c = 0; c < names.o.size(); ++c) {
            const Dong& upper = page.trang.row(4);
            // A single column has its name in the upper header row and a covered cell below it; a
            // grouped column has its own name in the lower row. So the upper text is used just
            // where the lower cell is covered.
            const std::string& name = names.o[c].biGop ? upper.o[c].gt : names.o[c].gt;
            // The id must be a known column, because the lookup is dereferenced without a check. A
            // column without a lower name is matched by its upper one.
            if (name == cotCongTrinh(id)->duoi ||
                (cotCongTrinh(id)->duoi.empty() && name == cotCongTrinh(id)->tren)) {
                return c;
            }
        }
        // Records the failure and goes on with column 0, because a helper that returns a value
        // cannot use the fatal assertions.
        ADD_FAILURE() << "no column " << id;
        return 0;
    }
};

Built build(std::string_view rows, std::string_view view = "{}", std::string_view extra = "")
{
    std::string text = R"({"ten": "Trường A", )";
    // Inserted before "hangMuc", so a non-empty extra has to end with a comma. Likewise, rows has
    // to contain the "dong" key itself, since the item's array of rows is read right away.
    text += extra;
    text += R"("hangMuc": [{"id": "hm1", "ten": "Nhà B", )";
    text += rows;
    text += "}]}";
    json::Value document = parse(text);
    const json::Value& item = document.get("hangMuc")[0];
    // The page shows computed numbers, so the item is computed from the same rows and document
    // before the page is laid out.
    const auto result = computeWorkItem(*item.get("dong").asArray(), document, TraMa());
    return {document, dungTrangCongTrinh(document, item, *result, trangThaiCotTuJson(parse(view)))};
}

// One task measured by two lines: 2x3 gives 6 and -1 takes one off, so the task's quantity is 5.
constexpr std::string_view kMeasuredTask = R"("dong": [
    {"id": "t1", "loai": "congtac", "ten": "Đào móng", "donVi": "m3"},
    {"id": "l1", "loai": "diengiai", "ten": "2x3"},
    {"id": "l2", "loai": "diengiai", "ten": "-1"}])";

TEST(CongTrinhPage, MeasuredTaskSumsItsLinesAndEachLineItsFormula)
{
    const Built built = build(kMeasuredTask);
    const O& quantity = built.cell("o.t1.kl");
    EXPECT_EQ(quantity.gt, "5");
    EXPECT_EQ(quantity.so, Decimal(5));
    // Each line is rounded to 4 places by its own formula, and the task sums the range from its
    // first line to its last and rounds again.
    EXPECT_EQ(built.formula("o.t1.kl"), "ROUND(SUM({o.l1.klMot}:{o.l2.klMot});4)");
    EXPECT_EQ(built.formula("o.l1.klMot"), "ROUND((2x3);4)");
    EXPECT_EQ(built.cell("o.l1.klMot").gt, "6");
    const O& line = built.cell("o.l2.ten");
    // A line shows its expression and its result together. A zero-width space follows the leading
    // minus, so comparing with a plainly typed "-1 = -1" would fail.
    EXPECT_EQ(line.gt, "-\u200b1 = -1");
    EXPECT_EQ(line.dd.get(KhoaKieu::Chu), kMauXanhDuong);
    EXPECT_EQ(line.dd.get(KhoaKieu::Nghieng), "1");
    EXPECT_TRUE(line.xuong);
    EXPECT_EQ(built.formula("o.t1.dgVL"), "{dg.t1.VL}");
    // Amounts are rounded to whole units, unlike quantities, which keep 4 places.
    EXPECT_EQ(built.formula("o.t1.ttNC"), "ROUND({o.t1.kl}*{o.t1.dgNC};0)");
    EXPECT_EQ(built.cell("o.t1.hsM").gt, "1");
    // A coefficient that was not typed shows 1 as a plain value, without a formula behind it.
    EXPECT_TRUE(built.formula("o.t1.hsM").empty());
}

TEST(CongTrinhPage, WithoutTheLineQuantityColumnTheTaskQuantityHasNoFormula)
{
    const Built built = build(kMeasuredTask, R"({"anRieng": ["klMot"]})");
    EXPECT_EQ(built.cell("o.t1.kl").gt, "5");
    // The number is still computed from the lines, but a sum over cells that are not on the page
    // would point nowhere, so the formula is left out.
    EXPECT_TRUE(built.formula("o.t1.kl").empty());
    EXPECT_EQ(built.cell("o.l1.klMot").khoa, "");
}

TEST(CongTrinhPage, TypedQuantitiesHaveAFormulaOnlyWhenTheyAreFormulas)
{
    // Five ways to a quantity: a plain number, a formula, dimensions, a reference to another row,
    // and text that is neither a number nor a formula.
    const Built built = build(R"("dong": [
        {"id": "a", "loai": "congtac", "ten": "A", "klNhap": "12,5"},
        {"id": "b", "loai": "congtac", "ten": "B", "klNhap": "=2*3"},
        {"id": "c", "loai": "congtac", "ten": "C", "dai": "2", "rong": "1,5", "sl": "3"},
        {"id": "d", "loai": "congtac", "ten": "D", "klNhap": "{a!kl}*2"},
        {"id": "e", "loai": "congtac", "ten": "E", "klNhap": "ghi chú"}])");
    // A plain number keeps its decimal comma as typed.
    EXPECT_EQ(built.cell("o.a.kl").gt, "12,5");
    EXPECT_TRUE(built.formula("o.a.kl").empty());
    EXPECT_EQ(built.formula("o.b.kl"), "ROUND(2*3;4)");
    EXPECT_EQ(built.cell("o.c.kl").gt, "9");
    // With no typed quantity the dimensions are multiplied: 2 * 1,5 * 3 = 9.
    EXPECT_EQ(built.formula("o.c.kl"), "ROUND({o.c.dai}*{o.c.rong}*{o.c.sl};4)");
    // The reference {a!kl} is rewritten to the key of that cell on the page.
    EXPECT_EQ(built.formula("o.d.kl"), "ROUND({o.a.kl}*2;4)");
    EXPECT_TRUE(built.formula("o.e.kl").empty());
}

TEST(CongTrinhPage, DimensionFormulasTakeTheLineDimensions)
{
    constexpr std::string_view rows = R"("dong": [
        {"id": "t", "loai": "congtac", "ten": "T", "congThucKT": "2*(D+R)*C"},
        {"id": "l", "loai": "diengiai", "ten": "Tường", "dai": "4", "cao": "3", "heSoCK": "0,5"},
        {"id": "m", "loai": "diengiai", "ten": "Cột", "dai": "x", "congThucKT": "D*D"}])";
    const Built built = build(rows);
    // The line has no formula of its own and takes the task's, with D = 4, C = 3 and no R, which
    // counts as 0: 2 * (4 + 0) * 3 = 24, times the coefficient 0,5 gives 12.
    EXPECT_EQ(built.cell("o.l.klMot").gt, "12");
    EXPECT_EQ(built.formula("o.l.klMot"), "ROUND((2*({o.l.dai}+0)*{o.l.cao})*{o.l.heSoCK};4)");
    // A dimension that is not a plain number is written as its own formula.
    EXPECT_EQ(built.formula("o.m.klMot"), "ROUND(((x)*(x));4)");

    // Dimensions whose columns are not on the page are written as their texts.
    const CongThucCongTrinh offPage(*built.document.get("hangMuc")[0].get("dong").asArray(),
                                    [](std::string_view) { return false; });
    // The argument is the row's index in the item's array: 1 is line "l" and 0 is its task.
    EXPECT_EQ(offPage.klMot(1), "ROUND((2*((4)+0)*(3))*(0,5);4)");
    EXPECT_EQ(offPage.kl(0), "");  // its lines' column is not on the page either
}

TEST(CongTrinhPage, HiddenRowsAreLeftOutButKeepTheirNumbers)
{
    const Built built = build(R"("dong": [
        {"id": "a", "loai": "congtac", "ten": "A"},
        {"id": "b", "loai": "congtac", "ten": "B", "an": true},
        {"id": "c", "loai": "congtac", "ten": "C", "sttNhap": "3a"},
        {"id": "d", "loai": "congtac", "ten": "D"}])");
    // Row b is hidden but still uses up number 2. The typed "3a" replaces only the text of the
    // third row, so the fourth task still gets 4.
    EXPECT_EQ(built.column("stt"),
              (std::vector<std::string>{"1|o.a.stt", "3a|o.c.stt", "4|o.d.stt"}));
}

TEST(CongTrinhPage, SubtotalsAndTheItemTotalsSumRunsOfTasks)
{
    const Built built = build(R"("dong": [
        {"id": "h", "loai": "nhom", "ten": " Phần móng ", "danhSo": "lama"},
        {"id": "t1", "loai": "congtac", "ten": "A"},
        {"id": "t2", "loai": "congtac", "ten": "B"},
        {"id": "s", "loai": "tongnhom", "ten": "TỔNG ĐẦU MỤC", "dauMuc": "h"},
        {"id": "t3", "loai": "congtac", "ten": "C"}])");
    const std::map<std::string, std::string>& named = built.page.trang.khoaCongThuc;
    // Tasks are summed in unbroken runs. The subtotal row ends the first run, which keeps its own
    // amount from being counted twice, and a run of one task is written as a range from that cell
    // to itself.
    EXPECT_EQ(named.at("tong.VL"), "SUM({o.t1.ttVL}:{o.t2.ttVL})+SUM({o.t3.ttVL}:{o.t3.ttVL})");
    EXPECT_EQ(named.size(), 3u);
    // The subtotal belongs to the heading named in dauMuc and covers t1 and t2; t3 comes after it
    // and is left out.
    EXPECT_EQ(built.formula("o.s.ttM"), "SUM({o.t1.ttM}:{o.t2.ttM})");
    // The heading's name is added to the subtotal's text without the spaces around it.
    EXPECT_EQ(built.cell("o.s.ten").gt, "TỔNG ĐẦU MỤC: Phần móng");
    EXPECT_EQ(built.cell("o.s.ten").dd.get(KhoaKieu::Dam), "1");
    EXPECT_EQ(built.cell("o.h.stt").gt, "I");
    EXPECT_EQ(built.cell("o.h.ma").gt, "*");
    EXPECT_EQ(built.cell("o.t1.stt").gt, "1");

    const Built noAmounts =
        build(R"("dong": [{"id": "t", "loai": "congtac", "ten": "A"}])", R"({"an": ["tt"]})");
    // The totals refer to cells of the amount columns, so hiding those leaves no total to name.
    EXPECT_TRUE(noAmounts.page.trang.khoaCongThuc.empty());
}

TEST(CongTrinhPage, TitleRowsColumnNamesAndTotalRow)
{
    const Built built =
        build(R"("gopO": [], "dong": [{"id": "t", "loai": "congtac", "ten": "A"}])",
              R"({"cot": [{"id": "ten", "rong": 300}, {"id": "stt", "ghim": "trai"},
                    {"id": "donVi"}, {"id": "dai"}, {"id": "rong"}, {"id": "kl", "an": true},
                    {"id": "nguonGia"}, {"id": "khac"}]})",
              R"("noiDungTrang": {"cong-trinh:hm1": {"__dau_congTrinh__!stt": "Ghi"}},
           "caoDongTrang": {"cong-trinh:hm1": {"__dau_tieuDe__": 50, "__thm__": 40}},)");
    const Trang& page = built.page.trang;
    // The pinned "stt" comes first although it is listed second. The hidden "kl" takes no place,
    // and neither do "nguonGia" and "khac". Only "ten" was given a width; the other four columns
    // use their own defaults.
    EXPECT_EQ(page.cot, (std::vector<int>{46, 300, 70, 56, 56}));
    // Four title rows, two header rows, one task and the total.
    ASSERT_EQ(page.soDong(), 8u);
    EXPECT_EQ(page.row(0).o[0].gt, std::string(kTieuDeCongTrinh));
    EXPECT_EQ(page.row(0).o[0].gop, 4);
    EXPECT_EQ(page.row(0).cao, 50);
    // Only rows with a stored height get one; this row stays without a value.
    EXPECT_EQ(page.row(1).cao, std::nullopt);
    // A hand text before the description column moves the title to that column.
    EXPECT_EQ(page.row(2).o[0].gt, "Ghi");
    EXPECT_EQ(page.row(2).o[1].gt, "Công trình: Trường A");
    EXPECT_EQ(page.row(2).o[1].khoa, "ct.ten");
    // Starting in column 1, the title covers 3 further columns up to the last one. The row below
    // has no hand text and still starts in column 0.
    EXPECT_EQ(page.row(2).o[1].gop, 3);
    EXPECT_EQ(page.row(3).o[0].gt, "Hạng mục: Nhà B");
    EXPECT_EQ(page.row(3).o[0].khoa, "hm.ten");

    const Dong& upper = page.row(4);
    const Dong& lower = page.row(5);
    EXPECT_EQ(upper.o[0].gt, "STT");
    EXPECT_EQ(upper.o[0].gopDoc, 1);
    EXPECT_TRUE(lower.o[0].biGop);
    EXPECT_EQ(upper.o[3].gt, "Diễn giải tính toán");
    // The group spans just the two dimension columns that are on the page, "dai" and "rong".
    EXPECT_EQ(upper.o[3].gop, 1);
    EXPECT_EQ(lower.o[4].gt, "Rộng");
    EXPECT_EQ(upper.cao, 28);
    EXPECT_EQ(lower.cao, 46);
    EXPECT_TRUE(upper.o[4].bang);

    const Dong& task = page.row(6);
    // The source names the sheet, the row's id and the work item's id, which leads from a shown
    // row back to its data.
    EXPECT_EQ(task.nguon, (Nguon{"cong-trinh", "t", "hm1"}));
    EXPECT_EQ(task.o[0].dd.get(KhoaKieu::Ngang), "giua");
    EXPECT_EQ(task.o[1].dd.get(KhoaKieu::Ngang), "trai");
    EXPECT_EQ(task.o[3].dd.get(KhoaKieu::Ngang), "phai");
    EXPECT_EQ(task.o[1].dd.get(KhoaKieu::Co), "13");

    const Dong& total = page.row(7);
    EXPECT_EQ(total.o[1].gt, "TỔNG HẠNG MỤC");
    EXPECT_TRUE(total.o[4].bang);
    EXPECT_EQ(total.cao, 40);
    // Heights set by hand are listed by one-based sheet row, so page rows 0 and 7 appear as 1 and
    // 8. The header rows have built-in heights and are not listed.
    EXPECT_EQ(built.page.caoTay, (std::map<int, int>{{1, 50}, {8, 40}}));
}

TEST(CongTrinhPage, TypedCellTextsReferencesAndFormats)
{
    const Built built = build(R"("dong": [
        {"id": "t", "loai": "congtac", "ten": "Xây {u!kl} lần", "ma": "AB.1",
         "oNhap": {"kl": "={u!kl}*2", "ttVL": "9"}, "dinhDang": {"ten": {"dam": "1"}},
         "caoDong": 60},
        {"id": "u", "loai": "congtac", "ten": "Gạch", "klNhap": "4", "an": true},
        {"id": "h", "loai": "nhom", "ten": "Đầu {zz!kl}"}])");
    // Hidden rows keep their numbers in the grid's A1 addresses (row u is sheet row 8).
    EXPECT_EQ(built.cell("o.t.ten").gt, "Xây L8 lần");
    EXPECT_EQ(built.cell("o.t.ten").dd.get(KhoaKieu::Dam), "1");
    // A typed cell text wins over the computed quantity. Its reference is shown as an address and
    // the cell carries no page formula.
    EXPECT_EQ(built.cell("o.t.kl").gt, "=L8*2");
    EXPECT_TRUE(built.formula("o.t.kl").empty());
    // A plain number typed over an amount takes that cell's formula away too.
    EXPECT_TRUE(built.formula("o.t.ttVL").empty());
    // A reference to a row that does not exist becomes an error mark within the text; the words
    // around it stay.
    EXPECT_EQ(built.cell("o.h.ten").gt, "Đầu #REF!");
    // Row t is the first after the six title and header rows, so its height is filed under sheet
    // row 7.
    EXPECT_EQ(built.page.caoTay.at(7), 60);
}

TEST(CongTrinhPage, MergesOfShownRowsAndColumns)
{
    const Built built = build(R"("dong": [
        {"id": "a", "loai": "congtac", "ten": "A", "an": true},
        {"id": "b", "loai": "congtac", "ten": "B"},
        {"id": "c", "loai": "congtac", "ten": "C"}],
        "gopO": [{"tuDong": "a", "denDong": "c", "tuCot": "stt", "denCot": "ma"},
                 {"tuDong": "b", "denDong": "c", "tuCot": "stt", "denCot": "ma"},
                 {"tuDong": "c", "denDong": "b", "tuCot": "stt", "denCot": "ma"},
                 {"tuDong": "b", "denDong": "b", "tuCot": "ma", "denCot": "kyHieuBV"},
                 {"tuDong": "b", "denDong": "c", "tuCot": "kyHieuBV", "denCot": "nguonDM"}])");
    // Five merges go in and one comes out, over rows b and c from "stt" to "ma". Rows count as
    // shown here: with a hidden, b is sheet row 7 and c is row 8.
    EXPECT_EQ(built.page.gop, std::vector<std::string>{"A7:C8"});
}

}  // namespace
}  // namespace velor::sheets

/*
 * Checks the arithmetic that turns a sheet into printed pages: text widths, line breaks, column
 * widths, row heights, margins, scale and the split into pages. Text is measured at a fixed 7 px
 * per character, so the expected numbers can be worked out by hand. The steps are tested apart on
 * small inputs, yet they build on one another: column widths come from text widths, row heights
 * from column widths, and pages from row heights. Covers have a fitting step of their own that
 * makes the rows fill one page.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "fixture.h"
#include "sheets/layout_sizes.h"
#include "sheets/margins.h"
#include "sheets/overlay_apply.h"
#include "sheets/pagination.h"
#include "sheets/text_lines.h"
#include "sheets/text_measure.h"

namespace velor::sheets {
namespace {

const DoTheoKyTu kSeven;
const PhongChu kFont;

TEST(TextMeasure, SevenPixelsPerCharacterAsTheWebCountsThem)
{
    // Counted in UTF-16 units and not in bytes: the eight characters of "Đào móng" give 8 x 7 =
    // 56, although the UTF-8 text is longer.
    EXPECT_EQ(kSeven.rong(kFont, "Đào móng"), 56);
    EXPECT_EQ(kSeven.rong(kFont, "2x3+\u200b4"), 35);  // a zero-width space takes no room
    EXPECT_EQ(kSeven.rong(kFont, "\U0001F600"), 14);   // two UTF-16 units
    EXPECT_EQ(cssFont(PhongChu{"Arial", 13, true, true}), "italic 700 13px \"Arial\"");
    EXPECT_EQ(cssFont(kFont), "14px \"Times New Roman\"");
    // The size "x" is not a number, so the default of 14 stays, while "1" turns bold on.
    const PhongChu read = phongChuCua(DinhDang{{KhoaKieu::Co, "x"}, {KhoaKieu::Dam, "1"}});
    EXPECT_EQ(read.co, 14);
    EXPECT_TRUE(read.dam);
}

// A measure that counts its calls, which lets the test tell a remembered width from a new
// measurement. The width itself is only the byte length and is not checked.
class Counting final : public TextMeasure {
public:
    double rong(const PhongChu&, std::string_view text) const override
    {
        ++calls;
        return static_cast<double>(text.size());
    }
    // Mutable because rong is const in the interface but still has to count.
    mutable int calls = 0;
};

TEST(TextMeasure, CacheRemembersByFontAndTextAndEmptiesWhenFull)
{
    const Counting inner;
    const DoCoNho cache(inner, 2);
    cache.rong(kFont, "a");
    cache.rong(kFont, "a");
    // The same text in another font is an entry of its own, so this is the second real
    // measurement.
    cache.rong(PhongChu{"Arial"}, "a");
    EXPECT_EQ(inner.calls, 2);
    EXPECT_EQ(cache.size(), 2u);
    cache.rong(kFont, "b");  // a third entry is more than the cache holds
    // Going over the limit empties the cache, the new entry included. "a" is therefore measured
    // again below, and the calls go from 2 to 3 for "b" and to 4 for "a".
    EXPECT_EQ(cache.size(), 0u);
    cache.rong(kFont, "a");
    EXPECT_EQ(inner.calls, 4);
}

TEST(TextLines, WordsAndWrappedLineCounts)
{
    // Blanks, tabs, line ends and zero-width spaces all separate words, and a run of them leaves
    // no empty piece. The escape takes exactly four hex digits, so the c after 200b is a letter of
    // the text.
    EXPECT_EQ(tachTu("  a  b\u200bc\td\n"), (std::vector<std::string_view>{"a", "b", "c", "d"}));
    EXPECT_EQ(tachTu("\u200b"), std::vector<std::string_view>{});
    struct Case {
        std::string_view text;
        double width;
        int lines;
    };
    // A line may be exactly as wide as the limit. A single word wider than the limit stays whole
    // on one line, and an empty text still counts as one line.
    const Case cases[] = {
        {"aa bb cc", 35, 2},  // "aa bb" is exactly 35
        {"aa bb cc", 34, 3},
        {"mộtchữrấtdàikhôngngắtđược", 20, 1},
        {"", 10, 1},
        // a zero-width space joins its pieces without a blank: "abc" is 21 wide
        {"a\u200bb\u200bc", 21, 1},
        {"a\u200bb\u200bc", 20, 2},
        {"a\u200b b\u200bc", 21, 2},
    };
    for (const Case& one : cases) {
        EXPECT_EQ(soDongChu(kFont, one.text, one.width, kSeven), one.lines) << one.text;
    }
    EXPECT_EQ(rongTuDaiNhat(kFont, "ab abcd a", kSeven), 28);
}

TEST(TextLines, ZeroWidthSpacesBreakWithoutABlank)
{
    // sauKhoang tells whether a real blank stood before the piece. The run before "=" holds a
    // blank, so it is true; the two zero-width spaces before "1" hold none, so it is false.
    const std::vector<ManhChu> pieces =
        tachManh("A-\u200bC: 3,2x1,6/\u200b100 \u200b=\u200b\u200b1");
    ASSERT_EQ(pieces.size(), 6u);
    const std::pair<std::string_view, bool> expected[] = {{"A-", false},      {"C:", false},
                                                          {"3,2x1,6/", true}, {"100", false},
                                                          {"=", true},        {"1", false}};
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        EXPECT_EQ(pieces[k].chu, expected[k].first) << k;
        EXPECT_EQ(pieces[k].sauKhoang, expected[k].second) << k;
    }
    // 7 px a character: "(6,8+" is 35, "(6,8+8,2)x2" 77.
    const std::string_view formula = "(6,8+\u200b8,2)x2+\u200b(3,2+\u200b3,1)";
    EXPECT_EQ(dongChu(kFont, formula, 1000, kSeven),
              (std::vector<std::string>{"(6,8+8,2)x2+(3,2+3,1)"}));
    // The first two pieces make 12 characters, 12 x 7 = 84, which just fits; the next piece opens
    // a new line.
    EXPECT_EQ(dongChu(kFont, formula, 84, kSeven),
              (std::vector<std::string>{"(6,8+8,2)x2+", "(3,2+3,1)"}));
    EXPECT_EQ(dongChu(kFont, formula, 10, kSeven),
              (std::vector<std::string>{"(6,8+", "8,2)x2+", "(3,2+", "3,1)"}));
    // With false as the last argument nothing is wrapped, even at 10 px, but the zero-width spaces
    // are still dropped.
    EXPECT_EQ(dongChu(kFont, formula, 10, kSeven, false),
              (std::vector<std::string>{"(6,8+8,2)x2+(3,2+3,1)"}));
    EXPECT_EQ(dongChu(kFont, "a  b", 7, kSeven), (std::vector<std::string>{"a", "b"}));
    // Two blanks between words shrink to one, so the line is 3 x 7 = 21 px and fits exactly.
    EXPECT_EQ(dongChu(kFont, "a  b", 21, kSeven), (std::vector<std::string>{"a b"}));
    // A mortar's components are indented by the blanks they start with; a continuation line is
    // not ("  ab" is 28 px, "  ab cd" 49).
    EXPECT_EQ(dongChu(kFont, "    + Xi măng PCB30", 1000, kSeven),
              (std::vector<std::string>{"    + Xi măng PCB30"}));
    EXPECT_EQ(dongChu(kFont, "  - Nước", 1000, kSeven, false),
              (std::vector<std::string>{"  - Nước"}));
    EXPECT_EQ(dongChu(kFont, "  ab cd", 35, kSeven), (std::vector<std::string>{"  ab", "cd"}));
    EXPECT_EQ(dongChu(kFont, "  ab cd", 7, kSeven), (std::vector<std::string>{"  ab", "cd"}));
    // Blanks alone give no line at all, whereas soDongChu counts 1 for an empty text.
    EXPECT_EQ(dongChu(kFont, "   ", 100, kSeven), (std::vector<std::string>{}));
}

// Adds an empty overlay, since the width and height functions are given an overlaid page.
TrangDaPhu plain(Trang page)
{
    return phuTrang(std::move(page), LopPhu{});
}

TEST(ColumnWidths, WidenToSingleColumnTextsOnly)
{
    SheetBuilder builder = SheetBuilder::theoDoRong({30, 30, 30, 30});
    // These 40 letters would need 280 px, but a merged cell does not widen its columns; column 0
    // takes its width from the cell in the next row.
    O merged = fixture::text(std::string(40, 'x'));
    merged.gop = 2;
    // A wrapped cell asks for its longest word only, here "abcdefgh" with 8 x 7 = 56 px.
    O wrapped = fixture::text("abc abcdefgh");
    wrapped.xuong = true;
    O chooser = fixture::text("ab");
    chooser.xuong = true;
    OPhu choosing;
    choosing.bam = "chon";
    chooser.phu = phu(choosing);
    O badge = fixture::text("ab");
    OPhu marked;
    marked.dau = "x";
    badge.phu = phu(marked);
    builder.dong({{0, merged}, {3, fixture::text("abcdef")}});
    builder.dong({{0, wrapped}, {1, chooser}, {2, badge}});
    const std::vector<int> widths = rongCotTuDong(plain(builder.ket()), kSeven);
    // 8 letters + 12 + 2; 2 letters + 12 + 2 + 26; + 20; 6 letters + 14.
    EXPECT_EQ(widths, (std::vector<int>{70, 54, 48, 56}));
}

TEST(ColumnWidths, FixedWidthsReplaceTheComputedOnes)
{
    TrangDaPhu page = plain(fixture::page({30, 30}, {{"abcdefghij", "a"}}));
    // Column 0 would need 10 x 7 + 14 = 84 px but is held at 20. Column 5 does not exist and is
    // ignored, and column 1 keeps its 30 because "a" needs only 21.
    page.rongCoDinh = {{0, 20}, {5, 99}};
    EXPECT_EQ(rongCotTuDong(page, kSeven), (std::vector<int>{20, 30}));
}

TEST(RowHeights, WrappedMergedCellsUseTheWidthOfAllTheirColumns)
{
    SheetBuilder builder = SheetBuilder::theoDoRong({40, 40, 40});
    O merged = fixture::text("aaaa bbbb cccc dddd");  // 19 letters: 133 px
    merged.gop = 2;
    merged.xuong = true;
    builder.dong({{0, merged}});
    O alone = merged;
    alone.gop = 0;
    builder.dong({{0, alone}});
    O big = fixture::text("x");
    big.dd = coChu("16");
    // The row asks for a height of 12, but its text of size 16 needs 30, so the larger height is
    // used.
    builder.dong({{0, big}}, 12);
    const TrangDaPhu page = plain(builder.ket());
    const std::vector<int> widths = {40, 40, 40};
    // 120 - 12 = 108 holds "aaaa bbbb cccc" (98); 40 - 12 = 28 holds one word per line.
    EXPECT_EQ(caoDongTinh(page, widths, kSeven), (std::vector<int>{2 * 19 + 8, 4 * 19 + 8, 30}));
    EXPECT_EQ(caoDongTinh(page, widths, kSeven, 6)[0], 2 * 19 + 8);
}

TEST(RowHeights, AVerticalMergeGivesItsLastRowWhatTheRowsAboveLack)
{
    SheetBuilder builder = SheetBuilder::theoDoRong({30, 100});
    O tall = fixture::text("a b c d e f");  // six lines of 19 in 30 - 12
    tall.xuong = true;
    // Counts the rows below the first, so the cell covers three rows; the two lower ones hold a
    // cell marked biGop in its place.
    tall.gopDoc = 2;
    builder.dong({{0, tall}, {1, fixture::text("x")}});
    O covered;
    covered.biGop = true;
    builder.dong({{0, covered}}, 40);
    builder.dong({{0, covered}});
    const std::vector<int> heights =
        caoDongTinh(plain(builder.ket()), std::vector<int>{30, 100}, kSeven);
    // The tall cell needs 6 x 19 + 8 = 122 px. The rows above give 27 and 40, so the last row gets
    // the remaining 55.
    EXPECT_EQ(heights, (std::vector<int>{27, 40, 6 * 19 + 8 - 27 - 40}));
    // Fixed heights go on top of the computed ones, and the last row stays at 55 without being
    // worked out again.
    EXPECT_EQ(apCaoCoDinh(heights, {{0, 20}, {1, 60}}), (std::vector<int>{20, 60, 55}));
    // With true a fixed height can only raise a row: 20 loses to the computed 27, while 60
    // replaces 40.
    EXPECT_EQ(apCaoCoDinh(heights, {{0, 20}, {1, 60}}, true), (std::vector<int>{27, 60, 55}));
}

TEST(Margins, StoredClampedAndRoundedToHalfMillimetres)
{
    // The nearest half: 12.26 x 2 = 24.52 rounds to 25, which is 12.5. Values outside 0 to 50 move
    // to the nearer limit.
    EXPECT_EQ(chuanHoaLe(12.26), 12.5);
    EXPECT_EQ(chuanHoaLe(80), 50);
    EXPECT_EQ(chuanHoaLe(-3), 0);
    const json::Value base = fixture::parse(R"({"ten": "A", "inAn": {"soTrang": "duoi-giua"}})");
    // Writing margins normalises them and keeps the other members of inAn, here soTrang.
    const json::Value stored = ghiLe(base, Le{12.26, 20, 30, 80});
    EXPECT_EQ(json::write(stored.get("inAn")),
              R"({"soTrang":"duoi-giua","le":{"tren":12.5,"duoi":20,"trai":30,"phai":50}})");
    EXPECT_EQ(leCua(stored), (Le{12.5, 20, 30, 50}));
    // Default margins are stored by leaving them out: le is removed, and inAn goes too once it is
    // empty. A document set back to the defaults thus reads as it did before.
    EXPECT_EQ(json::write(ghiLe(stored, Le{})), json::write(base));
    EXPECT_EQ(json::write(ghiLe(fixture::parse(R"({"inAn": {"le": {"tren": 25}}})"), Le{})), "{}");
    // A text in place of a number counts as missing and gives the default 20, while 99 is a number
    // and is cut to 50.
    EXPECT_EQ(leCua(fixture::parse(R"({"inAn": {"le": {"tren": "x", "trai": 99}}})")),
              (Le{20, 20, 50, 15}));
}

TEST(Scale, DefaultMarginsAndAFullWidthSheet)
{
    const VungIn area = vungIn(Le{});
    EXPECT_EQ(area, (VungIn{952, 642}));
    const std::vector<int> widths = {123, 500, 500};
    const double factor = heSoThuNho(area, widths);
    // The columns add up to 123 + 500 + 500 = 1123, and 8 px of the 952 are kept free.
    EXPECT_DOUBLE_EQ(factor, 944.0 / 1123.0);
    // The height is in unscaled pixels: (642 - 8) x 1123 / 944 is about 754.2.
    EXPECT_NEAR(caoMotTrang(area, factor), 754.2, 0.05);
    // A sheet narrower than the area is not enlarged.
    EXPECT_EQ(heSoThuNho(area, std::vector<int>{300}), 1);
}

TEST(HeaderAndLastRow, HeaderFollowsVerticalMergesAndTheLastRowIgnoresBlankRows)
{
    SheetBuilder builder = SheetBuilder::theoDoRong({50, 50});
    builder.dong({{0, fixture::text("Title")}});
    O tall = fixture::text("STT");
    tall.gopDoc = 1;
    builder.dongBang({{0, tall}});
    // The header grows step by step: "STT" on row 1 reaches row 2, and this cell on row 2 reaches
    // row 3, so rows 1 to 3 belong to it.
    O deeper = fixture::text("x");
    deeper.gopDoc = 1;
    builder.dongBang({{1, deeper}});
    builder.dongBang({});
    builder.dongBang({{0, fixture::text("1")}});
    builder.trong(2);
    const Trang page = builder.ket();
    EXPECT_EQ(dongDauBang(page), (std::vector<std::size_t>{1, 2, 3}));
    EXPECT_EQ(dongCuoi(page), 4u);
    EXPECT_TRUE(dongDauBang(fixture::page({10}, {{"a"}})).empty());
    // A zero-width space counts as blank too, so neither row has content.
    EXPECT_FALSE(dongCuoi(fixture::page({10}, {{""}, {" \u200b"}})).has_value());
}

std::vector<std::vector<std::size_t>> rowsOf(const std::vector<TrangIn>& pages)
{
    std::vector<std::vector<std::size_t>> rows;
    for (const TrangIn& page : pages) {
        rows.push_back(page.dong);
    }
    return rows;
}

TEST(Pagination, HeaderRepeatsForTableRowsAndAnOverflowingRowStaysUnderIt)
{
    // Row 0 title, rows 1-2 header, rows 3-6 table rows, row 7 a note after the table.
    const std::vector<int> heights = {30, 20, 20, 40, 50, 70, 40, 30};
    const std::vector<bool> table = {false, true, true, true, true, true, true, false};
    const std::vector<std::size_t> header = {1, 2};
    // Page 1 holds 30 + 20 + 20 + 40 = 110, and row 4 would make 160. Page 2 holds 40 of header
    // and 50, page 3 holds 40 + 70 + 40 = 150 exactly. Row 7 is outside the table, so its page has
    // no header.
    const auto pages = phanTrang(heights, 150, header, table, std::nullopt);
    EXPECT_EQ(rowsOf(pages),
              (std::vector<std::vector<std::size_t>>{{0, 1, 2, 3}, {1, 2, 4}, {1, 2, 5, 6}, {7}}));
    EXPECT_EQ(pages[1].soDongDau, 2u);
    EXPECT_EQ(pages[3].soDongDau, 0u);

    // A row taller than what the header leaves still goes on the continuation page.
    const std::vector<int> tall = {20, 20, 200};
    EXPECT_EQ(
        rowsOf(phanTrang(tall, 100, std::vector<std::size_t>{0}, {true, true, true}, std::nullopt)),
        (std::vector<std::vector<std::size_t>>{{0, 1}, {0, 2}}));
    // Maps the first new row of a page to the page number. Repeated header rows do not count, so
    // page 2 starts at row 4 and not at row 1.
    EXPECT_EQ(soTrangTheoDong(phanTrang(heights, 150, header, table, std::nullopt)),
              (std::map<std::size_t, int>{{0, 1}, {4, 2}, {5, 3}, {7, 4}}));
}

TEST(Pagination, ASignatureRowAlonePullsUpTheMostRowsThatFit)
{
    // Header row 0; table rows 1-5; the signature row 6.
    const std::vector<bool> table = {true, true, true, true, true, true, false};
    const std::vector<std::size_t> header = {0};
    struct Case {
        std::vector<int> heights;
        std::vector<std::vector<std::size_t>> pages;
    };
    // Rows 0 to 5 take 120 of the 140, so none of these signatures fits below them and each would
    // stand alone on page 2.
    const Case cases[] = {
        // 20 + 3 x 20 + 60 fits in 140: three rows move with the header.
        {{20, 20, 20, 20, 20, 20, 60}, {{0, 1, 2}, {0, 3, 4, 5, 6}}},
        // Only two fit: 20 + 2 x 20 + 80 = 140.
        {{20, 20, 20, 20, 20, 20, 80}, {{0, 1, 2, 3}, {0, 4, 5, 6}}},
        // Not even one row fits with it: the pages stay.
        {{20, 20, 20, 20, 20, 20, 110}, {{0, 1, 2, 3, 4, 5}, {6}}},
    };
    for (const Case& one : cases) {
        EXPECT_EQ(rowsOf(phanTrang(one.heights, 140, header, table, 6u)), one.pages);
    }
    // A single page keeps everything; a first page keeps at least one row.
    EXPECT_EQ(rowsOf(phanTrang(std::vector<int>{50, 100}, 120, {}, {false, false}, 1u)),
              (std::vector<std::vector<std::size_t>>{{0}, {1}}));
}

TEST(Pagination, ASignatureRowWithTooFewRowsTakesTheTableEndWithIt)
{
    // Header row 0, table rows up to the signature row, the last table row the amount in words.
    struct Case {
        const char* name;
        std::vector<int> heights;
        double pageHeight;
        std::vector<std::vector<std::size_t>> pages;
    };
    // The aim is three table rows beside the signature, not a full page: in the second case one
    // row more would make 130 of 140, yet row 5 stays on the first page.
    const Case cases[] = {
        // The words (30) do not fit under rows 0-5 (120 of 140) and go over with the signature:
        // 20 + 30 + 60 = 110. Two rows more would make 150; the total row 5 alone makes 130.
        {"the words alone with the signature",
         {20, 20, 20, 20, 20, 20, 30, 60},
         140,
         {{0, 1, 2, 3, 4}, {0, 5, 6, 7}}},
        // Rows 7 and 8 went over with the signature (20 + 40 + 30 = 90): one more makes 110.
        {"two rows with the signature",
         {20, 20, 20, 20, 20, 20, 20, 20, 20, 30},
         140,
         {{0, 1, 2, 3, 4, 5}, {0, 6, 7, 8, 9}}},
        // Three rows already go with it: the pages stay.
        {"three rows with the signature",
         {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20},
         140,
         {{0, 1, 2, 3, 4, 5, 6}, {0, 7, 8, 9, 10}}},
        // Nothing more fits beside the words and the signature (20 + 30 + 85 = 135).
        {"no room for more",
         {20, 20, 20, 20, 20, 20, 30, 85},
         140,
         {{0, 1, 2, 3, 4, 5}, {0, 6, 7}}},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        const std::size_t signature = one.heights.size() - 1;
        std::vector<bool> table(one.heights.size(), true);
        // The signature row lies outside the table.
        table[signature] = false;
        EXPECT_EQ(rowsOf(phanTrang(one.heights, one.pageHeight, std::vector<std::size_t>{0}, table,
                                   signature)),
                  one.pages);
    }
}

TEST(Pagination, EmptyPageCountsAsOnePage)
{
    const auto pages = phanTrang(std::vector<int>{}, 100, {}, {}, std::nullopt);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].dong.empty());
}

TEST(Covers, ShrinkFlexibleRowsThenStretchTheLast)
{
    // 300 of rows in 200: the flexible rows (38 and 108 above 8) each give up 100/146 of that,
    // rounded down to 19 and 42; the last row takes the pixel left over.
    const BiaVua printed =
        vuaBia({46, 116, 100, 38}, {true, true, false, false}, false, 200, 0.5, true);
    // In numbers, 46 - 26.03 gives 19 and 116 - 73.97 gives 42; with the fixed 100 and 38 that is
    // 199, so the last row becomes 39.
    EXPECT_EQ(printed.cao, (std::vector<int>{19, 42, 100, 39}));
    // The rows took up the whole excess, so the scale passed in stays as it was.
    EXPECT_DOUBLE_EQ(printed.heSo, 0.5);
    // Short covers are stretched, on screen too, but never shrunk there.
    EXPECT_EQ(vuaBia({50, 50}, {true, true}, false, 200, 1, false).cao,
              (std::vector<int>{50, 150}));
    const BiaVua screen = vuaBia({300}, {true}, false, 200, 1, false);
    EXPECT_EQ(screen.cao, std::vector<int>{300});
    // No row may shrink here, so the scale is reduced instead.
    const BiaVua rigid = vuaBia({150, 150}, {false, false}, true, 200, 1, true);
    EXPECT_DOUBLE_EQ(rigid.heSo, 200.0 / 300.0);
}

}  // namespace
}  // namespace velor::sheets

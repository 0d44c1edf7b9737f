/*
 * Checks the decisions taken around printing, with no drawing and no PDF involved. Typed page
 * ranges become zero-based positions through docDaiTrang, trangCuaBo lays the sheets out as one
 * numbered page list, and chonTrang picks from that list. Other tests cover the list of sheets
 * taken from a document's print settings, the starting printer, the suggested file name, the copy
 * count and the wording of durations. Several tests are tables of cases run through one function,
 * so a new rule is mostly a new row.
 */
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/document/json.h"
#include "output/render_catalog.h"
#include "output/render_print_set.h"
#include "output/render_run.h"
#include "output/render_texts.h"

namespace velor::output {
namespace {

TEST(DaiTrang, PicksThePositionsOfValidRanges)
{
    struct Case {
        const char* text;
        std::size_t count;
        std::optional<std::vector<std::size_t>> positions;
    };
    // Typed pages count from 1 and positions from 0. Comma and semicolon both separate parts, and
    // the result is sorted without duplicates: " 5 , 1 - 2 ;2" names pages 5, 1, 2 and 2 and gives
    // 0, 1, 4. Blank text means the whole set. One bad part rejects the whole text, be it an empty
    // part as in "2;", a backward range, a sign, a page past the end or a number too large to
    // hold.
    const Case cases[] = {
        {"2-3; 5", 6, std::vector<std::size_t>{1, 2, 4}},
        {"", 3, std::vector<std::size_t>{0, 1, 2}},
        {"   ", 2, std::vector<std::size_t>{0, 1}},
        {" 5 , 1 - 2 ;2", 6, std::vector<std::size_t>{0, 1, 4}},
        {"6", 6, std::vector<std::size_t>{5}},
        {"3-3", 6, std::vector<std::size_t>{2}},
        {"0", 6, std::nullopt},
        {"4-2", 6, std::nullopt},
        {"7", 6, std::nullopt},
        {"2,x", 6, std::nullopt},
        {"2;", 6, std::nullopt},
        {"1-2-3", 6, std::nullopt},
        {"-3", 6, std::nullopt},
        {"+2", 6, std::nullopt},
        {"99999999999999999999999", 6, std::nullopt},
        {"1", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        // A rejected text is nullopt, which differs from an empty list. The quotes in the message
        // make blank inputs visible.
        EXPECT_EQ(docDaiTrang(c.text, c.count), c.positions) << '"' << c.text << '"';
    }
}

// Numbering looks at the sheet's type and its number of pages, so the pages themselves can stay
// default-made.
std::shared_ptr<SheetIn> sheetOf(std::string loai, std::size_t pages)
{
    auto sheet = std::make_shared<SheetIn>();
    sheet->loai = std::move(loai);
    sheet->trangIn.resize(pages);
    return sheet;
}

TEST(SoTrang, RunsOnAcrossSheetsAndSkipsTheOuterCover)
{
    const std::vector<SheetInPtr> sheets = {sheetOf("bia-ngoai", 1), sheetOf("bia-trong", 1),
                                            sheetOf("cong-trinh", 3), sheetOf("vat-lieu", 2)};
    const std::vector<TrangBo> all = trangCuaBo(sheets);
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all[0].so, std::nullopt);
    std::vector<int> numbers;
    for (std::size_t k = 1; k < all.size(); ++k) {
        // A page without a number is recorded as -1, so a gap shows in the comparison below
        // instead of being skipped.
        numbers.push_back(all[k].so.value_or(-1));
    }
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The covers take places 0 and 1 and the third sheet takes 2 to 4. Place 3 is thus that
    // sheet's second page, index 1 counted from zero.
    EXPECT_EQ(all[3].sheet, sheets[2].get());
    EXPECT_EQ(all[3].trang, 1u);

    // Printing pages 3-4 only keeps the numbers they have in the whole set.
    const auto positions = docDaiTrang("3-4", all.size());
    ASSERT_TRUE(positions);
    // The typed range counts places in the set, outer cover included. Pages 3 and 4 are places 2
    // and 3, and since the cover has no number they carry 2 and 3.
    const std::vector<TrangBo> chosen = chonTrang(all, *positions);
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].so, 2);
    EXPECT_EQ(chosen[1].so, 3);
}

TEST(ThoiGian, NamesMinutesAndSeconds)
{
    using std::chrono::milliseconds;
    struct Case {
        long long ms;
        const char* text;
    };
    // Parts of a second are dropped, so 59999 ms is still 59 seconds. A zero seconds part is left
    // out, and minutes are not turned into hours: 3600000 ms reads as 60 minutes.
    const Case cases[] = {{0, "dưới 1 giây"},   {999, "dưới 1 giây"},     {1000, "1 giây"},
                          {59999, "59 giây"},   {60000, "1 phút"},        {61500, "1 phút 1 giây"},
                          {3600000, "60 phút"}, {125000, "2 phút 5 giây"}};
    for (const Case& c : cases) {
        EXPECT_EQ(thoiGian(milliseconds(c.ms)), c.text) << c.ms;
    }
    // Unlike thoiGian, het does not speak of less than a second: 200 ms is given as one full
    // second.
    EXPECT_EQ(het(milliseconds(200)), "Hết 1 giây");
    EXPECT_EQ(het(milliseconds(61000)), "Hết 1 phút 1 giây");
}

TEST(TenPdf, CleansTheProjectName)
{
    struct Case {
        std::string name;
        std::string file;
    };
    const std::string long130(130, 'a');
    // Characters a file name cannot hold become spaces, runs of white space shrink to one space,
    // and the ends are trimmed. Dots and spaces at the end go together, so "a. . ." leaves "a".
    // When nothing is left, the name falls back to "Dự toán". The limit of 120 does not include
    // ".pdf".
    const Case cases[] = {
        {"Nhà văn hóa xã", "Nhà văn hóa xã.pdf"},
        {"  Trường: A/B\\C*?\"<>|  ", "Trường A B C.pdf"},
        {"Dòng 1\n\tDòng 2", "Dòng 1 Dòng 2.pdf"},
        {"Dự án...", "Dự án.pdf"},
        {"a. . .", "a.pdf"},
        {"", "Dự toán.pdf"},
        {"///...", "Dự toán.pdf"},
        {long130, std::string(120, 'a') + ".pdf"},
        // 120 characters, not bytes: the Vietnamese letters stay whole.
        {std::string(60, 'x') +
             [] {
                 // Sixty x's and seventy of these letters make 130 characters, so ten letters are
                 // cut. The letter takes three bytes in UTF-8, and a limit counted in bytes would
                 // already stop after twenty of them.
                 std::string s;
                 for (int k = 0; k < 70; ++k) {
                     s += "ạ";
                 }
                 return s;
             }(),
         std::string(60, 'x') +
             [] {
                 std::string s;
                 for (int k = 0; k < 60; ++k) {
                     s += "ạ";
                 }
                 return s;
             }() +
             ".pdf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tenPdfGoiY(c.name), c.file) << c.name;
    }
}

TEST(MayBanDau, KeepsTheRememberedPrinterUnlessItIsAnUnchosenVirtualOne)
{
    // The flag marks the system's default printer. The two lists differ just in which printer has
    // it, which matters once the remembered one is gone.
    const QList<MayIn> printers = {{QStringLiteral("HP LaserJet"), true},
                                   {QStringLiteral("Microsoft Print to PDF"), false}};
    const QList<MayIn> pdfDefault = {{QStringLiteral("HP LaserJet"), false},
                                     {QStringLiteral("Microsoft Print to PDF"), true}};
    struct Case {
        QString remembered;
        bool chosen;
        const QList<MayIn>* list;
        QString expected;
    };
    // An empty name stays empty. The PDF printer is kept if the user chose it and dropped
    // otherwise. A printer no longer in the list gives way to the default one, unless that is the
    // PDF printer, in which case the name is left empty.
    const Case cases[] = {
        {QString(), false, &printers, QString()},
        {QStringLiteral("HP LaserJet"), false, &printers, QStringLiteral("HP LaserJet")},
        {QStringLiteral("Microsoft Print to PDF"), true, &printers,
         QStringLiteral("Microsoft Print to PDF")},
        {QStringLiteral("Microsoft Print to PDF"), false, &printers, QString()},
        {QStringLiteral("Gone"), false, &printers, QStringLiteral("HP LaserJet")},
        {QStringLiteral("Gone"), false, &pdfDefault, QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mayBanDau(c.remembered, c.chosen, *c.list), c.expected)
            << c.remembered.toStdString();
    }
}

TEST(SheetDaTich, FollowsTheTreeWithoutUntickedKeysOrTheFreeOrder)
{
    // The argument is pasted in as raw JSON beside two work items, a and b. The catalogue sizes
    // below depend on there being two. Text that does not parse makes value() throw.
    const auto document = [](const char* inAn) {
        return json::parse(std::string(R"({"hangMuc": [{"id": "a"}, {"id": "b"}], "inAn": )") +
                           inAn + "}")
            .value.value();
    };
    const auto keys = [](const std::vector<MucCatalog>& entries) {
        std::vector<std::string> out;
        for (const MucCatalog& entry : entries) {
            out.push_back(entry.khoa);
        }
        return out;
    };
    const json::Value tree = document(R"({"bo": ["bia-ngoai", "vat-lieu:a", "cong-trinh:b"]})");
    EXPECT_EQ(catalogCay(tree).size(), 14u);
    EXPECT_EQ(catalogTuyY(tree).size(), 36u);
    const std::vector<std::string> tickedTree = keys(sheetDaTich(tree));
    // The tree offers 14 entries and `bo` lists three to leave out, so 11 remain. The outer cover
    // is one of the three, which puts the inner cover first.
    EXPECT_EQ(tickedTree.size(), 11u);
    EXPECT_EQ(tickedTree.front(), "bia-trong");
    EXPECT_EQ(std::count(tickedTree.begin(), tickedTree.end(), "cong-trinh:a"), 1);
    EXPECT_EQ(std::count(tickedTree.begin(), tickedTree.end(), "cong-trinh:b"), 0);

    const json::Value free = document(
        R"({"cheDo": "tuy-y", "thuTu": ["cong-trinh:b", "khong-co", "cuoc-oto", "cong-trinh:b",
            "bia-ngoai", "don-gia-chi-tiet:a"], "soTrang": "tren-giua"})");
    EXPECT_TRUE(cheDoTuyY(free));
    // In the free mode the order of `thuTu` is kept. Of its six keys the unknown "khong-co" and
    // the second "cong-trinh:b" are dropped, which leaves four.
    EXPECT_EQ(
        keys(sheetDaTich(free)),
        (std::vector<std::string>{"cong-trinh:b", "cuoc-oto", "bia-ngoai", "don-gia-chi-tiet:a"}));
    // The part of the key after the colon is handed on as the work item's id.
    EXPECT_EQ(sheetDaTich(free)[3].hmId, "a");
    EXPECT_EQ(viTriSoCua(free), "tren-giua");
    EXPECT_EQ(viTriSoCua(tree), "");
}

TEST(SoBan, IsLimitedToOneToNineHundredNinetyNine)
{
    // Values outside the range are moved to its nearer end instead of being refused.
    EXPECT_EQ(soBanHopLe(0), 1);
    EXPECT_EQ(soBanHopLe(-3), 1);
    EXPECT_EQ(soBanHopLe(5), 5);
    EXPECT_EQ(soBanHopLe(5000), 999);
}

}  // namespace
}  // namespace velor::output

/*
 * Runs the command-line tool on an estimate and compares the workbook it writes with the pages
 * prepared in this process for the PDF. Each comparison lays the sheet out with the shared
 * measurer, exports the same sheet from a saved copy of the document, and reads numbers from the
 * unzipped worksheet XML. The document passed in and the saved file must hold the same content, or
 * the two sides describe different sheets. One test compares column widths and row heights, the
 * other page breaks.
 */
#include <cmath>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/document/json.h"
#include "core/norms/thu_vien.h"
#include "core/worksheet/tra_ma.h"
#include "data/embedded.h"
#include "output/render_measure.h"
#include "output/render_worksheet.h"
#include "tests/render/render_support.h"

namespace velor::output {
namespace {

// Texts whose widths a count of characters gets badly wrong: narrow and wide letters, a long
// formula that wraps at its break marks.
constexpr std::string_view kDocument =
    R"({"dinhDang": "du-toan/1", "quyUocSo": 1, "ten": "Thử đo chữ",
  "gia": {"N1": "250000"},
  "hangMuc": [{"id": "hm1", "ten": "Nhà kho", "dong": [
    {"id": "n1", "loai": "nhom", "ten": "Phần iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii"},
    {"id": "t1", "loai": "congtac", "ma": "AB.11112",
     "ten": "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii", "klNhap": "2"},
    {"id": "t2", "loai": "congtac", "ma": "AF.11112", "ten": "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
     "donVi": "WWWWWWWWWW"},
    {"id": "m1", "loai": "diengiai", "ten": "(6,8+8,2)x2x(3,2+3,1)x6+(6,8+8,2)x2x(3,2+3,1)x6+(6,8+8,2)x2x(3,2+3,1)x6"},
    {"id": "s1", "loai": "tongnhom", "ten": "TỔNG ĐẦU MỤC", "dauMuc": "n1"}]}]})";

// Values come back in the order of the XML, and elements without the attribute are skipped, so a
// position in the result is not always the element's own position.
std::vector<double> attributes(const std::string& xml, const std::string& element,
                               const std::string& attribute)
{
    std::vector<double> values;
    // [^>]* keeps a match inside one tag, so "<cols>" cannot pick up the width of the "<col" after
    // it. The \s before the name stops "ht" from matching the end of a longer attribute such as
    // customHeight.
    const std::regex pattern("<" + element + "[^>]*\\s" + attribute + "=\"([0-9.]+)\"");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), pattern);
         it != std::sregex_iterator(); ++it) {
        values.push_back(std::stod((*it)[1].str()));
    }
    return values;
}

std::string written(const std::string& path, std::string_view text)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file != nullptr) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    return path;
}

// What the tool wrote for one sheet of the estimate file `source`, and the page the PDF prints.
struct Compared {
    std::string xml;
    SheetInPtr printed;
};

Compared exportOne(const std::string& folder, const std::string& source,
                   const json::Value& document, const std::string& key)
{
    // Static, so the norm library is loaded once for all exports and outlives each lookup built on
    // it.
    static const KetQuaTaiDinhMuc library = taiThuVien(embedded::tt38DinhMuc());
    const TraMa traMa(*library.thuVien);
    Compared out;
    out.printed = chuanBiSheetHangMuc(document, key, "Thử", traMa, doChuChung());
    // The part before the colon names the book: "cong-trinh:hm1" gives "cong-trinh.xlsx", so each
    // kind of sheet gets its own file.
    const std::string book = folder + "/" + key.substr(0, key.find(':')) + ".xlsx";
    int code = 0;
    // Stderr is joined to the output so that a failing exit code is reported with the tool's own
    // message.
    const std::string said = test::run("'" + std::string(VELOR_CLI) + "' xuat-excel '" + source +
                                           "' -o '" + book + "' --sheet " + key + " 2>&1",
                                       &code);
    EXPECT_EQ(code, 0) << key << ": " << said;
    // One sheet was asked for, so it is the first worksheet of the book.
    out.xml = test::run("unzip -p '" + book + "' xl/worksheets/sheet1.xml");
    return out;
}

// The command-line tool lays its workbook out with the fonts the printed pages are measured
// with: every column width and row height equals the PDF's.
TEST(XuatExcelDongLenh, HasTheColumnWidthsAndRowHeightsOfThePrintedPages)
{
    const std::string folder = test::scratchFolder("cli-workbook");
    const std::string source = written(folder + "/do-chu.dutoan.json", kDocument);
    const json::Value document = json::parse(kDocument).value.value();
    for (const char* key : {"cong-trinh:hm1", "don-gia-chi-tiet:hm1", "thdt-hang-muc:hm1"}) {
        const Compared one = exportOne(folder, source, document, key);
        const std::vector<double> widths = attributes(one.xml, "col", "width");
        // Must stop the test on a mismatch, because the loop indexes cot by the same c.
        ASSERT_EQ(widths.size(), one.printed->cot.size()) << key;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            // Workbook widths are counted in characters, here 7 pixels each: a width of 10
            // compares as 70. Rounding absorbs the decimals of the written value.
            EXPECT_EQ(static_cast<int>(std::lround(widths[c] * 7)), one.printed->cot[c])
                << key << " column " << c;
        }
        const std::vector<double> heights = attributes(one.xml, "row", "ht");
        ASSERT_GE(heights.size(), 5u) << key;
        ASSERT_LE(heights.size(), one.printed->caoDong.size()) << key;
        for (std::size_t r = 0; r < heights.size(); ++r) {
            // Row heights are in points, 0.75 to a pixel, so 15 points compare as 20. The workbook
            // may give fewer heights than there are printed rows, but they must belong to the
            // first rows, as both sides are read by the same r.
            EXPECT_EQ(static_cast<int>(std::lround(heights[r] / 0.75)), one.printed->caoDong[r])
                << key << " row " << r;
        }
    }
}

// The workbook breaks its pages where the PDF does: after the row before each printed page's
// first own row (its repeated header rows aside).
TEST(XuatExcelDongLenh, BreaksPagesWhereThePdfDoes)
{
    const std::string folder = test::scratchFolder("cli-breaks");
    const json::Value& document = test::sample().duAn;
    const std::string source = written(folder + "/mau.dutoan.json", json::write(document));
    const std::string item(json::getIn(document, {"hangMuc", 0, "id"}).stringOr());
    std::size_t cuts = 0;
    for (const std::string& key : {"cong-trinh:" + item, "hao-phi-vt:" + item,
                                   "thdt-hang-muc:" + item, "phu-luc-vua:" + item}) {
        const Compared one = exportOne(folder, source, document, key);
        std::vector<double> expected;
        // Starts at the second page, since no break comes before the first.
        for (std::size_t k = 1; k < one.printed->trangIn.size(); ++k) {
            const sheets::TrangIn& page = one.printed->trangIn[k];
            // A page lists its repeated header rows first, so the entry at soDongDau is its first
            // own row, counted from 0. A break's id is the number, counted from 1, of the row
            // above it, which is the same figure: with rows {0, 1, 40, ...} and two header rows,
            // index 40 is the 41st row and the break has id 40.
            expected.push_back(static_cast<double>(page.dong.at(page.soDongDau)));
        }
        EXPECT_EQ(attributes(one.xml, "brk", "id"), expected) << key;
        const std::string count = std::to_string(expected.size());
        if (!expected.empty()) {
            EXPECT_NE(one.xml.find("<rowBreaks count=\"" + count + "\" manualBreakCount=\"" +
                                   count + "\">"),
                      std::string::npos)
                << key;
        }
        cuts += expected.size();
    }
    // Keeps the test from passing on sheets that all fit one page, where there would be no breaks
    // to compare.
    EXPECT_GE(cuts, 2u);
}

}  // namespace
}  // namespace velor::output

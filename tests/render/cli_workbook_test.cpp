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

std::vector<double> attributes(const std::string& xml, const std::string& element,
                               const std::string& attribute)
{
    std::vector<double> values;
    const std::regex pattern("<" + element + " [^>]*\\s" + attribute + "=\"([0-9.]+)\"");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), pattern);
         it != std::sregex_iterator(); ++it) {
        values.push_back(std::stod((*it)[1].str()));
    }
    return values;
}

// The command-line tool lays its workbook out with the fonts the printed pages are measured
// with: every column width and row height equals the PDF's.
TEST(XuatExcelDongLenh, HasTheColumnWidthsAndRowHeightsOfThePrintedPages)
{
    const std::string folder = test::scratchFolder("cli-workbook");
    const std::string source = folder + "/do-chu.dutoan.json";
    {
        FILE* file = std::fopen(source.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(kDocument.data(), 1, kDocument.size(), file);
        std::fclose(file);
    }
    const json::Value document = json::parse(kDocument).value.value();
    static const KetQuaTaiDinhMuc library = taiThuVien(embedded::tt38DinhMuc());
    const TraMa traMa(*library.thuVien);
    for (const char* key : {"cong-trinh:hm1", "don-gia-chi-tiet:hm1", "thdt-hang-muc:hm1"}) {
        const SheetInPtr printed = chuanBiSheetHangMuc(document, key, "Thử", traMa, doChuChung());
        const std::string book = folder + "/" + std::string(key).substr(0, 6) + ".xlsx";
        int code = 0;
        test::run("'" + std::string(VELOR_CLI) + "' xuat-excel '" + source + "' -o '" + book +
                      "' --sheet " + key + " 2>&1",
                  &code);
        ASSERT_EQ(code, 0) << key;
        const std::string xml = test::run("unzip -p '" + book + "' xl/worksheets/sheet1.xml");
        const std::vector<double> widths = attributes(xml, "col", "width");
        ASSERT_EQ(widths.size(), printed->cot.size()) << key;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            EXPECT_EQ(static_cast<int>(std::lround(widths[c] * 7)), printed->cot[c])
                << key << " column " << c;
        }
        const std::vector<double> heights = attributes(xml, "row", "ht");
        ASSERT_GE(heights.size(), 5u) << key;
        ASSERT_LE(heights.size(), printed->caoDong.size()) << key;
        for (std::size_t r = 0; r < heights.size(); ++r) {
            EXPECT_EQ(static_cast<int>(std::lround(heights[r] / 0.75)), printed->caoDong[r])
                << key << " row " << r;
        }
    }
}

}  // namespace
}  // namespace velor::output

/*
 * Prints worksheets to real PDF files and reads them back, so the checks are on the text and page
 * count of the paper. The first tests go through chayIn with a MoiTruongIn whose callbacks hand
 * over the sheets and the chosen path. Later ones call inRaDaChon or ghiPdf directly, and the last
 * two count pixels in the image from anhTrang. Expected page totals come from soTrang of the
 * prepared sheets, so they follow the layout. The sample is built once and shared, and the tests
 * only read it.
 */
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <QFileInfo>
#include <gtest/gtest.h>

#include "core/document/json.h"
#include "output/render_device.h"
#include "output/render_measure.h"
#include "output/render_prepare.h"
#include "output/render_preview.h"
#include "output/render_run.h"
#include "output/render_texts.h"
#include "sheets/builder.h"
#include "sheets/overlay_apply.h"
#include "tests/render/render_support.h"

namespace velor::output {
namespace {

using test::pdfPages;
using test::pdfText;
using test::sample;

// Keeps overwriting the result with each line that has visible text, so the last such line wins. A
// page ending in "   12" followed by a form feed gives "12"; text with no visible line gives an
// empty string.
std::string lastLine(const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    std::string last;
    while (std::getline(lines, line)) {
        // pdftotext ends a page with a form feed. Without \f in the set, a line holding just that
        // character would count as the last one and hide the page number.
        const auto start = line.find_first_not_of(" \f\t");
        if (start != std::string::npos) {
            last = line.substr(start, line.find_last_not_of(" \f\t") - start + 1);
        }
    }
    return last;
}

// Builds the callbacks for a run in which the user has already picked a path. The sheets are held
// by reference, so the vector must outlive the returned env; the path is copied into its callback.
MoiTruongIn savingTo(const std::vector<SheetInPtr>& sheets, const QString& path)
{
    MoiTruongIn env;
    // This count is the only bound on the index given to dungSheet, which does no range check of
    // its own.
    env.soSheet = sheets.size();
    env.dungSheet = [&sheets](std::size_t i) { return sheets[i]; };
    env.chonNoiLuuPdf = [path](const QString&) { return std::optional<QString>(path); };
    return env;
}

// Runs the whole route from worksheet to file, then compares three independent counts: the pages
// of the sheets, the pages pdfinfo reports and the soTrang of the result.
TEST(PdfCongTrinh, HoldsTheWorksheetTextPagesAndNumbers)
{
    const auto& s = sample();
    ASSERT_FALSE(s.sheets.empty());
    const std::string path = test::scratchFolder("sample") + "/cong-trinh.pdf";
    std::vector<std::string> said;
    MoiTruongIn env = savingTo(s.sheets, QString::fromStdString(path));
    // Progress messages are collected in order, but the checks below just look for two of them, so
    // other messages may come between.
    env.baoTin = [&said](const std::string& text) { said.push_back(text); };
    const KetQuaIn result = chayIn(env, TuyChonIn{}, ViTriSo::DuoiGiua, s.le, "Mẫu");
    ASSERT_EQ(result.trangThai, KetQuaIn::TrangThai::Xong) << result.loi;

    std::size_t pages = 0;
    for (const SheetInPtr& sheet : s.sheets) {
        pages += sheet->soTrang();
    }
    // With no pages the loop over page numbers below would run zero times and pass without
    // checking anything.
    ASSERT_GT(pages, 0u);
    EXPECT_EQ(pdfPages(path), static_cast<int>(pages));
    EXPECT_EQ(result.soTrang, pages);
    EXPECT_EQ(result.thongBao, daLuu(pages, path));
    EXPECT_EQ(result.tieuDe, "Đã lưu file PDF");
    EXPECT_TRUE(result.het.starts_with("Hết "));
    EXPECT_NE(std::find(said.begin(), said.end(), dangIn(pages)), said.end());
    EXPECT_NE(std::find(said.begin(), said.end(), "Đang ghi file PDF…"), said.end());

    const std::string text = pdfText(path);
    EXPECT_NE(text.find("BẢNG CHI TIẾT KHỐI LƯỢNG CÔNG TÁC XÂY DỰNG"), std::string::npos) << text;
    // Pages count from 1 because pdfText takes 0 to mean the whole file. The number is printed in
    // the bottom margin, so it is the last visible line of its page: page 3 must end in "3".
    for (std::size_t page = 1; page <= pages; ++page) {
        EXPECT_EQ(lastLine(pdfText(path, static_cast<int>(page))), std::to_string(page));
    }
}

// Checks that a printed range keeps the numbers the pages have in the full set, and that a range
// naming no page is refused.
TEST(PdfCongTrinh, PrintsOnlyTheRangeWithTheSetsNumbers)
{
    const auto& s = sample();
    // The sample's worksheets are repeated so that the set surely has five pages.
    std::vector<SheetInPtr> sheets;
    std::size_t pages = 0;
    // The same sheet pointers are added again on each round, so nothing is prepared twice. A
    // sample of 2 pages would go 2, 4, 6 and stop after three rounds. The loop needs a sample with
    // at least one page, since pages grows by soTrang alone.
    while (pages < 5) {
        for (const SheetInPtr& sheet : s.sheets) {
            sheets.push_back(sheet);
            pages += sheet->soTrang();
        }
    }
    const std::string path = test::scratchFolder("range") + "/range.pdf";
    TuyChonIn options;
    // Pages 2 and 3 plus page 5 make a file of three pages. Their numbers must read 2, 3 and 5,
    // not 1, 2 and 3.
    options.trang = "2-3; 5";
    const KetQuaIn result = chayIn(savingTo(sheets, QString::fromStdString(path)), options,
                                   ViTriSo::DuoiPhai, s.le, "Mẫu");
    ASSERT_EQ(result.trangThai, KetQuaIn::TrangThai::Xong) << result.loi;
    EXPECT_EQ(pdfPages(path), 3);
    EXPECT_EQ(lastLine(pdfText(path, 1)), "2");
    EXPECT_EQ(lastLine(pdfText(path, 2)), "3");
    EXPECT_EQ(lastLine(pdfText(path, 3)), "5");

    // Pages are numbered from 1, so "0" is no valid range. The path already holds the first file,
    // which is why the status and message are checked here and not whether a file exists.
    options.trang = "0";
    const KetQuaIn invalid = chayIn(savingTo(sheets, QString::fromStdString(path)), options,
                                    ViTriSo::DuoiPhai, s.le, "Mẫu");
    EXPECT_EQ(invalid.trangThai, KetQuaIn::TrangThai::Loi);
    EXPECT_EQ(invalid.loi, kDaiTrangSai);
}

// Covers the two ways a run ends without a file: an error with a message for a set without sheets,
// and a cancelled dialog, which has its own status and leaves the error text empty.
TEST(ChayIn, RefusesAnEmptySetAndEndsSilentlyWhenTheDialogIsCancelled)
{
    const std::vector<SheetInPtr> none;
    const std::string nothing = test::scratchFolder("empty") + "/x.pdf";
    const KetQuaIn empty = chayIn(savingTo(none, QString::fromStdString(nothing)), TuyChonIn{},
                                  ViTriSo::Khong, LeGiay{}, "");
    EXPECT_EQ(empty.trangThai, KetQuaIn::TrangThai::Loi);
    EXPECT_EQ(empty.loi, kChuaCoTrang);
    // The refusal has to come before anything is written, even though the callback would have
    // offered a path.
    EXPECT_FALSE(std::filesystem::exists(nothing));

    QString suggested;
    bool handedOver = false;
    MoiTruongIn env = savingTo(sample().sheets, QString());
    // Replaces the callback from savingTo. A cancelled dialog is an optional without a value,
    // whereas savingTo would return an optional that holds an empty QString.
    env.chonNoiLuuPdf = [&suggested](const QString& name) {
        suggested = name;
        return std::optional<QString>();
    };
    // Takes the place of the real output step, so the test can tell whether the pages were handed
    // over after the cancel.
    env.inRa = [&handedOver](const LenhIn&, std::span<const TrangBo>, const TienDoTrang&) {
        handedOver = true;
        return QString();
    };
    const KetQuaIn cancelled = chayIn(env, TuyChonIn{}, ViTriSo::Khong, LeGiay{}, "Nhà: A/B");
    EXPECT_EQ(cancelled.trangThai, KetQuaIn::TrangThai::Huy);
    EXPECT_TRUE(cancelled.loi.empty());
    EXPECT_FALSE(handedOver);
    // The name offered in the dialog comes from the title: "Nhà: A/B" becomes "Nhà A B.pdf", with
    // the colon and slash gone and single spaces between the words.
    EXPECT_EQ(suggested, QStringLiteral("Nhà A B.pdf"));
}

// Calls inRaDaChon directly with different answers from its path check. An empty string means
// success, and any other result is the message to show.
TEST(InRa, WritesOnlyPathsFromTheSaveDialogAndNamesMissingPrinters)
{
    const auto& s = sample();
    const std::vector<TrangBo> pages = trangCuaBo(s.sheets);
    const std::string folder = test::scratchFolder("refused");
    const QString path = QString::fromStdString(folder + "/khong-chon.pdf");
    LenhIn pdf;
    pdf.tep = path;
    // The check answers no to every path, so the order must be refused and leave no file behind.
    const QString refused =
        inRaDaChon(pdf, pages, ViTriSo::Khong, [](const QString&) { return false; });
    EXPECT_EQ(refused, QString::fromUtf8(kTepChuaChon));
    EXPECT_FALSE(QFileInfo::exists(path));

    // The same order now passes, because the check accepts exactly this path. The refused call
    // before it must not have left anything that changes this result or the file count below.
    const QString written =
        inRaDaChon(pdf, pages, ViTriSo::Khong, [&path](const QString& p) { return p == path; });
    EXPECT_TRUE(written.isEmpty()) << written.toStdString();
    EXPECT_EQ(pdfPages(path.toStdString()), static_cast<int>(pages.size()));
    // No scratch file is left beside the file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);

    // An order with a printer name and no file path takes the printer route, so the path check can
    // be left empty.
    LenhIn printer;
    printer.may = QStringLiteral("Máy in không có thật 42");
    const QString missing = inRaDaChon(printer, pages, ViTriSo::Khong, {});
    EXPECT_EQ(missing, QString::fromUtf8(kKhongThayMay));

    // Nothing can be created in a folder that does not exist, which forces the write itself to
    // fail and ghiPdf to return its message.
    const QString unwritable = QStringLiteral("/nonexistent-folder/x.pdf");
    EXPECT_EQ(ghiPdf(unwritable, pages, ViTriSo::Khong, LeGiay{}), QString::fromUtf8(kKhongGhiPdf));
}

// A sheet whose vertical merge crosses a page break: its text belongs to the first page only.
TEST(VeTrang, AVerticalMergeCrossingAPageBreakShowsItsTextOnce)
{
    // gopDoc counts the rows the merge covers below its first cell, and biGop marks a cell that
    // lies under such a merge.
    const auto cell = [](std::string text, int gopDoc = 0, bool covered = false) {
        sheets::O made;
        made.gt = std::move(text);
        made.gopDoc = gopDoc;
        made.biGop = covered;
        return made;
    };
    sheets::SheetBuilder builder({1.0, 3.0});
    builder.dongBang({{0, cell("Tiêu đề")}, {1, cell("Nội dung")}});
    // The merge starts in row 0 with 3 more rows, so rows 1 to 3 carry covered cells and row 4 has
    // no cell in that column. Five rows of height 200 come to 1000, enough to push the table past
    // one page inside the merge.
    for (int k = 0; k < 5; ++k) {
        std::vector<sheets::ODat> cells = {{1, cell("Dòng " + std::to_string(k))}};
        if (k == 0) {
            cells.push_back({0, cell("GỘP DỌC", 3)});
        } else if (k <= 3) {
            cells.push_back({0, cell("", 0, true)});
        }
        builder.dongBang(std::move(cells), std::nullopt, 200);
    }
    sheets::Trang built = builder.ket();
    built.kyMacDinh = json::parse(R"({"khoi": [{"x": 0.5, "rong": 0.5, "y": 26, "cao": 78,
        "chucDanh": "NGƯỜI LẬP", "ten": "Nguyễn Văn Ánh", "ngay": true}]})")
                          .value.value();
    // Copied before phuTrang takes built by move; the sheet's description further down still needs
    // the layout.
    const json::Value layout = built.kyMacDinh;
    sheets::TrangDaPhu page = sheets::phuTrang(std::move(built), sheets::LopPhu{});
    ASSERT_TRUE(page.dongKy);
    const SheetInPtr sheet = chuanBiSheet({"thu", "Thử", "thu", layout, {}}, std::move(page),
                                          LeGiay{}, doChuChung(), false);
    // With a single page the loop from page 2 would check nothing, and the merge would not cross a
    // break at all.
    ASSERT_GE(sheet->soTrang(), 2u);
    const std::string path = test::scratchFolder("merge") + "/merge.pdf";
    const std::vector<SheetInPtr> sheets = {sheet};
    ASSERT_TRUE(ghiPdf(QString::fromStdString(path), trangCuaBo(sheets), ViTriSo::Khong, LeGiay{})
                    .isEmpty());
    EXPECT_NE(pdfText(path, 1).find("GỘP DỌC"), std::string::npos);
    for (int p = 2; p <= static_cast<int>(sheet->soTrang()); ++p) {
        const std::string text = pdfText(path, p);
        EXPECT_EQ(text.find("GỘP DỌC"), std::string::npos) << text;
        // The header is repeated on the continuation page.
        EXPECT_NE(text.find("Tiêu đề"), std::string::npos) << text;
    }
    // The signature block sits below the table on the last page, its empty date dotted.
    const std::string last = pdfText(path, static_cast<int>(sheet->soTrang()));
    for (const char* part : {"NGƯỜI LẬP", "Nguyễn Văn Ánh", "…. , ngày …. tháng …. năm ……"}) {
        EXPECT_NE(last.find(part), std::string::npos) << part << "\n" << last;
    }
    // If "Dòng 4" were absent, find would give npos, the largest value, and this comparison would
    // fail as well.
    EXPECT_LT(last.find("Dòng 4"), last.find("NGƯỜI LẬP"));
}

// The zero-width spaces after the operators of a measurement formula only let a line break there:
// they take no width, the pieces they join stay together on paper and in the PDF's text, and a
// formula longer than its column breaks after an operator.
TEST(VeTrang, ZeroWidthBreakMarksBreakLinesButPrintNothing)
{
    const auto cell = [](std::string text, bool wraps) {
        sheets::O made;
        made.gt = std::move(text);
        made.xuong = wraps;
        return made;
    };
    const std::string shortLine = "trục A-\u200bC: 36,6x3,2x1,6/\u200b100 = 1,8739";
    std::string longLine;
    // Each piece has 23 visible characters, and 11 plus signs join the 12 pieces, which makes 287
    // characters: far more than half a page width holds on one line.
    for (int k = 0; k < 12; ++k) {
        longLine += (k == 0 ? "" : "+\u200b") + std::string("(6,8+\u200b8,2)x2x(3,2+\u200b3,1)x6");
    }
    sheets::SheetBuilder builder({1.0, 1.0});
    builder.dongBang({{0, cell(shortLine, false)}, {1, cell("Dòng ngắn", false)}});
    builder.dongBang({{0, cell(longLine, true)}, {1, cell("Dòng dài", false)}});
    const SheetInPtr sheet = chuanBiSheet({"thu", "Thử", "thu", {}, {}},
                                          sheets::phuTrang(builder.ket(), sheets::LopPhu{}),
                                          LeGiay{}, doChuChung(), false);
    const std::string path = test::scratchFolder("zero-width") + "/zero-width.pdf";
    const std::vector<SheetInPtr> sheets = {sheet};
    ASSERT_TRUE(ghiPdf(QString::fromStdString(path), trangCuaBo(sheets), ViTriSo::Khong, LeGiay{})
                    .isEmpty());
    const std::string text = pdfText(path, 1);
    EXPECT_NE(text.find("trục A-C: 36,6x3,2x1,6/100 = 1,8739"), std::string::npos) << text;
    EXPECT_EQ(text.find("\u200b"), std::string::npos);
    // An operator followed by a space in the extracted text would mean that the mark took up width
    // or split the formula into separate pieces.
    for (const char* stray : {"+ ", "- ", "/ ", "* "}) {
        EXPECT_EQ(text.find(stray), std::string::npos) << "'" << stray << "' in\n" << text;
    }
    // The long formula wraps onto several lines of the first column, each ending after an
    // operator.
    std::istringstream lines(text.substr(text.find("Dòng ngắn")));
    std::string line;
    std::vector<std::string> pieces;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        // Lines starting with a space have nothing in the first column, and a leading form feed
        // marks the page's end. Two spaces in a row separate the columns, so cutting there keeps
        // the formula's part; without them the whole line is kept.
        if (!line.empty() && line.front() != ' ' && line.front() != '\f') {
            pieces.push_back(line.substr(0, line.find("  ")));
        }
    }
    std::string joined;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        joined += pieces[k];
        // The last piece is left out because it ends with the formula itself, in "x6".
        if (k + 1 < pieces.size()) {
            EXPECT_NE(std::string("+-/*").find(pieces[k].back()), std::string::npos) << pieces[k];
        }
    }
    const std::size_t wrapped = pieces.size();
    std::string expected = longLine;
    // U+200B is three bytes in UTF-8, hence erase(at, 3). Each pass removes one mark, and the loop
    // ends when find returns npos.
    for (std::size_t at; (at = expected.find("\u200b")) != std::string::npos;) {
        expected.erase(at, 3);
    }
    // The joined text would also match if nothing had wrapped, so the number of lines is checked
    // separately.
    EXPECT_GE(wrapped, 2u) << text;
    EXPECT_EQ(joined, expected) << text;
}

// An outer cover printed first carries no number and its frame; the next page is page 1.
TEST(BiaNgoai, IsUnnumberedFramedAndTheNextPageIsOne)
{
    sheets::SheetBuilder builder({1.0}, sheets::Trang::kKieuBia);
    sheets::O title;
    title.gt = "HỒ SƠ DỰ TOÁN";
    title.dd = sheets::giua();
    builder.trong(3);
    builder.dong({{0, title}});
    builder.trong(3);
    const SheetInPtr cover = chuanBiSheet(
        {"bia-ngoai", "Bìa ngoài", std::string(kBiaNgoai), {}, "k01"},
        sheets::phuTrang(builder.ket(), sheets::LopPhu{}), LeGiay{}, doChuChung(), false);
    // The cover must fill exactly one page, or PDF pages 2 and 3 below would not be the first two
    // of the sample.
    ASSERT_EQ(cover->soTrang(), 1u);
    std::vector<SheetInPtr> sheets = {cover};
    sheets.insert(sheets.end(), sample().sheets.begin(), sample().sheets.end());
    const std::string path = test::scratchFolder("cover") + "/cover.pdf";
    ASSERT_TRUE(
        ghiPdf(QString::fromStdString(path), trangCuaBo(sheets), ViTriSo::DuoiGiua, LeGiay{})
            .isEmpty());
    // The number would stand below everything else, so finding the title as the last line proves
    // that the cover has none. From then on PDF page n shows n - 1.
    EXPECT_EQ(lastLine(pdfText(path, 1)), "HỒ SƠ DỰ TOÁN");
    EXPECT_EQ(lastLine(pdfText(path, 2)), "1");
    EXPECT_EQ(lastLine(pdfText(path, 3)), "2");

    // The frame's lines run along the edges of the cover's table, across the whole page.
    VeTrang drawer;
    // Drawn with ViTriSo::Khong so that no page number adds dark pixels to the count.
    const QImage image = anhTrang(drawer, trangCuaBo(sheets).front(), ViTriSo::Khong, LeGiay{}, 1);
    // A strip 6 pixels wide, starting 4 pixels inside the left margin, where the frame's left line
    // runs. The title is centred, away from it.
    const int left = static_cast<int>(sheets::mmSangPx(LeGiay{}.trai)) + 4;
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = left; x < left + 6; ++x) {
            dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        }
    }
    // A line one pixel wide adds one dark pixel per row, so more than 400 means it runs down a
    // long stretch of the page and is not a stray mark.
    EXPECT_GT(dark, 400);
}

// The preview draws what the print draws: ink inside the margins and the number below them.
TEST(AnhTrang, DrawsThePageInsideTheMarginsAndTheNumberBelow)
{
    const std::vector<TrangBo> pages = trangCuaBo(sample().sheets);
    ASSERT_FALSE(pages.empty());
    VeTrang drawer;
    const LeGiay le;
    // At scale 1.0 the image uses the same pixels as mmSangPx, so margins can be turned straight
    // into coordinates.
    const QImage image = anhTrang(drawer, pages.front(), ViTriSo::DuoiGiua, le, 1.0);
    ASSERT_EQ(image.width(), 1123);
    // Counts dark pixels in a rectangle whose right and bottom edges are excluded. It does not
    // clip, so callers must stay inside the image.
    const auto inkIn = [&image](int left, int top, int right, int bottom) {
        int ink = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
            }
        }
        return ink;
    };
    const int left = static_cast<int>(sheets::mmSangPx(le.trai));
    const int top = static_cast<int>(sheets::mmSangPx(le.tren));
    const int bottom = image.height() - static_cast<int>(sheets::mmSangPx(le.duoi));
    // The cast to int drops fractions, so one pixel next to each margin is left out of the empty
    // areas.
    EXPECT_EQ(inkIn(0, 0, left - 1, image.height()), 0);
    EXPECT_EQ(inkIn(0, 0, image.width(), top - 1), 0);
    EXPECT_GT(inkIn(left, top, image.width() - left, bottom), 1000);
    // The number sits in the bottom margin, centred between the side margins.
    const int middle = (left + image.width() - static_cast<int>(sheets::mmSangPx(le.phai))) / 2;
    EXPECT_GT(inkIn(middle - 20, bottom + 1, middle + 20, image.height()), 0);
    // Nothing may be drawn further left in the bottom margin, which rules out a number placed at
    // the left.
    EXPECT_EQ(inkIn(0, bottom + 1, middle - 40, image.height()), 0);
}

}  // namespace
}  // namespace velor::output

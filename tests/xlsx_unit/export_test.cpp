/*
 * Exports small in-memory workbooks with xuatExcel, unzips the bytes and checks the XML parts as
 * plain text. Most tests go through run(), which exports and unpacks in one step, and then use
 * cellXml() to cut one cell out of a worksheet so that a neighbour cannot satisfy the check. They
 * cover which cells keep a formula and how the others are counted, then formats, page layout, the
 * zip container, cell comments and the closing message. Expected fragments are literal, attribute
 * order included, so a change in how a tag is spelled fails here even when the workbook means the
 * same.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/document/json.h"
#include "output/xlsx_export.h"
#include "output/xlsx_layout.h"
#include "sheets/builder.h"
#include "tests/xlsx_unit/sheet_fixture.h"
#include "tests/xlsx_unit/zip_reader.h"

namespace velor::xlsx {
namespace {

using sheets::O;
using test::sheet;
using test::so;

// Gives the whole element of one cell, or an empty string when the sheet has no such cell; a
// search for an expected fragment in that then finds nothing.
std::string cellXml(const std::string& worksheet, const std::string& address)
{
    // The quote after the address keeps A1 from matching A10. The lazy attribute part lets "/>" be
    // tried before the slash is swallowed, so an empty cell ends at its own tag instead of running
    // on to the next cell's "</c>".
    const std::regex pattern("<c r=\"" + address + "\"[^>]*?(/>|>.*?</c>)");
    std::smatch found;
    return std::regex_search(worksheet, found, pattern) ? found.str() : std::string();
}

// The result keeps the raw archive and the counts; the map holds the unpacked bytes by part name.
struct Exported {
    KetQuaXuat result;
    std::map<std::string, std::string> parts;
};

// Tests read the parts with at(), which throws on an absent name, so a part that was not written
// fails the test instead of reading as empty.
Exported run(const std::vector<SheetXuat>& sheets, CachXuat cach = CachXuat::LienKet)
{
    Exported out{xuatExcel(sheets, cach), {}};
    out.parts = test::partsByName(out.result.tep);
    return out;
}

// The shown numbers must agree with the formulas for the links to survive: 1.500 is 1500 and 2,5
// is 2.5, and their product is the 3.750 shown under the key "tt". The last cell names "tt" on its
// own sheet, the other formula names keys on the first sheet.
std::vector<SheetXuat> linkedBook()
{
    return {
        sheet("Nguồn", {{so("Đơn giá"), so("1.500", "dg.a"), so("2,5", "kl.a")}}),
        sheet("Tính", {{so("Thành tiền"), so("3.750", "tt", {"{dg.a}*{kl.a}"}),
                        so("3.750", "", {"{tt}"})}}),
    };
}

// A key becomes the address of the cell bearing it: "dg.a" is the second cell of the first row,
// hence B1. The sheet name is written only when the source lies on another sheet.
TEST(XuatExcel, LinkFormulasReferToOtherSheets)
{
    const Exported book = run(linkedBook());
    const std::string& second = book.parts.at("xl/worksheets/sheet2.xml");
    EXPECT_EQ(cellXml(second, "B1").find("<f>'Nguồn'!B1*'Nguồn'!C1</f><v>3750</v>") !=
                  std::string::npos,
              true)
        << cellXml(second, "B1");
    EXPECT_NE(cellXml(second, "C1").find("<f>B1</f>"), std::string::npos) << cellXml(second, "C1");
    EXPECT_EQ(book.result.thongKe, (ThongKe{2, 0, 0}));
}

// In this mode the same book loses its formulas but keeps its numbers, and nothing is counted, not
// even as a cell that failed to keep its formula.
TEST(XuatExcel, PlainValuesHaveNoFormula)
{
    const Exported book = run(linkedBook(), CachXuat::SoChet);
    for (const auto& [name, bytes] : book.parts) {
        EXPECT_EQ(bytes.find("<f>"), std::string::npos) << name;
    }
    EXPECT_EQ(book.result.thongKe, ThongKe{});
    EXPECT_NE(cellXml(book.parts.at("xl/worksheets/sheet2.xml"), "B1").find("<v>3750</v>"),
              std::string::npos);
}

// Each case puts one formula in C1 beside a text in A1 ("ten.a") and 1500 in B1 ("dg.a"). A
// formula is kept only if its sources are exported and its result fits the number shown.
TEST(XuatExcel, CountsWhyCellsStayValues)
{
    struct Case {
        const char* name;
        // Alternative formulas for the same cell: one that does not fit the shown value does not
        // rule out a later one.
        std::vector<std::string> ct;
        const char* shown;
        // In order: cells that keep a formula, cells whose required source is not exported, and
        // cells whose formula cannot stand for the shown value.
        ThongKe expected;
    };
    // With 1500 in B1, "{dg.a}*2" gives 3000, so a shown 3.100 stays a value, while 3.000 rejects
    // the first alternative (4500) and takes the second. 1500/7 is 214.2857..., which fits 214,29
    // at the two decimals shown. A leading "?" makes the source optional, so its absence is not
    // counted at all. The chain 2^3^2 is 64 read from the left and 512 from the right; it stays a
    // value even though 64 is shown.
    const Case cases[] = {
        {"required source not exported", {"{khong.co}*2"}, "10", {0, 1, 0}},
        {"optional source not exported", {"?{khong.co}*2"}, "10", {0, 0, 0}},
        {"typed unit price", {"{dg.a}*2"}, "3.100", {0, 0, 1}},
        {"later alternative matches", {"{dg.a}*3", "{dg.a}*2"}, "3.000", {1, 0, 0}},
        {"power chain", {"2^3^2"}, "64", {0, 0, 1}},
        {"sum over a missing key", {"{TONG|khong.co}"}, "5", {0, 1, 0}},
        {"text cell in arithmetic", {"{ten.a}*2"}, "4", {0, 0, 1}},
        {"rounded shown value", {"{dg.a}/7"}, "214,29", {1, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<SheetXuat> sheets{
            sheet("A", {{so("x", "ten.a"), so("1.500", "dg.a"), so(c.shown, "", c.ct)}})};
        const Exported book = run(sheets);
        EXPECT_EQ(book.result.thongKe, c.expected) << c.name;
        const std::string cell = cellXml(book.parts.at("xl/worksheets/sheet1.xml"), "C1");
        // C1 is the only cell with a formula, so the first count is 0 or 1 and must agree with the
        // presence of "<f>".
        EXPECT_EQ(cell.find("<f>") != std::string::npos, c.expected.congThuc == 1)
            << c.name << ": " << cell;
    }
}

// Both cells show 1, so each formula alone would fit. One of them has to become a value to break
// the circle; the test leaves open which one.
TEST(XuatExcel, CircularFormulasStayValues)
{
    std::vector<SheetXuat> sheets{
        sheet("A", {{so("1", "a", {"{b}"}), so("1", "b", {"{a}"}), so("x")}})};
    const Exported book = run(sheets);
    EXPECT_EQ(book.result.thongKe.congThuc, 1u);
    EXPECT_EQ(book.result.thongKe.khongKhop, 1u);
}

// The shown 105 is 100 from the "vl" row plus 5 from the "VL " row, without the 40 of "nc". For
// the formula to be kept, the exporter's own check has to match types regardless of letter case
// and trailing space.
TEST(XuatExcel, SumIfAndNamedFormulas)
{
    SheetXuat source = sheet("S", {{so("Loại"), so("Tiền"), so("")},
                                   {so("vl", "loai.1"), so("100", "tien.1"), so("")},
                                   {so("nc"), so("40"), so("")},
                                   {so("VL "), so("5"), so("")}});
    // Column keys hold 0-based indexes, so 0 becomes $A and 1 becomes $B; the range written for
    // them spans all four rows, the heading included.
    source.trang.khoaCot["cot.loai"] = 0;
    source.trang.khoaCot["cot.tien"] = 1;
    // A named formula belongs to no cell. Its text is put in place of the name, in parentheses so
    // that it stays one operand inside a larger formula: (100+1) gives the 101 shown.
    source.trang.khoaCongThuc["tong.tien"] = "{tien.1}+1";
    SheetXuat target = sheet("T", {{so("105", "", {"{SUMIF|cot.loai|loai.1|cot.tien}"}),
                                    so("101", "", {"{tong.tien}"}), so("")}});
    const Exported book = run({source, target});
    const std::string& xml = book.parts.at("xl/worksheets/sheet2.xml");
    EXPECT_NE(cellXml(xml, "A1").find("<f>SUMIF('S'!$A$1:$A$4,'S'!A2,'S'!$B$1:$B$4)</f>"),
              std::string::npos)
        << cellXml(xml, "A1");
    EXPECT_NE(cellXml(xml, "B1").find("<f>('S'!B2+1)</f>"), std::string::npos)
        << cellXml(xml, "B1");
    EXPECT_EQ(book.result.thongKe, (ThongKe{2, 0, 0}));
}

// Dots group thousands and a comma marks decimals. The number format keeps the decimals that were
// typed, so 1.234,5 gets one, and 12,50% is stored as 0.125 with a two-decimal percent format.
TEST(XuatExcel, NumbersAndStrings)
{
    const Exported book =
        run({sheet("A", {{so("1.234,5"), so("12,50%"), so("Bê tông & <cốt> \"thép\"\u200B")}})});
    const std::string& xml = book.parts.at("xl/worksheets/sheet1.xml");
    EXPECT_NE(cellXml(xml, "A1").find("<v>1234.5</v>"), std::string::npos);
    EXPECT_NE(cellXml(xml, "B1").find("<v>0.125</v>"), std::string::npos);
    EXPECT_NE(cellXml(xml, "C1").find("t=\"s\""), std::string::npos);
    const std::string& styles = book.parts.at("xl/styles.xml");
    EXPECT_NE(styles.find("formatCode=\"#,##0.0\""), std::string::npos);
    EXPECT_NE(styles.find("formatCode=\"0.00%\""), std::string::npos);
    const std::string& strings = book.parts.at("xl/sharedStrings.xml");
    // The closing tag straight after the last quote shows that the trailing zero-width space was
    // dropped.
    EXPECT_NE(strings.find("Bê tông &amp; &lt;cốt&gt; &quot;thép&quot;</t>"), std::string::npos);
}

TEST(XuatExcel, TallLastRowOfCoverContinues)
{
    sheets::SheetBuilder builder = sheets::SheetBuilder::theoDoRong({200});
    builder.dong({{0, so("BÌA")}});
    builder.dong({}, 700);
    SheetXuat cover;
    cover.ten = "Bìa";
    cover.trang = builder.ket();
    cover.trang.kieu = "bia";
    EXPECT_EQ(caoXuat(cover.trang, soDongXuat(cover.trang), {}), (std::vector<int>{26, 546, 154}));
    const Exported book = run({cover});
    const std::string& xml = book.parts.at("xl/worksheets/sheet1.xml");
    EXPECT_NE(xml.find("<row r=\"2\" ht=\"409.5\" customHeight=\"1\">"), std::string::npos);
    EXPECT_NE(xml.find("<row r=\"3\" ht=\"115.5\" customHeight=\"1\">"), std::string::npos);
    // The sheet's extent has to count the continuation row, although the page was built with two
    // rows.
    EXPECT_NE(xml.find("<dimension ref=\"A1:A3\"/>"), std::string::npos);
    EXPECT_NE(xml.find("fitToHeight=\"1\""), std::string::npos);
    EXPECT_NE(xml.find("<printOptions horizontalCentered=\"1\"/>"), std::string::npos);
}

// The merge fields count the further cells covered: gopDoc 1 reaches one row down (A1:A2), gop 1
// one column right (B1:C1). The cell under a vertical merge is still present in its row, marked
// biGop.
TEST(XuatExcel, MergesBordersAndFrozenHeader)
{
    O header = so("Tên");
    header.gopDoc = 1;
    header.dd = sheets::dam();
    O covered;
    covered.biGop = true;
    O wide = so("Nhóm");
    wide.gop = 1;
    SheetXuat page = sheet("A", {{header, wide, so("")},
                                 {covered, so("a"), so("b")},
                                 {so("x"), so("1"), so("2")},
                                 {so("y"), so("3"), so("4")}});
    const Exported book = run({page});
    const std::string& xml = book.parts.at("xl/worksheets/sheet1.xml");
    EXPECT_NE(xml.find("<mergeCell ref=\"A1:A2\"/>"), std::string::npos);
    EXPECT_NE(xml.find("<mergeCell ref=\"B1:C1\"/>"), std::string::npos);
    // The merged heading is two rows deep, so the frozen part ends after row 2, and the print
    // titles below repeat the same two rows.
    EXPECT_NE(xml.find("<pane ySplit=\"2\" topLeftCell=\"A3\""), std::string::npos);
    const std::string& workbook = book.parts.at("xl/workbook.xml");
    EXPECT_NE(workbook.find("'A'!$1:$2</definedName>"), std::string::npos);
    EXPECT_NE(workbook.find("'A'!$A$1:$C$4</definedName>"), std::string::npos);
    // Rows 3 and 4 are plain table rows: the rule between them is dashed; the header is bold.
    EXPECT_NE(book.parts.at("xl/styles.xml").find("<bottom style=\"dashed\">"), std::string::npos);
}

// The first sheet has both a frame picture and a signature block, the second has neither, so only
// the first gets relationships, a drawing and a media part.
TEST(XuatExcel, PackagePartsAndContainer)
{
    SheetXuat signed_ = sheet("A", {{so("x"), so("1"), so("2")}});
    sheets::Dong signatureRow;
    signatureRow.ky = true;
    signatureRow.cao = 120;
    signed_.trang.dong.push_back(std::make_shared<const sheets::Dong>(signatureRow));
    signed_.chuKy = *json::parse(R"({"khoi":[{"x":0.5,"rong":0.5,"y":0,"cao":52,
        "chucDanh":"NGƯỜI LẬP","ten":"Nguyễn Văn A","ngay":true}]})")
                         .value;
    signed_.khung = std::string("\x89PNG\r\n\x1a\n", 8);
    const Exported book = run({signed_, sheet("B", {{so("y")}})});
    const std::vector<test::ZipPart> parts = test::readZip(book.result.tep);
    std::vector<std::string> names;
    for (const test::ZipPart& part : parts) {
        names.push_back(part.name);
        EXPECT_TRUE(part.crcMatches) << part.name;
        EXPECT_EQ(part.version, 20);
        // This flag marks part names as UTF-8, and method 8 is deflate. Time and date are
        // constants, so the archive does not depend on when it was written.
        EXPECT_EQ(part.flags, 0x0800);
        EXPECT_EQ(part.method, 8);
        EXPECT_EQ(part.time, 0);
        EXPECT_EQ(part.date, 23585);
        if (part.name.ends_with(".xml") || part.name.ends_with(".rels")) {
            EXPECT_TRUE(part.bytes.starts_with(
                "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"))
                << part.name;
        }
    }
    // The order of the parts is compared too, not just the set of names.
    const std::vector<std::string> expected{"[Content_Types].xml",
                                            "_rels/.rels",
                                            "xl/workbook.xml",
                                            "xl/_rels/workbook.xml.rels",
                                            "xl/worksheets/sheet1.xml",
                                            "xl/worksheets/_rels/sheet1.xml.rels",
                                            "xl/drawings/drawing1.xml",
                                            "xl/drawings/_rels/drawing1.xml.rels",
                                            "xl/media/khung1.png",
                                            "xl/worksheets/sheet2.xml",
                                            "xl/styles.xml",
                                            "xl/sharedStrings.xml"};
    EXPECT_EQ(names, expected);
    const std::string& drawing = book.parts.at("xl/drawings/drawing1.xml");
    EXPECT_NE(drawing.find("name=\"Khung viền\""), std::string::npos);
    EXPECT_NE(drawing.find("name=\"Chữ ký 1\""), std::string::npos);
    EXPECT_NE(drawing.find("NGƯỜI LẬP"), std::string::npos);
    EXPECT_NE(drawing.find("…. , ngày …. tháng …. năm ……"), std::string::npos);
    // The name lies 26 + 52 px below the title: 39 points before it.
    EXPECT_NE(drawing.find("<a:spcPts val=\"3900\"/>"), std::string::npos);
}

// A cell that holds a value where a formula would refer to its own total carries the reason as a
// comment: the comments part, its legacy drawing, the sheet's relationships and the content
// types, beside a sheet's own drawing; the plain workbook has no formulas and no such comment.
TEST(XuatExcel, ReasonsForValuesAreCellComments)
{
    // The cell gets a reason but no formula: the reason alone is enough to produce a comment.
    const auto noted = [](std::string text, std::string reason) {
        O cell = so(std::move(text));
        sheets::OPhu attributes;
        attributes.lyDoGiaTri = std::move(reason);
        cell.phu = sheets::phu(std::move(attributes));
        return cell;
    };
    // The three sheets cover the combinations: comments only, a comment beside a signature
    // drawing, and neither.
    SheetXuat first = sheet("A", {{so("Phí"), noted("500.000", "Tính lặp: a < b & c"), so("")},
                                  {so("x"), so("1"), noted("2", "Hai")}});
    SheetXuat second = sheet("B", {{so("y"), noted("3", "Ba"), so("")}});
    sheets::Dong signatureRow;
    signatureRow.ky = true;
    signatureRow.cao = 120;
    second.trang.dong.push_back(std::make_shared<const sheets::Dong>(signatureRow));
    second.chuKy = *json::parse(R"({"khoi":[{"x":0,"rong":0.5,"y":0,"cao":52,
        "chucDanh":"NGƯỜI LẬP"}]})")
                        .value;
    const Exported book = run({first, second, sheet("C", {{so("z")}})});

    const std::string& comments = book.parts.at("xl/comments1.xml");
    EXPECT_NE(comments.find("<comment ref=\"B1\" authorId=\"0\"><text><t "
                            "xml:space=\"preserve\">Tính lặp: a &lt; b &amp; c</t></text>"),
              std::string::npos)
        << comments;
    EXPECT_NE(comments.find("<comment ref=\"C2\" authorId=\"0\"><text><t "
                            "xml:space=\"preserve\">Hai</t>"),
              std::string::npos);
    EXPECT_NE(book.parts.at("xl/comments2.xml").find("<comment ref=\"B1\""), std::string::npos);
    EXPECT_EQ(book.parts.count("xl/comments3.xml"), 0u);

    // One hidden note box per comment at its cell (0-based row and column), with shape ids in
    // the sheet's own block.
    const std::string& vml = book.parts.at("xl/drawings/vmlDrawing1.vml");
    EXPECT_NE(vml.find("<o:idmap v:ext=\"edit\" data=\"1\"/>"), std::string::npos);
    EXPECT_NE(vml.find("id=\"_x0000_s1025\""), std::string::npos);
    EXPECT_NE(vml.find("<x:Row>0</x:Row><x:Column>1</x:Column>"), std::string::npos);
    EXPECT_NE(vml.find("<x:Row>1</x:Row><x:Column>2</x:Column>"), std::string::npos);
    // Shape ids start at 1024 times the sheet number plus 1, so 1025 for the first sheet and 2049
    // for the second.
    EXPECT_NE(book.parts.at("xl/drawings/vmlDrawing2.vml").find("id=\"_x0000_s2049\""),
              std::string::npos);

    // Sheet 1 has no drawing, yet its first relationship is rId2: rId1 stays reserved for the
    // drawing, so the ids do not shift between sheets.
    const std::string& rels1 = book.parts.at("xl/worksheets/_rels/sheet1.xml.rels");
    EXPECT_NE(rels1.find("Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                         "2006/relationships/vmlDrawing\" Target=\"../drawings/vmlDrawing1.vml\""),
              std::string::npos)
        << rels1;
    EXPECT_NE(rels1.find("Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                         "2006/relationships/comments\" Target=\"../comments1.xml\""),
              std::string::npos);
    // The slash before "drawing" keeps the vmlDrawing relationship from matching here.
    EXPECT_EQ(rels1.find("relationships/drawing\""), std::string::npos);
    const std::string& rels2 = book.parts.at("xl/worksheets/_rels/sheet2.xml.rels");
    EXPECT_NE(rels2.find("Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                         "2006/relationships/drawing\""),
              std::string::npos);
    EXPECT_NE(rels2.find("../comments2.xml"), std::string::npos);
    EXPECT_EQ(book.parts.count("xl/worksheets/_rels/sheet3.xml.rels"), 0u);

    const std::string& sheet1 = book.parts.at("xl/worksheets/sheet1.xml");
    // The worksheet schema fixes the order of its children, so legacyDrawing must follow drawing
    // and both come at the end.
    EXPECT_TRUE(sheet1.ends_with("<legacyDrawing r:id=\"rId2\"/></worksheet>")) << sheet1;
    EXPECT_TRUE(
        book.parts.at("xl/worksheets/sheet2.xml")
            .ends_with("<drawing r:id=\"rId1\"/><legacyDrawing r:id=\"rId2\"/></worksheet>"));
    EXPECT_EQ(book.parts.at("xl/worksheets/sheet3.xml").find("legacyDrawing"), std::string::npos);

    // The vml type is declared once by extension, whereas each comments part needs an entry under
    // its own name.
    const std::string& types = book.parts.at("[Content_Types].xml");
    EXPECT_NE(types.find("<Default Extension=\"vml\" ContentType=\"application/"
                         "vnd.openxmlformats-officedocument.vmlDrawing\"/>"),
              std::string::npos);
    EXPECT_NE(types.find("<Override PartName=\"/xl/comments2.xml\" ContentType=\"application/"
                         "vnd.openxmlformats-officedocument.spreadsheetml.comments+xml\"/>"),
              std::string::npos);
    EXPECT_EQ(types.find("/xl/comments3.xml"), std::string::npos);

    const Exported plain = run({first, second}, CachXuat::SoChet);
    for (const auto& [name, bytes] : plain.parts) {
        EXPECT_EQ(name.find("comments"), std::string::npos) << name;
        EXPECT_EQ(bytes.find("legacyDrawing"), std::string::npos) << name;
    }
}

// A count of zero adds no line: the first message has only its heading, and {3, 0, 1} skips the
// middle reason.
TEST(XuatExcel, ResultText)
{
    EXPECT_EQ(thongBaoKetQua(2, "/home/an/Dự toán/a.xlsx", {}),
              "Đã lưu 2 sheet vào /home/an/Dự toán/a.xlsx");
    EXPECT_EQ(thongBaoKetQua(1, "x.xlsx", {3, 0, 1}),
              "Đã lưu 1 sheet vào x.xlsx\n3 ô giữ công thức.\n1 ô là số chết vì số đang dùng khác "
              "số tính theo công thức (gõ tay, hoặc chưa bấm Áp dụng).");
}

}  // namespace
}  // namespace velor::xlsx

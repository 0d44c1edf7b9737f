/*
 * Builds the opening and closing text of a worksheet XML part. The opening ends with the column
 * widths and the closing begins with the merged cells, so the row data belongs between them. The
 * worksheet schema fixes the order of its elements, so the pieces must stay in the order in which
 * they are appended.
 */
#include "output/xlsx_worksheet.h"

#include <algorithm>

#include "core/formula/cell_address.h"
#include "output/xlsx_xml.h"

namespace velor::xlsx {
namespace {

std::string inches(double millimetres)
{
    return soThapPhan(millimetres / 25.4, 4);
}

}  // namespace

// The header's last row is a zero-based index, so adding 1 gives a row count, capped at the rows
// that exist. A last index of 4 freezes five rows, and the scrolling pane then starts at A6.
std::size_t soDongCoDinh(const BoCucSheet& layout)
{
    return layout.dau ? std::min(layout.dau->cuoi + 1, layout.cao.size()) : 0;
}

std::string worksheetDau(const SheetXuat& sheet, const BoCucSheet& layout)
{
    const sheets::Trang& page = sheet.trang;
    // Rows and columns count as at least 1, so an empty page still gets the valid range A1:A1 and
    // the column index never drops to -1.
    const std::size_t rows = std::max<std::size_t>(layout.cao.size(), 1);
    const std::string lastColumn =
        columnLetters(static_cast<int>(std::max<std::size_t>(page.soCot(), 1)) - 1);
    std::string out(kKhaiBaoXml);
    out += "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
    out += "<sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr>";
    out += "<dimension ref=\"A1:" + lastColumn + std::to_string(rows) + "\"/>";
    // The tag is left open here because each branch below closes it in its own way.
    out += "<sheetViews><sheetView showGridLines=\"0\" showZeros=\"0\" workbookViewId=\"0\"";
    if (const std::size_t frozen = soDongCoDinh(layout); frozen > 0) {
        const std::string first = "A" + std::to_string(frozen + 1);
        out += "><pane ySplit=\"" + std::to_string(frozen) + "\" topLeftCell=\"" + first +
               "\" activePane=\"bottomLeft\" state=\"frozen\"/><selection pane=\"bottomLeft\" "
               "activeCell=\"" +
               first + "\" sqref=\"" + first + "\"/></sheetView>";
    } else {
        out += "/>";
    }
    out += "</sheetViews><sheetFormatPr defaultRowHeight=\"15\"/>";
    // The schema wants at least one col inside cols, so a page without columns leaves the element
    // out.
    if (!page.cot.empty()) {
        out += "<cols>";
        for (std::size_t c = 0; c < page.soCot(); ++c) {
            const std::string n = std::to_string(c + 1);
            // Widths are stored in character units, at 7 page units to a character: 70 becomes 10.
            out += "<col min=\"" + n + "\" max=\"" + n + "\" width=\"" +
                   soThapPhan(page.cot[c] / 7.0, 4) + "\" customWidth=\"1\"/>";
        }
        out += "</cols>";
    }
    return out;
}

std::string worksheetCuoi(const SheetXuat& sheet, const BoCucSheet& layout,
                          const std::string& mergeCells)
{
    const sheets::Trang& page = sheet.trang;
    std::string out = mergeCells;
    if (page.laBia()) {
        out += "<printOptions horizontalCentered=\"1\"/>";
    }
    out += "<pageMargins left=\"" + inches(sheet.le.trai) + "\" right=\"" + inches(sheet.le.phai) +
           "\" top=\"" + inches(sheet.le.tren) + "\" bottom=\"" + inches(sheet.le.duoi) +
           "\" header=\"0\" footer=\"0\"/>";
    // A height of 0 lets the sheet run to as many pages as it needs while still fitting one page
    // across; a cover is held to a single page. Both settings rely on the fitToPage flag written
    // in the opening.
    out += "<pageSetup paperSize=\"9\" orientation=\"landscape\" fitToWidth=\"1\" fitToHeight=\"";
    out += page.laBia() ? "1" : "0";
    out += "\"/>";
    // The printed pages' cuts as manual breaks, so that the workbook prints the pages of the PDF
    // (a total stays with the signatures below it); a break is written after the row before.
    std::string breaks;
    std::size_t count = 0;
    for (const std::size_t first : sheet.dauTrang) {
        // A break's id is the one-based number of the row above it, which equals the zero-based
        // index of the row below: a page starting at index 40 gets id 40, between rows 40 and 41.
        // Starts at 0 or beyond the last row would cut nothing and are dropped.
        if (first > 0 && first < layout.cao.size() && !page.laBia()) {
            breaks += "<brk id=\"" + std::to_string(first) + "\" max=\"16383\" man=\"1\"/>";
            ++count;
        }
    }
    if (count > 0) {
        const std::string n = std::to_string(count);
        out += "<rowBreaks count=\"" + n + "\" manualBreakCount=\"" + n + "\">" + breaks +
               "</rowBreaks>";
    }
    if (layout.coDrawing) {
        out += "<drawing r:id=\"" + std::string(kRelDrawing) + "\"/>";
    }
    if (!layout.ghiChu.empty()) {
        out += "<legacyDrawing r:id=\"" + std::string(kRelVml) + "\"/>";
    }
    out += "</worksheet>";
    return out;
}

}  // namespace velor::xlsx

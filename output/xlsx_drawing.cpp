/*
 * Writes the drawing XML of a sheet: the frame picture stretched over the whole page, and one text
 * box for each signature block. Positions are worked out in pixels from the top-left corner of the
 * sheet, then turned into a cell plus an offset for the anchors and into EMU for the shapes.
 * dongKy finds the row that the blocks hang from, and coDrawing tells the caller beforehand
 * whether the part is needed at all. Both must be given the same exported row count as drawingXml,
 * or the package and the drawing would disagree.
 */
#include "output/xlsx_drawing.h"

#include <cmath>
#include <numeric>

#include "output/xlsx_xml.h"
#include "sheets/signature_layout.h"

namespace velor::xlsx {
namespace {

// Dotted date line printed when a block asks for a date but has no text for it.
constexpr std::string_view kNgayTrong = "…. , ngày …. tháng …. năm ……";

long long emu(double pixels)
{
    // EMU are the length unit of DrawingML: 914,400 to the inch, so 9525 for a pixel at 96 to the
    // inch.
    return std::llround(pixels * 9525);
}

// The cell and offset a length falls on when walking the given sizes.
std::string point(const std::vector<int>& sizes, double at, const char* cell, const char* off)
{
    std::size_t index = 0;
    double start = 0;
    // A length on a boundary belongs to the next cell, and the last cell takes whatever lies
    // beyond. With sizes 100 and 50, 100 is cell 1 offset 0, 120 is cell 1 offset 20, and 150 is
    // cell 1 offset 50. An empty list gives cell 0 with the full offset.
    while (index + 1 < sizes.size() && at >= start + sizes[index]) {
        start += sizes[index];
        ++index;
    }
    return std::string("<xdr:") + cell + ">" + std::to_string(index) + "</xdr:" + cell +
           "><xdr:" + off + ">" + std::to_string(emu(at - start)) + "</xdr:" + off + ">";
}

// Opens twoCellAnchor and leaves it open: the caller appends the shape and clientData, then closes
// it.
std::string anchor(const std::vector<int>& columns, const std::vector<int>& rows, double left,
                   double top, double right, double bottom)
{
    return "<xdr:twoCellAnchor editAs=\"oneCell\"><xdr:from>" +
           point(columns, left, "col", "colOff") + point(rows, top, "row", "rowOff") +
           "</xdr:from><xdr:to>" + point(columns, right, "col", "colOff") +
           point(rows, bottom, "row", "rowOff") + "</xdr:to>";
}

// One line of a signature block; top is in pixels from the top of the block.
struct Line {
    std::string text;
    double top = 0;
    bool date = false;
};

// Lists the lines from top to bottom: the optional date, the title, then the names. With a date,
// the title starts one kDongKy lower; without one it starts at 0.
std::vector<Line> blockLines(const json::Value& block)
{
    std::vector<Line> lines;
    double top = 0;
    if (block.get("ngay").boolOr(false)) {
        const std::string_view date = block.get("chuNgay").stringOr();
        lines.push_back({std::string(date.empty() ? kNgayTrong : date), 0, true});
        top = sheets::kDongKy;
    }
    lines.push_back({std::string(block.get("chucDanh").stringOr()), top, false});
    // The blank room for a signature above each name; a negative value counts as none.
    const double room = std::max(0.0, block.get("cao").numberOr(0));
    // The main signer is listed even when the name is empty, so a block has at least a title line
    // and a name line.
    std::vector<std::string> names{std::string(block.get("ten").stringOr())};
    if (const json::Array* more = block.get("nguoiThem").asArray()) {
        for (const json::Value& signer : *more) {
            names.emplace_back(signer.get("ten").stringOr());
        }
    }
    for (const std::string& name : names) {
        // Moves past the line before and the signing room, so consecutive names lie kDongKy + room
        // apart.
        top += sheets::kDongKy + room;
        lines.push_back({name, top, false});
    }
    return lines;
}

// `gap` is the blank space above the line in pixels. The format wants hundredths of a point, so 60
// px becomes 60 * 0.75 * 100 = 4500.
std::string paragraph(const Line& line, double gap)
{
    const char* bold = line.date ? "0" : "1";
    const char* italic = line.date ? "1" : "0";
    std::string properties = std::string("lang=\"vi-VN\" sz=\"1050\" b=\"") + bold + "\" i=\"" +
                             italic +
                             "\"><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill>"
                             "<a:latin typeface=\"Times New Roman\"/><a:cs typeface=\"Times New "
                             "Roman\"/>";
    std::string out = "<a:p><a:pPr algn=\"ctr\"><a:lnSpc><a:spcPts val=\"1950\"/></a:lnSpc>"
                      "<a:spcBef><a:spcPts val=\"" +
                      std::to_string(std::llround(gap * 0.75 * 100)) + "\"/></a:spcBef></a:pPr>";
    const std::string text = chuXuat(line.text);
    // An empty line still yields a paragraph, whose end properties carry the font size, so the
    // lines under it keep their places.
    if (!text.empty()) {
        out += "<a:r><a:rPr " + properties + "</a:rPr><a:t>" + thoat(text) + "</a:t></a:r>";
    }
    out += "<a:endParaRPr " + properties + "</a:endParaRPr></a:p>";
    return out;
}

}  // namespace

std::optional<std::size_t> dongKy(const SheetXuat& sheet, std::size_t exportedRows)
{
    // Checking for the khoi array here is what lets drawingXml dereference it without a test of
    // its own.
    if (!sheets::coKhoiKy(sheet.chuKy) || sheet.chuKy.get("khoi").asArray() == nullptr) {
        return std::nullopt;
    }
    for (std::size_t r = 0; r < exportedRows && r < sheet.trang.soDong(); ++r) {
        if (sheet.trang.row(r).ky) {
            return r;
        }
    }
    return std::nullopt;
}

bool coDrawing(const SheetXuat& sheet, std::size_t exportedRows)
{
    return !sheet.khung.empty() || dongKy(sheet, exportedRows).has_value();
}

std::string drawingXml(const SheetXuat& sheet, const std::vector<int>& heights,
                       std::size_t exportedRows)
{
    const std::vector<int>& columns = sheet.trang.cot;
    // The 0.0 start value makes the sum a double; pixel sizes are scaled by fractions further
    // down.
    const double width = std::accumulate(columns.begin(), columns.end(), 0.0);
    const double height = std::accumulate(heights.begin(), heights.end(), 0.0);
    std::string out(kKhaiBaoXml);
    out += "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/"
           "spreadsheetDrawing\" xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
    if (!sheet.khung.empty()) {
        out += anchor(columns, heights, 0, 0, width, height);
        // rId1 must match the image relationship that xuatExcel writes for this drawing, which it
        // adds under the same condition, a non-empty khung.
        out += "<xdr:pic><xdr:nvPicPr><xdr:cNvPr id=\"2\" name=\"Khung viền\"/><xdr:cNvPicPr>"
               "<a:picLocks noChangeAspect=\"0\"/></xdr:cNvPicPr></xdr:nvPicPr><xdr:blipFill>"
               "<a:blip r:embed=\"rId1\"/><a:stretch><a:fillRect/></a:stretch></xdr:blipFill>"
               "<xdr:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" +
               std::to_string(emu(width)) + "\" cy=\"" + std::to_string(emu(height)) +
               "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></xdr:spPr>"
               "</xdr:pic><xdr:clientData/></xdr:twoCellAnchor>";
    }
    if (const std::optional<std::size_t> row = dongKy(sheet, exportedRows)) {
        // Height of the rows above the signature row, which is where y = 0 of the blocks lies.
        const double above = std::accumulate(
            heights.begin(), heights.begin() + static_cast<std::ptrdiff_t>(*row), 0.0);
        const json::Array& blocks = *sheet.chuKy.get("khoi").asArray();
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const json::Value& block = blocks[i];
            // x and rong are fractions of the table width, while y is in pixels: x 0.5 on a 700 px
            // table puts the left edge at 350. A missing rong means the full width.
            const double left = block.get("x").numberOr(0) * width;
            const double top = above + block.get("y").numberOr(0);
            const double right = left + block.get("rong").numberOr(1) * width;
            const double bottom = top + sheets::chieuCaoKhoi(block);
            // Shape ids must be unique within a drawing, and 2 belongs to the frame, so blocks
            // start at 3.
            const std::string id = std::to_string(i + 3);
            out += anchor(columns, heights, left, top, right, bottom);
            out += "<xdr:sp macro=\"\" textlink=\"\"><xdr:nvSpPr><xdr:cNvPr id=\"" + id +
                   "\" name=\"Chữ ký " + std::to_string(i + 1) +
                   "\"/><xdr:cNvSpPr txBox=\"1\"/></xdr:nvSpPr><xdr:spPr><a:xfrm><a:off x=\"" +
                   std::to_string(emu(left)) + "\" y=\"" + std::to_string(emu(top)) +
                   "\"/><a:ext cx=\"" + std::to_string(emu(right - left)) + "\" cy=\"" +
                   std::to_string(emu(bottom - top)) +
                   "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom><a:noFill/>"
                   "<a:ln><a:noFill/></a:ln></xdr:spPr><xdr:txBody><a:bodyPr vertOverflow="
                   "\"overflow\" horzOverflow=\"overflow\" wrap=\"square\" lIns=\"0\" tIns=\"0\" "
                   "rIns=\"0\" bIns=\"0\" anchor=\"t\"/><a:lstStyle/>";
            double previous = 0;
            bool first = true;
            for (const Line& line : blockLines(block)) {
                // Turns absolute tops into spacing. The previous line already takes up kDongKy, so
                // only the rest becomes a gap: for a name that is exactly its signing room, and
                // for a title under a date it is 0.
                const double gap = first ? 0 : std::max(0.0, line.top - previous - sheets::kDongKy);
                out += paragraph(line, gap);
                previous = line.top;
                first = false;
            }
            out += "</xdr:txBody></xdr:sp><xdr:clientData/></xdr:twoCellAnchor>";
        }
    }
    out += "</xdr:wsDr>";
    return out;
}

}  // namespace velor::xlsx

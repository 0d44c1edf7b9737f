/*
 * Turns the reasons kept on a page's cells into worksheet notes. One pass over the page gives a
 * list of 0-based positions with their texts, and that same list then feeds both writers. The
 * comments part carries the texts, while the drawing part carries only boxes and positions, so the
 * two must be built from one list for each box to find its text. An empty list still gives
 * well-formed parts with no entries.
 */
#include "output/xlsx_comments.h"

#include "core/formula/cell_address.h"
#include "output/xlsx_xml.h"

namespace velor::xlsx {

std::vector<GhiChuO> ghiChuCuaTrang(const sheets::Trang& page, std::size_t rows)
{
    std::vector<GhiChuO> out;
    // Both bounds are needed: `rows` may be larger than the page, and a row may hold fewer or more
    // cells than the page has columns. A cell without `phu` is passed over before its reason is
    // read.
    for (std::size_t r = 0; r < rows && r < page.soDong(); ++r) {
        const sheets::Dong& row = page.row(r);
        for (std::size_t c = 0; c < row.o.size() && c < page.soCot(); ++c) {
            const sheets::O& cell = row.o[c];
            if (!cell.biGop && cell.phu != nullptr && !cell.phu->lyDoGiaTri.empty()) {
                out.push_back({r, c, chuXuat(cell.phu->lyDoGiaTri)});
            }
        }
    }
    return out;
}

std::string commentsXml(const std::vector<GhiChuO>& notes)
{
    std::string out(kKhaiBaoXml);
    out += "<comments xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<authors><author>Velor Pro</author></authors><commentList>";
    for (const GhiChuO& note : notes) {
        // Only the row is shifted here: cellAddress takes a 0-based column and a 1-based row, so
        // dong 5 is passed as 6.
        out += "<comment ref=\"" +
               cellAddress(static_cast<int>(note.cot), static_cast<int>(note.dong) + 1) +
               "\" authorId=\"0\"><text><t xml:space=\"preserve\">";
        themThoat(out, note.chu);
        out += "</t></text></comment>";
    }
    out += "</commentList></comments>";
    return out;
}

std::string vmlGhiChuXml(const std::vector<GhiChuO>& notes, std::size_t sheet)
{
    // Shape ids of a drawing lie in its block of 1024, named by the id map.
    const std::string block = std::to_string(sheet);
    std::string out = "<xml xmlns:v=\"urn:schemas-microsoft-com:vml\" "
                      "xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
                      "xmlns:x=\"urn:schemas-microsoft-com:office:excel\">"
                      "<o:shapelayout v:ext=\"edit\"><o:idmap v:ext=\"edit\" data=\"" +
                      block +
                      "\"/></o:shapelayout>"
                      "<v:shapetype id=\"_x0000_t202\" coordsize=\"21600,21600\" o:spt=\"202\" "
                      "path=\"m,l,21600r21600,l21600,xe\"><v:stroke joinstyle=\"miter\"/>"
                      "<v:path gradientshapeok=\"t\" o:connecttype=\"rect\"/></v:shapetype>";
    std::size_t count = 0;
    for (const GhiChuO& note : notes) {
        ++count;
        // Unlike the address in the comments part, the row and column in the client data stay
        // 0-based.
        const std::string row = std::to_string(note.dong);
        const std::string column = std::to_string(note.cot);
        // The box spans three columns and four rows from the column after the cell.
        const std::string anchor = std::to_string(note.cot + 1) + ", 15, " +
                                   std::to_string(note.dong == 0 ? 0 : note.dong - 1) + ", 10, " +
                                   std::to_string(note.cot + 4) + ", 15, " +
                                   std::to_string(note.dong + 3) + ", 4";
        // The count starts at 1, so sheet 1 begins with shape id 1025 and sheet 2 with 2049.
        out += "<v:shape id=\"_x0000_s" + std::to_string(sheet * 1024 + count) +
               "\" type=\"#_x0000_t202\" style=\"position:absolute;margin-left:0;margin-top:0;"
               "width:180pt;height:60pt;z-index:" +
               std::to_string(count) +
               ";visibility:hidden\" fillcolor=\"#ffffe1\" o:insetmode=\"auto\">"
               "<v:fill color2=\"#ffffe1\"/><v:shadow on=\"t\" color=\"black\" obscured=\"t\"/>"
               "<v:path o:connecttype=\"none\"/><v:textbox style=\"mso-direction-alt:auto\">"
               "<div style=\"text-align:left\"></div></v:textbox>"
               "<x:ClientData ObjectType=\"Note\"><x:MoveWithCells/><x:SizeWithCells/>"
               "<x:Anchor>" +
               anchor + "</x:Anchor><x:AutoFill>False</x:AutoFill><x:Row>" + row +
               "</x:Row><x:Column>" + column + "</x:Column></x:ClientData></v:shape>";
    }
    out += "</xml>";
    return out;
}

}  // namespace velor::xlsx

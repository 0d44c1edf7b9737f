/*
 * Assembles the parts of an .xlsx package and streams them to a sink. A first pass over the input
 * fixes names, row counts, headers, drawings and notes, because the content types and the workbook
 * part are written first and already depend on them. A second pass writes each worksheet followed
 * by its own relationships, notes and drawing. Styles and shared strings gather entries while the
 * cells are written, so their parts come last. A stop request leaves the second pass through an
 * exception, and the result then carries a flag instead of a finished workbook.
 */
#include "output/xlsx_export.h"

#include <memory>

#include "core/formula/cell_address.h"
#include "output/xlsx_cells.h"
#include "output/xlsx_comments.h"
#include "output/xlsx_drawing.h"
#include "output/xlsx_links.h"
#include "output/xlsx_names.h"
#include "output/xlsx_worksheet.h"
#include "output/xlsx_xml.h"

namespace velor::xlsx {
namespace {

constexpr std::string_view kRelNs =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::string_view kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

std::string relationships(const std::string& items)
{
    return std::string(kKhaiBaoXml) +
           "<Relationships "
           "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
           items + "</Relationships>";
}

// `type` is only the last segment of the relationship type, joined to kRelNs. `target` is relative
// to the folder of the part that owns the relationships: "styles.xml" from the workbook means
// xl/styles.xml, while worksheets reach drawings through "../drawings/".
std::string relationship(std::string_view id, std::string_view type, std::string_view target)
{
    return "<Relationship Id=\"" + std::string(id) + "\" Type=\"" + std::string(kRelNs) + "/" +
           std::string(type) + "\" Target=\"" + std::string(target) + "\"/>";
}

// Sheet names in references stand in apostrophes with inner ones doubled: it's becomes 'it''s'.
// XML escaping is a separate step that the caller applies to the quoted result.
std::string quotedName(const std::string& name)
{
    std::string out = "'";
    for (const char c : name) {
        out += c;
        if (c == '\'') {
            out += '\'';
        }
    }
    return out + "'";
}

// What the first pass learns about a sheet. `rows` counts page rows only, whereas `layout.cao` has
// a height for the extra rows too, so the two are not interchangeable.
struct Prepared {
    std::size_t rows = 0;  // exported rows of the page
    BoCucSheet layout;
};

// Both flag vectors need one entry per sheet. They are indexed from 0 while part numbers start at
// 1, so drawings[0] decides on drawing1.xml. Pictures and vml drawings are covered by the Default
// entries for their extensions and need no Override.
std::string contentTypes(std::size_t sheets, const std::vector<bool>& drawings,
                         const std::vector<bool>& comments)
{
    std::string out(kKhaiBaoXml);
    out += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" ContentType=\"application/"
           "vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
           "ContentType=\"application/xml\"/><Default Extension=\"png\" "
           "ContentType=\"image/png\"/><Default Extension=\"vml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.vmlDrawing\"/>"
           "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
           "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
           "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/"
           "vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
           "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/"
           "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>";
    for (std::size_t i = 1; i <= sheets; ++i) {
        out += "<Override PartName=\"/xl/worksheets/sheet" + std::to_string(i) +
               ".xml\" ContentType=\"application/"
               "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    }
    for (std::size_t i = 1; i <= sheets; ++i) {
        if (drawings[i - 1]) {
            out += "<Override PartName=\"/xl/drawings/drawing" + std::to_string(i) +
                   ".xml\" ContentType=\"application/"
                   "vnd.openxmlformats-officedocument.drawing+xml\"/>";
        }
    }
    for (std::size_t i = 1; i <= sheets; ++i) {
        if (comments[i - 1]) {
            out += "<Override PartName=\"/xl/comments" + std::to_string(i) +
                   ".xml\" ContentType=\"application/"
                   "vnd.openxmlformats-officedocument.spreadsheetml.comments+xml\"/>";
        }
    }
    return out + "</Types>";
}

std::string workbook(const std::vector<std::string>& names, const std::vector<Prepared>& sheets,
                     std::span<const SheetXuat> input)
{
    std::string out(kKhaiBaoXml);
    out += "<workbook xmlns=\"" + std::string(kMainNs) + "\" xmlns:r=\"" + std::string(kRelNs) +
           "\"><bookViews><workbookView activeTab=\"0\" firstSheet=\"0\"/></bookViews><sheets>";
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        // The relationship id must match the one that xuatExcel gives to the same sheet in the
        // workbook relationships; both count from rId1 in input order.
        out +=
            "<sheet name=\"" + thoat(names[i]) + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
    }
    out += "</sheets><definedNames>";
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string quoted = thoat(quotedName(names[i]));
        // The print area is at least one cell, since an empty page would otherwise give column -1
        // and row 0. The rows come from the heights, so the extra rows are printed too: 5 columns
        // and 40 heights give $A$1:$E$40.
        const std::size_t columns = std::max<std::size_t>(input[i].trang.soCot(), 1);
        const std::size_t rows = std::max<std::size_t>(sheets[i].layout.cao.size(), 1);
        out += "<definedName name=\"_xlnm.Print_Area\" localSheetId=\"" + std::to_string(i) +
               "\">" + quoted + "!$A$1:$" + columnLetters(static_cast<int>(columns) - 1) + "$" +
               std::to_string(rows) + "</definedName>";
        // `dau` and `cuoi` are 0-based and inclusive, while the reference is 1-based: header rows
        // 2 to 3 give $3:$4. The end is cut to the last row of the print area.
        if (const auto& header = sheets[i].layout.dau; header && header->dau < rows) {
            const std::size_t last = std::min(header->cuoi + 1, rows);
            out += "<definedName name=\"_xlnm.Print_Titles\" localSheetId=\"" + std::to_string(i) +
                   "\">" + quoted + "!$" + std::to_string(header->dau + 1) + ":$" +
                   std::to_string(last) + "</definedName>";
        }
    }
    out += "</definedNames><calcPr calcId=\"191029\"/></workbook>";
    return out;
}

}  // namespace

// The match is exact and case-sensitive. An unknown name gives no default, so the caller has to
// decide what happens then.
std::optional<CachXuat> cachXuatTheoTen(std::string_view name)
{
    if (name == "lien-ket") {
        return CachXuat::LienKet;
    }
    if (name == "so-chet") {
        return CachXuat::SoChet;
    }
    return std::nullopt;
}

KetQuaGhi xuatExcel(std::span<const SheetXuat> input, CachXuat cach, NoiGhi& out,
                    const TheoDoiXuat& theoDoi)
{
    KetQuaGhi result;
    std::vector<std::string> raw;
    raw.reserve(input.size());
    for (const SheetXuat& sheet : input) {
        raw.push_back(sheet.ten);
    }
    // Names are settled for the whole set at once, before anything uses them, because the workbook
    // part and the link resolver must refer to a sheet by the same name.
    result.tenSheet = tenKhongTrung(raw);

    std::vector<Prepared> prepared(input.size());
    std::vector<bool> drawings(input.size());
    std::vector<bool> comments(input.size());
    std::vector<SheetLienKet> linked;
    for (std::size_t i = 0; i < input.size(); ++i) {
        const sheets::Trang& page = input[i].trang;
        Prepared& sheet = prepared[i];
        sheet.rows = soDongXuat(page);
        sheet.layout.cao = caoXuat(page, sheet.rows, input[i].caoDong);
        sheet.layout.dau = dauBang(page);
        // A header that starts past the exported rows is dropped here, so the worksheet writers
        // and the print titles both see a sheet without one.
        if (sheet.layout.dau && sheet.layout.dau->dau >= sheet.rows) {
            sheet.layout.dau.reset();
        }
        sheet.layout.coDrawing = coDrawing(input[i], sheet.rows);
        drawings[i] = sheet.layout.coDrawing;
        // A reason why a cell is a value speaks of formulas: the plain workbook has none.
        if (cach == CachXuat::LienKet) {
            sheet.layout.ghiChu = ghiChuCuaTrang(page, sheet.rows);
        }
        comments[i] = !sheet.layout.ghiChu.empty();
        // The entry points at the page inside `input`, which therefore has to outlive the link
        // resolver. Every sheet is listed before the first is written, so a formula can refer to a
        // later sheet.
        linked.push_back({&page, input[i].hangMuc, result.tenSheet[i], sheet.rows});
    }
    // Stays null in the plain mode, which is how vietO knows to write values only.
    std::unique_ptr<GiaiLienKet> links;
    if (cach == CachXuat::LienKet) {
        links = std::make_unique<GiaiLienKet>(std::move(linked));
    }

    // Carries a stop request out of the cell writer through its output callback. Being a local
    // type, it is caught only below, and real errors such as running out of memory pass on to the
    // caller.
    struct Stopped {};
    const auto stopRequested = [&] { return theoDoi.dung && theoDoi.dung(); };
    try {
        // One style table and one string table serve all sheets, because cells refer to entries by
        // index in a workbook-wide part. A table per sheet would make those indexes clash.
        BoKieu styles;
        ChuoiChung strings;
        GoiZip zip(out, theoDoi.luong);
        zip.phan("[Content_Types].xml", contentTypes(input.size(), drawings, comments));
        zip.phan("_rels/.rels",
                 relationships(relationship("rId1", "officeDocument", "xl/workbook.xml")));
        zip.phan("xl/workbook.xml", workbook(result.tenSheet, prepared, input));
        std::string workbookRels;
        for (std::size_t i = 1; i <= input.size(); ++i) {
            workbookRels += relationship("rId" + std::to_string(i), "worksheet",
                                         "worksheets/sheet" + std::to_string(i) + ".xml");
        }
        // Styles and shared strings take the ids after the sheets: with 3 sheets, rId4 and rId5.
        workbookRels +=
            relationship("rId" + std::to_string(input.size() + 1), "styles", "styles.xml");
        workbookRels += relationship("rId" + std::to_string(input.size() + 2), "sharedStrings",
                                     "sharedStrings.xml");
        zip.phan("xl/_rels/workbook.xml.rels", relationships(workbookRels));

        // Runs for each piece of cell text while a worksheet part is open, so a stop takes effect
        // within a long sheet and not just between sheets.
        const DayRa piece = [&](std::string& text) {
            if (stopRequested()) {
                throw Stopped{};
            }
            zip.them(text);
        };
        for (std::size_t i = 0; i < input.size(); ++i) {
            if (stopRequested()) {
                throw Stopped{};
            }
            const std::string n = std::to_string(i + 1);
            const Prepared& sheet = prepared[i];
            zip.moPhan("xl/worksheets/sheet" + n + ".xml");
            zip.them(worksheetDau(input[i], sheet.layout));
            // The cells must be written between the head and the tail of the open part. The merges
            // come back as text because the format places mergeCells after sheetData, by which
            // time the rows have already gone out.
            const std::string merges = vietO(
                {input[i], i, sheet.rows, sheet.layout.cao, styles, strings, links.get()}, piece);
            zip.them(worksheetCuoi(input[i], sheet.layout, merges));
            zip.dongPhan();
            if (links) {
                // Later sheets read this sheet's values, never its formula texts again.
                links->xongSheet(i);
            }
            // These relationships belong to the worksheet alone, and a sheet with neither drawing
            // nor notes gets no relationships part. The conditions are the same ones that filled
            // the content types, so declared and written parts agree.
            std::string sheetRels;
            if (sheet.layout.coDrawing) {
                sheetRels +=
                    relationship(kRelDrawing, "drawing", "../drawings/drawing" + n + ".xml");
            }
            if (comments[i]) {
                sheetRels +=
                    relationship(kRelVml, "vmlDrawing", "../drawings/vmlDrawing" + n + ".vml");
                sheetRels += relationship(kRelComments, "comments", "../comments" + n + ".xml");
            }
            if (!sheetRels.empty()) {
                zip.phan("xl/worksheets/_rels/sheet" + n + ".xml.rels", relationships(sheetRels));
            }
            if (comments[i]) {
                zip.phan("xl/comments" + n + ".xml", commentsXml(sheet.layout.ghiChu));
                zip.phan("xl/drawings/vmlDrawing" + n + ".vml",
                         vmlGhiChuXml(sheet.layout.ghiChu, i + 1));
            }
            if (sheet.layout.coDrawing) {
                zip.phan("xl/drawings/drawing" + n + ".xml",
                         drawingXml(input[i], sheet.layout.cao, sheet.rows));
                // A drawing may hold signature blocks without a picture, so the image and its
                // relationship depend on the frame bytes. Its rId1 does not clash with other ids,
                // as each relationships part numbers its own.
                if (!input[i].khung.empty()) {
                    zip.phan("xl/drawings/_rels/drawing" + n + ".xml.rels",
                             relationships(
                                 relationship("rId1", "image", "../media/khung" + n + ".png")));
                    zip.phan("xl/media/khung" + n + ".png", input[i].khung);
                }
            }
            // The last call, with both numbers equal, still comes before styles, shared strings
            // and the end of the package are written, so it does not mean that the workbook is
            // complete.
            if (theoDoi.tienDo) {
                theoDoi.tienDo(i + 1, input.size());
            }
        }
        zip.phan("xl/styles.xml", styles.xml());
        zip.phan("xl/sharedStrings.xml", strings.xml());
        zip.ketThuc();
    } catch (const Stopped&) {
        // The closing steps were skipped, so the sink holds a partial package that the caller must
        // discard. Names and statistics are still returned.
        result.daDung = true;
    }
    // Without links the counts stay zero, and thongBaoKetQua then gives only its first line.
    if (links) {
        result.thongKe = links->thongKe();
    }
    return result;
}

KetQuaXuat xuatExcel(std::span<const SheetXuat> input, CachXuat cach)
{
    KetQuaXuat result;
    // The sink writes into `result.tep`, so the result must exist before it. No progress or stop
    // callbacks are passed, so this form cannot end as stopped and `daDung` need not be looked at.
    NoiGhiChuoi sink(result.tep);
    KetQuaGhi written = xuatExcel(input, cach, sink);
    result.tenSheet = std::move(written.tenSheet);
    result.thongKe = written.thongKe;
    return result;
}

std::string thongBaoKetQua(std::size_t soSheet, std::string_view path, const ThongKe& thongKe)
{
    std::string out = "Đã lưu " + std::to_string(soSheet) + " sheet vào " + std::string(path);
    if (thongKe.congThuc > 0) {
        out += "\n" + std::to_string(thongKe.congThuc) + " ô giữ công thức.";
    }
    if (thongKe.thieuNguon > 0) {
        out += "\n" + std::to_string(thongKe.thieuNguon) +
               " ô là số chết vì sheet nguồn không được xuất.";
    }
    if (thongKe.khongKhop > 0) {
        out += "\n" + std::to_string(thongKe.khongKhop) +
               " ô là số chết vì số đang dùng khác số tính theo công thức (gõ tay, hoặc chưa bấm "
               "Áp dụng).";
    }
    return out;
}

}  // namespace velor::xlsx

/*
 * Takes a sheet from its key to a laid-out page and writes the result as JSON. The key selects a
 * registry entry, which builds the page; the hand edits are laid over it and the layout is
 * computed from the edited page. The JSON step reads both halves of the result together, matching
 * rows and heights by index, so the page must not change after its layout is made.
 */
#include "sheets/prepared_sheet.h"

#include "core/document/work_item.h"
#include "sheets/cong_trinh_page.h"
#include "sheets/margins.h"
#include "sheets/sheet_registry.h"

namespace velor::sheets {
namespace {

// Writes the values from index `from` on; an index at or past the end gives an empty array.
json::Value numbers(const std::vector<std::size_t>& values, std::size_t from = 0)
{
    std::vector<json::Value> out;
    for (std::size_t k = from; k < values.size(); ++k) {
        out.emplace_back(static_cast<double>(values[k]));
    }
    return json::Array(std::move(out));
}

// The sheet id is written even when empty, while the other two ids are left out when empty.
json::Value sourceJson(const Nguon& source)
{
    json::ObjectBuilder out;
    out.add("bang", source.bang);
    if (!source.dongId.empty()) {
        out.add("dongId", source.dongId);
    }
    if (!source.hmId.empty()) {
        out.add("hmId", source.hmId);
    }
    return out.build();
}

// Carries its column number because blank cells are left out of the row, so a cell's place in the
// array does not give its column. Attributes at their default are omitted, and a reader has to
// take a missing one as empty, zero or false.
json::Value cellJson(std::size_t column, const O& cell)
{
    json::ObjectBuilder out;
    out.add("cot", static_cast<double>(column));
    if (!cell.gt.empty()) {
        out.add("gt", cell.gt);
    }
    if (!cell.dd.empty()) {
        out.add("dd", cell.dd.toJson());
    }
    if (cell.gop > 0) {
        out.add("gop", cell.gop);
    }
    if (cell.gopDoc > 0) {
        out.add("gopDoc", cell.gopDoc);
    }
    for (const auto& [name, flag] :
         {std::pair{"biGop", cell.biGop}, std::pair{"xuong", cell.xuong},
          std::pair{"bang", cell.bang}, std::pair{"lienKet", cell.lienKet},
          std::pair{"suaTay", cell.suaTay}}) {
        if (flag) {
            out.add(name, true);
        }
    }
    if (!cell.khoa.empty()) {
        out.add("khoa", cell.khoa.view());
    }
    // A single formula is written as plain text and several as an array, in their order, so
    // readers must accept both forms.
    if (cell.ct.size() == 1) {
        out.add("ct", cell.ct.front());
    } else if (!cell.ct.empty()) {
        std::vector<json::Value> alternatives(cell.ct.begin(), cell.ct.end());
        out.add("ct", json::Array(std::move(alternatives)));
    }
    // Written as text, so the decimal does not pass through a binary floating-point number.
    if (cell.so) {
        out.add("so", cell.so->toString());
    }
    if (cell.phu) {
        const OPhu& extra = *cell.phu;
        for (const auto& [name, text] :
             {std::pair{"sua", &extra.sua}, std::pair{"bam", &extra.bam},
              std::pair{"goiY", &extra.goiY}, std::pair{"dau", &extra.dau}}) {
            if (!text->empty()) {
                out.add(name, *text);
            }
        }
        if (extra.bamMot) {
            out.add("bamMot", true);
        }
        if (extra.nguon) {
            out.add("nguon", sourceJson(*extra.nguon));
        }
    }
    return out.build();
}

// Decides whether a cell is written at all. An attribute added to cellJson must be tested here
// too, or a cell carrying nothing else would vanish from the output.
bool isSet(const O& cell)
{
    return !cell.gt.empty() || !cell.dd.empty() || cell.gop > 0 || cell.gopDoc > 0 || cell.biGop ||
           cell.xuong || cell.bang || cell.lienKet || cell.suaTay || !cell.khoa.empty() ||
           !cell.ct.empty() || cell.so || cell.phu;
}

}  // namespace

SheetDaDung chuanBiTrang(const json::Value& duAn, Trang built, const LopPhu& overlays,
                         const TextMeasure& measure, const TuyChonBoTri& options)
{
    SheetDaDung sheet;
    // The edits go first because the layout measures the page as edited; laid out earlier, its row
    // heights and page breaks could belong to the old texts. The built page is moved in and not
    // used again here.
    sheet.phu = phuTrang(std::move(built), overlays);
    sheet.boTri = boTriTrang(sheet.phu, leCua(duAn), measure, options);
    return sheet;
}

// Looks up the edits stored under this sheet key and uses the print options, so the key must be
// the full one, including the work item id where the sheet has one.
SheetDaDung chuanBiTrang(const json::Value& duAn, std::string_view sheetKey, Trang built,
                         const TextMeasure& measure)
{
    return chuanBiTrang(duAn, std::move(built), lopPhuCua(duAn, sheetKey), measure,
                        {.in = true, .congTrinh = false});
}

std::optional<SheetDaDung> inCongTrinh(const json::Value& duAn, std::string_view workItemId,
                                       const TraMa& traMa, const TrangThaiCot& view,
                                       const TextMeasure& measure)
{
    return inSheet(duAn, khoaSheet(kSheetCongTrinh, workItemId), traMa, view, measure);
}

std::optional<SheetDaDung> inSheet(const json::Value& duAn, std::string_view sheetKey,
                                   const TraMa& traMa, const TrangThaiCot& view,
                                   const TextMeasure& measure, std::span<const std::string> xem)
{
    const SheetDangKy* sheet = timSheet(idCuaKhoa(sheetKey));
    // An entry without a build function counts as not available, even if it has its own
    // preparation step.
    if (sheet == nullptr || sheet->dung == nullptr) {
        return std::nullopt;
    }
    const std::size_t colon = sheetKey.find(':');
    const json::Value* item = nullptr;
    // The key's form must match the kind of sheet: one made per work item needs a colon and an
    // existing item, and any other sheet refuses a colon. The split is at the first colon, so
    // everything after it belongs to the item id. `item` stays null for sheets not tied to a work
    // item.
    if (sheet->theoHangMuc) {
        if (colon == std::string_view::npos) {
            return std::nullopt;
        }
        item = &timHangMuc(duAn, sheetKey.substr(colon + 1));
        if (item->isNull()) {
            return std::nullopt;
        }
    } else if (colon != std::string_view::npos) {
        return std::nullopt;
    }
    const DauVaoSheet in{duAn, item, traMa, view, xem};
    // An entry with its own preparation replaces the whole default path, so it has to return both
    // the edited page and its layout.
    if (sheet->chuanBi != nullptr) {
        return sheet->chuanBi(in, measure);
    }
    return chuanBiTrang(duAn, sheetKey, sheet->dung(in), measure);
}

json::Value sheetSangJson(const SheetDaDung& sheet)
{
    const Trang& page = sheet.phu.hien;
    const BoTriTrang& layout = sheet.boTri;
    std::vector<json::Value> widths(layout.cot.begin(), layout.cot.end());
    std::vector<json::Value> rows;
    rows.reserve(page.soDong());
    // Every row is written, even one with no set cells, so a position in this array equals the row
    // index used by the page lists and the header list. The layout must hold a height for each
    // row.
    for (std::size_t r = 0; r < page.soDong(); ++r) {
        const Dong& row = page.row(r);
        json::ObjectBuilder out;
        out.add("cao", layout.cao[r]);
        if (row.nguon) {
            out.add("nguon", sourceJson(*row.nguon));
        }
        if (row.ky) {
            out.add("ky", true);
        }
        std::vector<json::Value> cells;
        for (std::size_t c = 0; c < row.o.size(); ++c) {
            if (isSet(row.o[c])) {
                cells.push_back(cellJson(c, row.o[c]));
            }
        }
        out.add("o", json::Array(std::move(cells)));
        rows.emplace_back(out.build());
    }
    std::vector<json::Value> pages;
    // Splits each printed page into repeated header rows and its own rows: rows [0, 2, 3] with one
    // header row become "dau" [0] and "dong" [2, 3].
    for (const TrangIn& printed : layout.trang) {
        const std::vector<std::size_t> header(printed.dong.begin(),
                                              printed.dong.begin() +
                                                  static_cast<std::ptrdiff_t>(printed.soDongDau));
        pages.emplace_back(json::Object{{"dau", numbers(header)},
                                        {"dong", numbers(printed.dong, printed.soDongDau)}});
    }
    json::ObjectBuilder out;
    out.add("cot", json::Array(std::move(widths)));
    out.add("heSo", layout.heSo);
    out.add("caoTrang", layout.caoTrang);
    out.add("vungIn", json::Object{{"rong", layout.vung.rong}, {"cao", layout.vung.cao}});
    out.add("dauBang", numbers(layout.dauBang));
    if (layout.dongCuoi) {
        out.add("dongCuoi", static_cast<double>(*layout.dongCuoi));
    }
    if (!page.khoaCongThuc.empty()) {
        json::ObjectBuilder formulas;
        for (const auto& [key, formula] : page.khoaCongThuc) {
            formulas.add(key, formula);
        }
        out.add("khoaCongThuc", formulas.build());
    }
    out.add("dong", json::Array(std::move(rows)));
    out.add("trang", json::Array(std::move(pages)));
    return out.build();
}

}  // namespace velor::sheets

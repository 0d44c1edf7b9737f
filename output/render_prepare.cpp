/*
 * Turns a sheet and its layout into the shared SheetIn that the drawing code reads. chuanBiSheet
 * computes the layout for print and passes it to tuSheetDaDung, which also accepts a sheet laid
 * out elsewhere.
 */
#include "output/render_prepare.h"

#include "sheets/sheet_layout.h"
#include "sheets/signature_blocks.h"

namespace velor::output {

SheetInPtr tuSheetDaDung(const MucIn& muc, sheets::SheetDaDung prepared, bool lotHep)
{
    auto sheet = std::make_shared<SheetIn>();
    sheet->khoa = muc.khoa;
    sheet->ten = muc.ten;
    sheet->loai = muc.loai;
    // The prepared sheet is taken by value and emptied piece by piece. After these moves, column
    // widths must be read from the new sheet, as the signature conversion below does.
    sheet->trang = std::make_shared<const sheets::TrangDaPhu>(std::move(prepared.phu));
    sheet->cot = std::move(prepared.boTri.cot);
    sheet->caoDong = std::move(prepared.boTri.cao);
    sheet->trangIn = std::move(prepared.boTri.trang);
    sheet->heSo = prepared.boTri.heSo;
    sheet->rongIn = prepared.boTri.vung.rong;
    sheet->caoIn = prepared.boTri.vung.cao;
    sheet->lotHep = lotHep;
    // Older documents keep row-based layouts; they print as the blocks they convert to.
    sheet->chuKy = sheets::khoiCuaBoCuc(muc.chuKy, sheet->cot);
    sheet->khung = muc.khung;
    return sheet;
}

SheetInPtr chuanBiSheet(const MucIn& muc, sheets::TrangDaPhu page, const sheets::Le& le,
                        const sheets::TextMeasure& measure, bool congTrinh)
{
    sheets::TuyChonBoTri options;
    options.in = true;
    options.congTrinh = congTrinh;
    // The layout has to be computed before the page is moved into the result.
    sheets::BoTriTrang layout = sheets::boTriTrang(page, le, measure, options);
    return tuSheetDaDung(muc, sheets::SheetDaDung{std::move(page), std::move(layout)}, congTrinh);
}

}  // namespace velor::output

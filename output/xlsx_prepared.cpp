/*
 * Assembles the record an export sheet is written from, out of a sheet prepared for printing and
 * the project document. Laid-out column widths go into the page before the signature blocks are
 * computed, because those are converted against the final columns. The sheet's name is built
 * separately, from its id and, where needed, its work item.
 */
#include "output/xlsx_prepared.h"

#include "core/formula/cell_address.h"
#include "output/xlsx_names.h"
#include "sheets/margins.h"
#include "sheets/overlays.h"
#include "sheets/signature_blocks.h"
#include "sheets/signature_layout.h"

namespace velor::xlsx {

SheetXuat sheetXuat(const sheets::SheetDaDung& sheet, const json::Value& duAn,
                    std::string_view sheetKey, std::string_view workItemId, std::string name)
{
    SheetXuat out;
    out.ten = std::move(name);
    out.hangMuc = std::string(workItemId);
    out.trang = sheet.phu.hien;
    if (!sheet.boTri.cot.empty()) {
        out.trang.cot = sheet.boTri.cot;
    }
    out.nen = sheet.phu.goc;
    // The key packs a zero-based row in the upper 32 bits and the column in the lower: (4 << 32) |
    // 2 is row 4, passed on as row number 5.
    for (const auto& [key, style] : sheet.phu.dinhDang) {
        const auto row = static_cast<int>(key >> 32);
        const auto column = static_cast<int>(key & 0xffffffffu);
        out.dinhDang.emplace(cellAddress(column, row + 1), style);
    }
    out.caoDong = sheet.boTri.cao;
    // A printed page after the first starts with its repeated header rows, then its own rows.
    for (std::size_t k = 1; k < sheet.boTri.trang.size(); ++k) {
        const sheets::TrangIn& page = sheet.boTri.trang[k];
        // With two repeated rows, `page.dong[2]` starts the page; a page holding nothing but
        // repeated rows adds no start.
        if (page.soDongDau < page.dong.size()) {
            out.dauTrang.push_back(page.dong[page.soDongDau]);
        }
    }
    // Older documents keep row-based layouts; they export as the blocks they convert to.
    out.chuKy = sheets::khoiCuaBoCuc(
        sheets::boCucKy(sheets::lopPhuCua(duAn, sheetKey).chuKy, sheet.phu.goc), out.trang.cot);
    const sheets::Le le = sheets::leCua(duAn);
    out.le = LeTrang{le.tren, le.duoi, le.trai, le.phai};
    return out;
}

std::string tenSheetHangMuc(std::string_view sheetId, const json::Value& duAn,
                            const json::Value& hangMuc)
{
    std::string name = tenTheoId(sheetId);
    const json::Array* items = duAn.get("hangMuc").asArray();
    if (!hangMuc.isNull() && items != nullptr && items->size() > 1) {
        name += " - ";
        name += hangMuc.get("ten").stringOr();
    }
    return name;
}

}  // namespace velor::xlsx

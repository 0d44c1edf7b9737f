#pragma once

// Making a shown sheet ready for printing: its layout for the document's margins, measured with
// the fonts it is drawn in.

#include <string>

#include "core/document/json_value.h"
#include "output/render_sheet.h"
#include "sheets/margins.h"
#include "sheets/prepared_sheet.h"
#include "sheets/text_measure.h"

namespace velor::output {

struct MucIn {
    std::string khoa;   // catalog key
    std::string ten;    // sheet name
    std::string loai;   // sheet id
    json::Value chuKy;  // the signature layout in effect (stored, else the page's default)
    std::string khung;  // the frame code, for the outer cover
};

// A sheet the sheet library has laid out already.
SheetInPtr tuSheetDaDung(const MucIn& muc, sheets::SheetDaDung sheet, bool lotHep);

// `congTrinh` for the worksheet, whose grid's widths are fitted to the page and whose cells have
// the narrow padding.
SheetInPtr chuanBiSheet(const MucIn& muc, sheets::TrangDaPhu page, const sheets::Le& le,
                        const sheets::TextMeasure& measure, bool congTrinh);

}  // namespace velor::output

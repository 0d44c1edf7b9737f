#pragma once

// A sheet made ready for printing, export or the screen: the built page with its hand edits laid
// over it and its layout. One function per way of building; every sheet goes through phuTrang and
// boTriTrang the same way.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/document/json_value.h"
#include "core/worksheet/tra_ma.h"
#include "sheets/cong_trinh_columns.h"
#include "sheets/overlay_apply.h"
#include "sheets/sheet_layout.h"
#include "sheets/text_measure.h"

namespace velor::sheets {

struct SheetDaDung {
    TrangDaPhu phu;
    BoTriTrang boTri;
};

// A built page with the given hand edits laid over it, laid out for printing.
SheetDaDung chuanBiTrang(const json::Value& duAn, Trang built, const LopPhu& overlays,
                         const TextMeasure& measure, const TuyChonBoTri& options);

// A built page with the document's hand edits of its sheet key laid over it, laid out for
// printing.
SheetDaDung chuanBiTrang(const json::Value& duAn, std::string_view sheetKey, Trang built,
                         const TextMeasure& measure);

// The worksheet of the work item with that id, as printed; nothing when there is no such item.
std::optional<SheetDaDung> inCongTrinh(const json::Value& duAn, std::string_view workItemId,
                                       const TraMa& traMa, const TrangThaiCot& view,
                                       const TextMeasure& measure);

// Any sheet by its key ("<sheet id>" or "<sheet id>:<work item id>"), built by its entry of the
// sheet registry (sheets/sheet_registry.h), as printed; nothing when the sheet id is unknown or not
// built yet, or the work item is missing. `xem`: the view settings of its option bar switched on,
// so that the page is the one the screen shows.
std::optional<SheetDaDung> inSheet(const json::Value& duAn, std::string_view sheetKey,
                                   const TraMa& traMa, const TrangThaiCot& view,
                                   const TextMeasure& measure,
                                   std::span<const std::string> xem = {});

// The prepared page as JSON: column widths, scale, page height, the rows with their height and
// the set attributes of their cells, and the pages with their repeated header rows.
json::Value sheetSangJson(const SheetDaDung& sheet);

}  // namespace velor::sheets

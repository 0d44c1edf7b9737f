#pragma once

// The worksheet ("cong-trinh") of one work item made ready for printing: computed, built, its
// hand edits laid over it, its grid's widths fitted to the page.

#include <span>
#include <string>
#include <string_view>

#include "core/document/json_value.h"
#include "core/worksheet/tra_ma.h"
#include "output/render_sheet.h"
#include "sheets/page.h"
#include "sheets/text_measure.h"

namespace velor::output {

// `hangMuc` is an element of the document's `hangMuc`; the page takes the document's margins.
// Nothing when the work item is not in the document.
SheetInPtr chuanBiCongTrinh(const json::Value& duAn, const json::Value& hangMuc, const TraMa& traMa,
                            const sheets::TextMeasure& measure);

// Any sheet of a work item by its key ("<sheet id>:<work item id>") under the catalog name `ten`;
// nothing when the sheet cannot be built. `xem`: the view settings of its option bar switched on.
SheetInPtr chuanBiSheetHangMuc(const json::Value& duAn, std::string_view sheetKey,
                               const std::string& ten, const TraMa& traMa,
                               const sheets::TextMeasure& measure,
                               std::span<const std::string> xem = {});

// A page the caller built and shows (a sheet showing settings not in the document yet), with the
// document's hand edits of its key, as printed under the name `ten`.
SheetInPtr chuanBiTrangHien(const json::Value& duAn, std::string_view sheetKey,
                            const std::string& ten, sheets::Trang built,
                            const sheets::TextMeasure& measure);

}  // namespace velor::output

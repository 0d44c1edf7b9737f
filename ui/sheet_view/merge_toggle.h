#pragma once

// Merging and unmerging cells of a shown page: the merges it shows (built ones the user has not
// removed, and the user's own) and the `gopTrang` entry a merge button press leaves behind.

#include <string>
#include <vector>

#include "core/document/json_value.h"
#include "sheets/overlay_apply.h"
#include "sheets/overlays.h"
#include "ui/sheet_view/vung.h"

namespace velor::ui {

struct OGop {
    Vung vung;
    bool cuaNguoiDung = false;  // from `them`, else built
};

// The merges the shown page has.
std::vector<OGop> cacGop(const sheets::TrangDaPhu& page, const sheets::LopPhu& overlays);

// The merge holding the cell, if any.
const OGop* gopChua(const std::vector<OGop>& merges, std::size_t row, std::size_t column);

// The document after the merge button was pressed with the selection (a range, or the focused
// cell as a one-cell range). The same document when nothing changes.
json::Value doiGop(const json::Value& duAn, std::string_view sheetKey,
                   const sheets::TrangDaPhu& page, const Vung& selection);

}  // namespace velor::ui

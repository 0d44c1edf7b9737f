#pragma once

// A sheet made ready for printing: its shown page with the hand edits laid over it, its final
// column widths and row heights, the rows of each printed page and the scale they are drawn at.
// The preview, the PDF file and the printer all draw from this one record.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/document/json_value.h"
#include "sheets/overlay_apply.h"
#include "sheets/pagination.h"

namespace velor::output {

struct SheetIn {
    std::string khoa;  // catalog key
    std::string ten;   // sheet name
    std::string loai;  // sheet id ("bia-ngoai" pages carry no page number)
    std::shared_ptr<const sheets::TrangDaPhu> trang;
    std::vector<int> cot;                  // column widths, px
    std::vector<int> caoDong;              // one height per shown row
    std::vector<sheets::TrangIn> trangIn;  // rows of each printed page
    double heSo = 1.0;                     // the scale the table is drawn at
    int rongIn = 0;                        // printable area, px
    int caoIn = 0;
    bool lotHep = false;  // the worksheet's narrow cell padding
    json::Value chuKy;    // the signature layout in effect
    std::string khung;    // the outer cover's frame code

    bool laBia() const { return trang && trang->hien.laBia(); }
    std::size_t soTrang() const { return trangIn.size(); }
};

using SheetInPtr = std::shared_ptr<const SheetIn>;

}  // namespace velor::output

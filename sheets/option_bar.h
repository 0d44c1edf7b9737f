#pragma once

// What a sheet's option bar offers besides its note: its templates, its buttons and its view
// settings. The window paints it; the sheet decides it.

#include <string>
#include <vector>

namespace velor::sheets {

// A button of a sheet's option bar: it opens another sheet, or a dialog the window knows by name.
struct NutThanh {
    std::string nhan;
    std::string goiY;
    bool dam = false;
    std::string moBang;  // a sheet id
    std::string hop;     // a dialog of the window
};
// A check box of the bar: a view setting of this machine, never stored in the document.
struct TichThanh {
    std::string khoa;
    std::string nhan;
};
struct ThanhSheet {
    std::vector<std::string> mau;  // the templates "Chọn mẫu" offers, the one in use first
    std::vector<NutThanh> nut;
    std::vector<TichThanh> tich;
};
}  // namespace velor::sheets

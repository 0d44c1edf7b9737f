#pragma once

// The sheet page (`trang`) that every printable table is built into: rows of cells with column
// widths, merges, styles, reference keys and link formulas. A page is a value; the rows are shared
// between pages (a page derived from another copies only the rows it changes), so that laying the
// hand edits over a page of ten thousand rows touches only the edited rows.

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"
#include "core/number/decimal.h"
#include "sheets/cell_values.h"
#include "sheets/style.h"

namespace velor::sheets {

// Where a row or a cell value comes from, for the go-to commands.
struct Nguon {
    std::string bang;    // sheet id
    std::string dongId;  // worksheet row id, may be empty
    std::string hmId;    // work item id, may be empty
    friend bool operator==(const Nguon&, const Nguon&) = default;
};

// The attributes few cells carry: editing and click hooks, tooltip, source, badge.
struct OPhu {
    std::string sua;  // edit key
    std::string bam;  // click key
    bool bamMot = false;
    std::string goiY;  // tooltip
    std::optional<Nguon> nguon;
    std::string dau;  // changed-value badge key
    // Why the cell holds a value where a formula would be expected; the linked workbook carries
    // it as the cell's comment.
    std::string lyDoGiaTri;
    friend bool operator==(const OPhu&, const OPhu&) = default;
};

// One cell. Every attribute is optional; a default cell is blank. A page holds a million of these,
// so the fields are ordered to pack: 120 bytes.
struct O {
    std::string gt;                   // shown text
    KhoaO khoa;                       // reference key
    DinhDang dd;                      // built style
    std::shared_ptr<const OPhu> phu;  // rare attributes, shared
    SoCuaO so;                        // the exact number behind the text
    DanhSachCongThuc ct;              // link formula alternatives
    int gop = 0;                      // further columns merged to the right
    int gopDoc = 0;                   // further rows merged below
    bool biGop = false;               // covered by a merge starting in a row above
    bool xuong = false;               // wraps
    bool bang = false;                // a bordered table cell
    bool lienKet = false;             // locked
    bool suaTay = false;              // typed elsewhere, overriding a computed value

    std::string_view sua() const { return phu ? std::string_view(phu->sua) : std::string_view(); }
    std::string_view bam() const { return phu ? std::string_view(phu->bam) : std::string_view(); }
    std::string_view dau() const { return phu ? std::string_view(phu->dau) : std::string_view(); }
    bool bamMot() const { return phu && phu->bamMot; }
};

// Rare attributes of a cell.
std::shared_ptr<const OPhu> phu(OPhu attributes);
// Gives the cell the key of its changed-value badge, keeping its other rare attributes.
void datDau(O& cell, std::string dau);

// The text is not blank (zero-width spaces and white space only count as blank).
bool coNoiDung(std::string_view text);
inline bool coNoiDung(const O& cell)
{
    return coNoiDung(cell.gt);
}

struct Dong {
    std::vector<O> o;        // one per column (a row may hold fewer, or more for hand texts)
    std::optional<int> cao;  // minimum height
    std::optional<Nguon> nguon;
    bool ky = false;  // the signature row appended by the overlay step

    // The cell at a column, or a blank cell past the row's cells.
    const O& at(std::size_t column) const;
    // Some cell is a table cell.
    bool laBang() const;
    // Some cell holds text that is not blank.
    bool coNoiDung() const;
};

using DongPtr = std::shared_ptr<const Dong>;

struct Trang {
    std::vector<int> cot;  // column widths, px
    std::vector<DongPtr> dong;
    std::string kieu;                                 // "bia" for a cover page, else empty
    std::map<std::string, std::string> khoaCongThuc;  // named formulas
    std::map<std::string, int> khoaCot;               // named columns
    bool chenDong = false;                            // blank rows may be inserted
    json::Value kyMacDinh;                            // default signature layout, or null

    std::size_t soCot() const { return cot.size(); }
    std::size_t soDong() const { return dong.size(); }
    const Dong& row(std::size_t index) const { return *dong[index]; }
    bool laBia() const { return kieu == kKieuBia; }

    static constexpr std::string_view kKieuBia = "bia";
};

// The one shared blank row.
const DongPtr& dongTrong();

}  // namespace velor::sheets

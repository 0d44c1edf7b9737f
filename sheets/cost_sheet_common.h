#pragma once

// What the unit price analysis and item summary sheets of a work item share: their column lists,
// the title rows, number cells, row sources and the two-signer default signature block.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"
#include "core/number/decimal.h"
#include "sheets/builder.h"
#include "sheets/page.h"

namespace velor::sheets::cost_sheets {

// One column: its header and its width in relative units.
struct Cot {
    std::string_view ten;
    double rong = 0;
};

// A builder whose columns have the given widths (scaled to the printable width).
SheetBuilder taoBuilder(std::span<const Cot> columns);

// The header row of the table: bold, centred, wrapping.
void dongTenCot(SheetBuilder& builder, std::span<const Cot> columns);

// A table row whose cells are written where they live and then appended: on pages of a hundred
// thousand rows every copy of a cell shows.
class HangBang {
public:
    explicit HangBang(const SheetBuilder& builder);
    // The cell of a column of the sheet (columns are the builder's).
    O& operator[](int column) { return row_.o[static_cast<std::size_t>(column)]; }
    void dat(int column, O cell);
    void them(SheetBuilder& builder, std::optional<Nguon> source);

private:
    Dong row_;
};

// The title, then "Công trình: <project name>" (locked) and "Hạng mục: <item name>".
void dauTrang(SheetBuilder& builder, std::string_view title, const json::Value& duAn,
              const json::Value& hangMuc);

// A computed number: blank for none or zero, else shown with at most `places` decimals, with the
// exact value behind it; locked.
O& datSo(O& cell, const std::optional<Decimal>& value, int places, const DinhDang& style);
O oSo(const std::optional<Decimal>& value, int places, const DinhDang& style);
// A computed whole-đồng amount with its reference key and, when given, its link formula.
O oTien(const Decimal& value, const DinhDang& style, std::string key, std::string formula);
// A canonical number text ("0.02") shown in Vietnamese form, "%" appended for a percentage; blank
// when zero or unreadable. Locked.
O& datMuc(O& cell, std::string_view canonical, bool percentage, const DinhDang& style);
O oMuc(std::string_view canonical, bool percentage, const DinhDang& style);
// A text cell.
O& datChu(O& cell, std::string text, const DinhDang& style);
O oChu(std::string text, const DinhDang& style);

// The rare attributes of a cell: tooltip, value source, edit key.
std::shared_ptr<const OPhu> phuO(std::string_view tip, std::optional<Nguon> source = std::nullopt,
                                 std::string_view editKey = {});

// "Vật liệu", "Nhân công", "Máy thi công" for "VL", "NC", "M".
std::string_view tenNhom(std::string_view nhom);
// 0, 1, 2 for "VL", "NC", "M" (0 for anything else).
std::size_t chiSoNhom(std::string_view nhom);

// The worksheet row a line comes from: the part of its id before the first ":".
Nguon nguonBangTinh(std::string_view lineId, std::string_view workItemId);

// Appends the table rows of one work item's lines, each with the worksheet row its line comes from
// as its source.
class ThemDong {
public:
    ThemDong(SheetBuilder& builder, std::string_view workItemId)
        : builder_(builder), workItemId_(workItemId)
    {
    }

    // A blank row of the sheet's columns to fill.
    HangBang hang() const { return HangBang(builder_); }
    // Appends a filled row.
    void operator()(HangBang& row, std::string_view lineId) const
    {
        row.them(builder_, nguonBangTinh(lineId, workItemId_));
    }

private:
    SheetBuilder& builder_;
    std::string_view workItemId_;
};

// The default signature layout of two signers from the project information `thongTin`: the
// preparer (or reviewer) over `first`, the person in charge with the date line over `second`
// (first column, number of columns).
struct ViTri {
    int cot = 0;
    int soCot = 1;
};
// Signers placed over their columns from `top` down, each with `cao` pixels of signing room; an
// undated block starts one line lower when another is dated, so that the titles line up.
struct NguoiKy {
    ViTri at;
    std::string_view chucDanh;
    std::string ten;
    bool ngay = false;  // with the date line `ngayLap`
};
json::Value kyCacNguoi(std::span<const int> widths, const json::Value& thongTin,
                       std::span<const NguoiKy> signers, int top, int cao);
json::Value kyHaiNguoi(std::span<const int> widths, const json::Value& thongTin, ViTri first,
                       ViTri second);
// One dated signer with that title over `at`, directly below the table, four lines high.
json::Value kyMotNguoi(std::span<const int> widths, const json::Value& thongTin,
                       std::string_view title, ViTri at);

}  // namespace velor::sheets::cost_sheets

#pragma once

// Link formulas of the exported cells: each cell's alternatives evaluated against the cells they
// name, the first one that gives the shown value written as a spreadsheet formula.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/formula/spreadsheet_formula.h"
#include "core/number/decimal.h"
#include "output/xlsx_export.h"
#include "output/xlsx_key_index.h"

namespace velor::xlsx {

// A cell's value: none, a number or a text.
struct GiaTri {
    enum class Loai : std::uint8_t { Khong, So, Chu };
    Loai loai = Loai::Khong;
    Decimal so;
    std::string chu;
};

// The value a cell shows: its number when its text is one, else its text without zero-width
// spaces, else none.
GiaTri giaTriHien(const sheets::O& cell);

struct SheetLienKet {
    const sheets::Trang* trang = nullptr;
    std::string hangMuc;
    std::string ten;         // workbook sheet name
    std::size_t soDong = 0;  // exported rows of the page
};

struct CongThucO {
    std::string excel;  // without "="
    GiaTri giaTri;
    std::optional<int> soLe;  // the most decimals its value can have, whatever the inputs
};

class GiaiLienKet {
public:
    explicit GiaiLienKet(std::vector<SheetLienKet> sheets);
    ~GiaiLienKet();
    GiaiLienKet(const GiaiLienKet&) = delete;
    GiaiLienKet& operator=(const GiaiLienKet&) = delete;

    // The formula of a cell with link formulas, resolved on first ask; nothing when the cell
    // stays a value.
    const CongThucO* congThuc(std::size_t sheet, std::size_t row, std::size_t column);
    const ThongKe& thongKe() const { return thongKe_; }
    // Lets go of the formula texts of a written sheet; its values stay for the sheets after it.
    void xongSheet(std::size_t sheet);

private:
    struct Attempt;
    class Context;
    class Writer;
    // A resolved cell is kept for as long as the export runs, its formula text only until its
    // sheet is written: a large workbook resolves a million cells, so each has a slot of 40
    // bytes in one array, found through its row (no hashing), its rare text value kept aside.
    struct State {
        Decimal so;
        std::uint32_t chu = 0;  // for a text value: 1 + its place in texts_
        GiaTri::Loai loai = GiaTri::Loai::Khong;
        bool started = false;
        bool busy = true;
        bool formula = false;   // written as a formula
        std::int8_t soLe = -1;  // the most decimals the formula's value can have; -1 unknown
    };

    static std::uint64_t key(std::size_t sheet, std::size_t row, std::size_t column);
    const sheets::O& cell(const sheets::ViTriO& at) const;
    // The resolved value, or nothing while the cell is itself being resolved.
    std::optional<GiaTri> resolve(const sheets::ViTriO& at);
    State& resolveState(const sheets::ViTriO& at);
    // The slot of a cell with link formulas.
    std::size_t slotOf(const sheets::ViTriO& at) const;
    State& stateAt(const sheets::ViTriO& at);
    const State& stateAt(const sheets::ViTriO& at) const;
    GiaTri valueOf(const State& state) const;
    void setValue(State& state, GiaTri value);
    // What the workbook holds in a resolved cell, for the roundings its value feeds.
    std::optional<ReferenceDigits> digits(const sheets::ViTriO& at) const;
    std::size_t firstTableRow(std::size_t sheet) const;
    std::string prefix(std::size_t sheet, std::size_t host) const;
    // The rows of a sheet's table whose cell in the column has the condition text, in order.
    const std::vector<std::size_t>& rowsWithCondition(std::size_t sheet, std::size_t column,
                                                      const std::string& text);

    std::vector<SheetLienKet> sheets_;
    std::vector<std::size_t> firstTableRows_;
    std::vector<sheets::SheetTrongBo> indexed_;  // what the index holds views into
    ChiMucXuat index_;
    // Per sheet and row, the slot of the row's first cell with link formulas; the next row's
    // first ends it.
    std::vector<std::vector<std::uint32_t>> rowSlots_;
    std::vector<State> states_;
    std::vector<std::string> texts_;
    // Per sheet, of the sheets not yet written.
    std::vector<std::unordered_map<std::uint64_t, CongThucO>> formulas_;
    std::vector<bool> written_;
    std::unordered_map<std::uint64_t, std::unordered_map<std::string, std::vector<std::size_t>>>
        conditionRows_;  // sheets whose formula texts are no longer asked for
    ThongKe thongKe_;
};

}  // namespace velor::xlsx

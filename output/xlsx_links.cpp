/*
 * Decides, for each cell that carries link formulas, which of them can stand in the workbook as a
 * live formula. The alternatives are tried in order: Context evaluates one over the exported
 * cells, the result is compared with what the cell shows, and Writer translates the first that
 * agrees. Evaluation recurses through resolve into the cells referred to, and each outcome is kept
 * in states_, so a cell is worked out once. A cell without a usable formula keeps its shown value.
 * The caller asks congThuc for the cells of a sheet, then calls xongSheet to release that sheet's
 * formula texts.
 */
#include "output/xlsx_links.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "core/formula/cell_address.h"
#include "core/formula/cell_context.h"
#include "core/formula/evaluator.h"
#include "core/formula/spreadsheet_formula.h"
#include "core/number/blanks.h"
#include "output/xlsx_layout.h"
#include "output/xlsx_names.h"
#include "output/xlsx_number.h"
#include "output/xlsx_xml.h"
#include "sheets/reference.h"

namespace velor::xlsx {
namespace {

using sheets::LoaiThamChieu;
using sheets::ThamChieu;
using sheets::ViTriO;

constexpr std::string_view kThieuNguon = "thiếu nguồn";
constexpr std::string_view kVong = "tham chiếu vòng";
constexpr std::string_view kLaChu = "ô là chữ";
constexpr std::string_view kDieuKien = "điều kiện không dùng được";
constexpr std::string_view kKhacSheet = "vùng ô khác sheet";
// Measured in bytes and kept under the 8192 characters Excel accepts in a formula. A longer
// translation is turned down in resolveState, and the next alternative is tried.
constexpr std::size_t kDaiCongThuc = 8000;
// Named formulas have no state of their own to reveal a circle, so this depth is what ends one
// that leads back to itself.
constexpr int kSauToiDa = 64;  // named formulas inside named formulas
constexpr int kSoLeGoTay = 4;  // decimals a typed quantity or price is kept to

std::string withoutZeroWidth(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // U+200B takes three bytes in UTF-8: two are skipped here and the third by the loop. Near
        // the end substr gives a shorter piece, which does not match.
        if (text.substr(i, 3) == "\u200B") {
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}

EvalError failure(std::string_view message)
{
    return EvalError{std::string(message)};
}

// The condition texts of a SUMIF compare trimmed and in lower case.
std::string conditionText(const sheets::O& cell)
{
    return chuThuong(trimBlanks(withoutZeroWidth(cell.gt)));
}

// SUMIF in the spreadsheet reads *, ? and ~ as wildcards and <, > and = as comparisons. A
// condition such as "<10" would select other rows there than the exact comparison made here, so it
// is refused.
bool usableCondition(std::string_view text)
{
    return !text.empty() && text.find_first_of("*?~<>=") == std::string_view::npos;
}

// Tells resolveState how to count an alternative that evaluates to another number than the one
// shown.
bool hasTong(std::string_view formula)
{
    for (const std::string_view inner : sheets::cacThamChieu(formula)) {
        const std::optional<ThamChieu> reference = sheets::docThamChieu(inner);
        if (reference && reference->loai == LoaiThamChieu::Tong) {
            return true;
        }
    }
    return false;
}

// The reference of a formula that is exactly one cell reference.
std::optional<ThamChieu> singleReference(std::string_view formula)
{
    formula = trimBlanks(formula);
    const std::vector<std::string_view> inner = sheets::cacThamChieu(formula);
    // The text must be one reference and its two braces with nothing else: a reference of 5
    // characters needs a formula of 7. So "{a}+1" is not a single reference, while blanks around
    // the braces do no harm.
    if (inner.size() != 1 || formula.size() != inner[0].size() + 2 || formula.front() != '{') {
        return std::nullopt;
    }
    std::optional<ThamChieu> reference = sheets::docThamChieu(inner[0]);
    if (!reference || reference->loai != LoaiThamChieu::O) {
        return std::nullopt;
    }
    return reference;
}

// Whether a result may replace what the cell shows. Texts must be equal, and an empty result
// counts as zero. A cell that shows no number accepts only a result next to zero, and only if its
// text is blank.
bool matches(const GiaTri& result, const GiaTri& shown, const sheets::O& cell)
{
    if (result.loai == GiaTri::Loai::Chu) {
        return shown.loai == GiaTri::Loai::Chu && result.chu == shown.chu;
    }
    const Decimal value = result.loai == GiaTri::Loai::So ? result.so : Decimal();
    const Decimal epsilon = Decimal::fromCanonical("0.0000001").value_or(Decimal());
    if (shown.loai != GiaTri::Loai::So) {
        return trimBlanks(cell.gt).empty() && value.abs() < epsilon;
    }
    const std::optional<SoHien> number = soHien(cell);
    // The result may differ by half a unit of the last decimal shown. A cell showing 12.35 allows
    // 0.005, so 12.3549 agrees and 12.356 does not. A percentage gets two more places because its
    // value is a hundredth of the number displayed: 12.5% is compared to three places.
    const int places = number ? number->soLe + (number->phanTram ? 2 : 0) : 0;
    const Decimal half = Decimal::fromDigits(false, "5", -(places + 1));
    return (value - shown.so).abs() <= half + epsilon;
}

}  // namespace

// The number reading is tried first, then the text without zero-width spaces. If neither gives
// anything, the value stays as default-made, which callers treat as an empty cell.
GiaTri giaTriHien(const sheets::O& cell)
{
    GiaTri out;
    if (const std::optional<SoHien> number = soHien(cell)) {
        out.loai = GiaTri::Loai::So;
        out.so = number->giaTri;
        return out;
    }
    std::string text = withoutZeroWidth(cell.gt);
    if (!text.empty()) {
        out.loai = GiaTri::Loai::Chu;
        out.chu = std::move(text);
    }
    return out;
}

// What one alternative met while it was evaluated.
struct GiaiLienKet::Attempt {
    // Set when a key was not found in the index, so that the failure is counted as a missing
    // source and not as a mismatch. Nested contexts share the same Attempt, so a gap deep inside a
    // named formula still reaches resolveState.
    bool missing = false;
};

// The cells of the exported sheets as a formula sees them from a sheet of work item `scope`.
class GiaiLienKet::Context final : public CellContext {
public:
    Context(GiaiLienKet& owner, std::string scope, Attempt& attempt, int depth)
        : owner_(owner), scope_(std::move(scope)), attempt_(attempt), depth_(depth)
    {
    }

    // Serves the evaluator with the value of one reference in braces. Failures come back as
    // errors, which make the whole alternative fail.
    Result<std::optional<Decimal>> cellValue(std::string_view inner) const override
    {
        const std::optional<ThamChieu> reference = sheets::docThamChieu(inner);
        if (!reference) {
            return failure(kThieuNguon);
        }
        switch (reference->loai) {
        case LoaiThamChieu::O:
            return cell(*reference);
        case LoaiThamChieu::SumIf:
            return sumIf(*reference);
        case LoaiThamChieu::Tong:
            return tong(*reference);
        }
        return failure(kThieuNguon);
    }

    Result<std::vector<Decimal>> rangeValues(std::string_view first,
                                             std::string_view last) const override
    {
        const std::optional<ThamChieu> a = sheets::docThamChieu(first);
        const std::optional<ThamChieu> b = sheets::docThamChieu(last);
        const std::optional<ViTriO> from = a ? owner_.index_.o(*a, scope_) : std::nullopt;
        const std::optional<ViTriO> to = b ? owner_.index_.o(*b, scope_) : std::nullopt;
        if (!from || !to) {
            attempt_.missing = true;
            return failure(kThieuNguon);
        }
        // A range is a rectangle on one sheet, so corners on two sheets have no meaning here.
        if (from->sheet != to->sheet) {
            return failure(kKhacSheet);
        }
        std::vector<Decimal> values;
        // The corners may come in any order; the smaller row and column start the walk. Texts and
        // empty cells are left out, but a cell still being worked out fails the range.
        for (std::size_t r = std::min(from->dong, to->dong); r <= std::max(from->dong, to->dong);
             ++r) {
            for (std::size_t c = std::min(from->cot, to->cot); c <= std::max(from->cot, to->cot);
                 ++c) {
                const std::optional<GiaTri> value = owner_.resolve({from->sheet, r, c});
                if (!value) {
                    return failure(kVong);
                }
                if (value->loai == GiaTri::Loai::So) {
                    values.push_back(value->so);
                }
            }
        }
        // The evaluator is given one zero instead of an empty list when the range holds no number.
        if (values.empty()) {
            values.emplace_back();
        }
        return values;
    }

private:
    Result<std::optional<Decimal>> cell(const ThamChieu& reference) const
    {
        // A named formula takes precedence over a cell with the same key. References marked batKy
        // skip this step and go straight to the cells.
        if (!reference.batKy) {
            const std::string_view scope =
                reference.hangMuc.empty() ? std::string_view(scope_) : reference.hangMuc;
            if (const auto named = owner_.index_.congThuc(reference.khoa, scope)) {
                if (depth_ >= kSauToiDa) {
                    return failure(kVong);
                }
                // The inner keys are looked up from the work item of the sheet that defines the
                // formula, not from that of the referring sheet. Writer does the same; if the two
                // differed, the text written could point at other cells than those evaluated.
                const Context inner(owner_, owner_.sheets_[named->sheet].hangMuc, attempt_,
                                    depth_ + 1);
                Result<Decimal> value = evaluateStrict(named->congThuc, &inner);
                if (!value) {
                    return std::move(value).takeError();
                }
                return std::optional<Decimal>(*value);
            }
        }
        const std::optional<ViTriO> at = owner_.index_.o(reference, scope_);
        if (!at) {
            attempt_.missing = true;
            return failure(kThieuNguon);
        }
        return number(*at);
    }

    // Text is an error for arithmetic, whereas an empty cell is passed on as an empty optional and
    // left to the evaluator.
    Result<std::optional<Decimal>> number(const ViTriO& at) const
    {
        const std::optional<GiaTri> value = owner_.resolve(at);
        if (!value) {
            return failure(kVong);
        }
        if (value->loai == GiaTri::Loai::Chu) {
            return failure(kLaChu);
        }
        if (value->loai == GiaTri::Loai::Khong) {
            return std::optional<Decimal>();
        }
        return std::optional<Decimal>(value->so);
    }

    Result<std::optional<Decimal>> sumIf(const ThamChieu& reference) const
    {
        const auto condition = owner_.index_.cot(reference.cot, scope_);
        const auto sum = owner_.index_.cot(reference.cotTong, scope_);
        ThamChieu conditionCell;
        // The condition key is wrapped in a plain cell reference, so that it is found by the usual
        // rule: own work item first, then the project-wide sheets.
        conditionCell.khoa = reference.dieuKien;
        const std::optional<ViTriO> wanted = owner_.index_.o(conditionCell, scope_);
        if (!condition || !sum || !wanted) {
            attempt_.missing = true;
            return failure(kThieuNguon);
        }
        // The row numbers found in the condition column are applied to the sum column, which makes
        // sense only on one sheet.
        if (condition->sheet != sum->sheet) {
            return failure(kKhacSheet);
        }
        const std::string text = conditionText(owner_.cell(*wanted));
        if (!usableCondition(text)) {
            return failure(kDieuKien);
        }
        Decimal total;
        for (const std::size_t r :
             owner_.rowsWithCondition(condition->sheet, condition->cot, text)) {
            const std::optional<GiaTri> value = owner_.resolve({sum->sheet, r, sum->cot});
            if (!value) {
                return failure(kVong);
            }
            // Matching rows whose sum cell holds text or nothing add nothing to the total.
            if (value->loai == GiaTri::Loai::So) {
                total += value->so;
            }
        }
        return std::optional<Decimal>(total);
    }

    Result<std::optional<Decimal>> tong(const ThamChieu& reference) const
    {
        // Adds the first cell bearing the key in each work item, so a key repeated within one item
        // counts once.
        const std::vector<ViTriO> cells = owner_.index_.tatCa(reference.khoa);
        if (cells.empty()) {
            attempt_.missing = true;
            return failure(kThieuNguon);
        }
        Decimal total;
        for (const ViTriO& at : cells) {
            const std::optional<GiaTri> value = owner_.resolve(at);
            if (!value) {
                return failure(kVong);
            }
            if (value->loai == GiaTri::Loai::So) {
                total += value->so;
            }
        }
        return std::optional<Decimal>(total);
    }

    GiaiLienKet& owner_;
    std::string scope_;
    Attempt& attempt_;
    int depth_;
};

// Writes the references of a formula placed on sheet `host`, its keys looked up from `scope`.
class GiaiLienKet::Writer final : public ReferenceWriter {
public:
    // The host and the scope are separate because they part ways in nested formulas: the scope
    // moves to the defining sheet, while addresses must still be written as seen from the sheet
    // that receives the text.
    Writer(const GiaiLienKet& owner, std::size_t host, std::string scope, int depth)
        : owner_(owner), host_(host), scope_(std::move(scope)), depth_(depth)
    {
    }

    std::optional<std::string> cell(std::string_view inner) const override
    {
        const std::optional<ThamChieu> reference = sheets::docThamChieu(inner);
        if (!reference) {
            return std::nullopt;
        }
        if (reference->loai == LoaiThamChieu::SumIf) {
            return sumIf(*reference);
        }
        if (reference->loai == LoaiThamChieu::Tong) {
            // The parentheses keep the sum whole next to other operators. Two cells give a text
            // like (C5+'X'!C9), and no cell at all gives nothing.
            std::string out = "(";
            for (const ViTriO& at : owner_.index_.tatCa(reference->khoa)) {
                out += (out.size() > 1 ? "+" : "") + address(at);
            }
            return out.size() > 1 ? std::optional(out + ")") : std::nullopt;
        }
        if (!reference->batKy) {
            const std::string_view scope =
                reference->hangMuc.empty() ? std::string_view(scope_) : reference->hangMuc;
            if (const auto named = owner_.index_.congThuc(reference->khoa, scope)) {
                if (depth_ >= kSauToiDa) {
                    return std::nullopt;
                }
                const Writer nested(owner_, host_, owner_.sheets_[named->sheet].hangMuc,
                                    depth_ + 1);
                const std::optional<SpreadsheetFormula> text =
                    translateToSpreadsheet(named->congThuc, nested);
                if (!text) {
                    return std::nullopt;
                }
                // Remembered so that digits can answer for this reference later: a named formula
                // has no cell whose decimals could be read. An empty entry means it was written
                // but its decimals are unknown.
                namedDecimals_[std::string(inner)] = text->decimals;
                // Without the parentheses a named formula a+b used as {k}*2 would be written as
                // a+b*2.
                return "(" + text->text + ")";
            }
        }
        const std::optional<ViTriO> at = owner_.index_.o(*reference, scope_);
        return at ? std::optional(address(*at)) : std::nullopt;
    }

    std::optional<std::string> range(std::string_view first, std::string_view last) const override
    {
        const auto ends = rangeEnds(first, last);
        if (!ends) {
            return std::nullopt;
        }
        const auto& [from, to] = *ends;
        // Only the first corner carries the sheet name, as in 'X'!B2:B9. Rows count from 0 here
        // and from 1 in the address.
        return address(from) + ":" +
               cellAddress(static_cast<int>(to.cot), static_cast<int>(to.dong) + 1);
    }

    std::optional<ReferenceDigits> digits(std::string_view inner) const override
    {
        // Looked up before the index, since a cell may bear the same key as the named formula that
        // was written in its place.
        if (const auto named = namedDecimals_.find(std::string(inner));
            named != namedDecimals_.end()) {
            return named->second
                       ? std::optional(ReferenceDigits{*named->second, false, std::nullopt})
                       : std::nullopt;
        }
        const std::optional<ThamChieu> reference = sheets::docThamChieu(inner);
        if (!reference || reference->loai == LoaiThamChieu::SumIf) {
            return std::nullopt;
        }
        if (reference->loai == LoaiThamChieu::Tong) {
            const std::optional<int> decimals = widest(owner_.index_.tatCa(reference->khoa));
            return decimals ? std::optional(ReferenceDigits{*decimals, false, std::nullopt})
                            : std::nullopt;
        }
        const std::optional<ViTriO> at = owner_.index_.o(*reference, scope_);
        return at ? owner_.digits(*at) : std::nullopt;
    }

    std::optional<int> rangeDecimals(std::string_view first, std::string_view last) const override
    {
        const auto ends = rangeEnds(first, last);
        if (!ends) {
            return std::nullopt;
        }
        const auto& [from, to] = *ends;
        std::vector<ViTriO> cells;
        // The same rectangle as in Context::rangeValues, so that the decimals cover the cells that
        // were added up.
        for (std::size_t r = std::min(from.dong, to.dong); r <= std::max(from.dong, to.dong); ++r) {
            for (std::size_t c = std::min(from.cot, to.cot); c <= std::max(from.cot, to.cot); ++c) {
                cells.push_back({from.sheet, r, c});
            }
        }
        return widest(cells);
    }

private:
    // The cells at both ends of a range, when both are exported on one sheet.
    std::optional<std::pair<ViTriO, ViTriO>> rangeEnds(std::string_view first,
                                                       std::string_view last) const
    {
        const std::optional<ThamChieu> a = sheets::docThamChieu(first);
        const std::optional<ThamChieu> b = sheets::docThamChieu(last);
        const std::optional<ViTriO> from = a ? owner_.index_.o(*a, scope_) : std::nullopt;
        const std::optional<ViTriO> to = b ? owner_.index_.o(*b, scope_) : std::nullopt;
        if (!from || !to || from->sheet != to->sheet) {
            return std::nullopt;
        }
        return std::pair(*from, *to);
    }

    std::optional<int> widest(const std::vector<ViTriO>& cells) const
    {
        int decimals = 0;
        for (const ViTriO& at : cells) {
            const std::optional<ReferenceDigits> one = owner_.digits(at);
            // One cell with unknown decimals makes the whole answer unknown, since a smaller guess
            // could round that cell's share away. An empty list gives 0.
            if (!one) {
                return std::nullopt;
            }
            decimals = std::max(decimals, one->decimals);
        }
        return decimals;
    }

    std::string address(const ViTriO& at) const
    {
        return owner_.prefix(at.sheet, host_) +
               cellAddress(static_cast<int>(at.cot), static_cast<int>(at.dong) + 1);
    }

    std::string column(const sheets::CotTen& column) const
    {
        // The range starts at the row where rowsWithCondition starts and ends at the last exported
        // row, so the spreadsheet sums over the rows evaluated here. A header at index 4, 120 rows
        // and column 2 give $C$5:$C$120. Both columns of a SUMIF on one sheet thus have equal
        // length, and max keeps the range from running backwards.
        const std::string letters = "$" + columnLetters(static_cast<int>(column.cot)) + "$";
        const std::size_t first = owner_.firstTableRow(column.sheet) + 1;
        const std::size_t last = std::max(first, owner_.sheets_[column.sheet].soDong);
        return owner_.prefix(column.sheet, host_) + letters + std::to_string(first) + ":" +
               letters + std::to_string(last);
    }

    std::optional<std::string> sumIf(const ThamChieu& reference) const
    {
        const auto condition = owner_.index_.cot(reference.cot, scope_);
        const auto sum = owner_.index_.cot(reference.cotTong, scope_);
        ThamChieu conditionCell;
        conditionCell.khoa = reference.dieuKien;
        const std::optional<ViTriO> wanted = owner_.index_.o(conditionCell, scope_);
        if (!condition || !sum || !wanted) {
            return std::nullopt;
        }
        return "SUMIF(" + column(*condition) + "," + address(*wanted) + "," + column(*sum) + ")";
    }

    const GiaiLienKet& owner_;
    std::size_t host_;
    std::string scope_;
    int depth_;
    // The decimals of the named formulas this writer has written, by reference.
    mutable std::unordered_map<std::string, std::optional<int>> namedDecimals_;
};

namespace {

// Restates the sheets in the form the index takes. The pages are passed on as pointers and not
// copied.
std::vector<sheets::SheetTrongBo> indexed(const std::vector<SheetLienKet>& sheets)
{
    std::vector<sheets::SheetTrongBo> out;
    out.reserve(sheets.size());
    for (const SheetLienKet& sheet : sheets) {
        out.push_back({sheet.ten, sheet.hangMuc, sheet.trang, sheet.soDong});
    }
    return out;
}

}  // namespace

// The index keeps views and page pointers, so it is built from the members and not from the
// parameter, which has been moved from. Members are initialised in the order the class declares
// them, so sheets_, indexed_ and index_ must be declared in that order.
GiaiLienKet::GiaiLienKet(std::vector<SheetLienKet> sheets)
    : sheets_(std::move(sheets)), indexed_(indexed(sheets_)), index_(indexed_)
{
    for (const SheetLienKet& sheet : sheets_) {
        const std::optional<DauBang> header = dauBang(*sheet.trang);
        // Without a table header the condition columns are read from the top of the page.
        firstTableRows_.push_back(header ? header->dau : 0);
    }
    written_.assign(sheets_.size(), false);
    formulas_.resize(sheets_.size());
    // Every cell with link formulas gets a slot, counted once so that the array never moves.
    std::size_t withFormulas = 0;
    for (const SheetLienKet& sheet : sheets_) {
        std::vector<std::uint32_t>& rows = rowSlots_.emplace_back();
        rows.reserve(sheet.trang->soDong() + 1);
        for (std::size_t r = 0; r < sheet.trang->soDong(); ++r) {
            // Each entry is the number of formula cells in the rows above, with the total at the
            // end. Rows holding 2, 0 and 3 such cells give 0, 2, 2, 5.
            rows.push_back(static_cast<std::uint32_t>(withFormulas));
            for (const sheets::O& cell : sheet.trang->row(r).o) {
                withFormulas += !cell.ct.empty();
            }
        }
        rows.push_back(static_cast<std::uint32_t>(withFormulas));
    }
    // The slot numbers above were cut to 32 bits; beyond that range they would repeat and cells
    // would share a state, so construction fails instead.
    if (withFormulas > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("too many cells with link formulas");
    }
    states_.resize(withFormulas);
}

GiaiLienKet::~GiaiLienKet() = default;

std::uint64_t GiaiLienKet::key(std::size_t sheet, std::size_t row, std::size_t column)
{
    // Sheet, row and column share one number: the column has the low 20 bits, the row the next 28
    // and the sheet the top 16. Keys are distinct while the parts stay within these widths, which
    // Excel's 1 048 576 rows and 16 384 columns do.
    return (static_cast<std::uint64_t>(sheet) << 48) | (static_cast<std::uint64_t>(row) << 20) |
           static_cast<std::uint64_t>(column);
}

const sheets::O& GiaiLienKet::cell(const ViTriO& at) const
{
    return sheets_[at.sheet].trang->row(at.dong).at(at.cot);
}

// The cell must have link formulas; for another one the result is the slot of the next cell that
// has. If a row starts at slot 7 and has formulas in columns 1 and 4, column 4 gets slot 8.
std::size_t GiaiLienKet::slotOf(const ViTriO& at) const
{
    // The row's first slot, then the cell's rank among the row's cells with link formulas.
    const std::vector<sheets::O>& cells = sheets_[at.sheet].trang->row(at.dong).o;
    std::size_t slot = rowSlots_[at.sheet][at.dong];
    for (std::size_t c = 0; c < at.cot && c < cells.size(); ++c) {
        slot += !cells[c].ct.empty();
    }
    return slot;
}

const GiaiLienKet::State& GiaiLienKet::stateAt(const ViTriO& at) const
{
    return states_[slotOf(at)];
}

GiaiLienKet::State& GiaiLienKet::stateAt(const ViTriO& at)
{
    return states_[slotOf(at)];
}

GiaTri GiaiLienKet::valueOf(const State& state) const
{
    GiaTri out;
    out.loai = state.loai;
    out.so = state.so;
    // Texts are kept apart so that a state stays small. The number stored is the position plus
    // one, and 0 stands for no text.
    if (state.chu != 0) {
        out.chu = texts_[state.chu - 1];
    }
    return out;
}

void GiaiLienKet::setValue(State& state, GiaTri value)
{
    state.loai = value.loai;
    state.so = value.so;
    if (value.loai == GiaTri::Loai::Chu) {
        texts_.push_back(std::move(value.chu));
        state.chu = static_cast<std::uint32_t>(texts_.size());
    }
}

std::size_t GiaiLienKet::firstTableRow(std::size_t sheet) const
{
    return firstTableRows_[sheet];
}

// Returns the rows, in ascending order, whose shown text in the column equals the condition. The
// text is read as shown and not resolved, so this step cannot run into a circle. Context::sumIf
// holds the reference while resolve may add further columns, so the containers must keep their
// elements in place on insertion.
const std::vector<std::size_t>&
GiaiLienKet::rowsWithCondition(std::size_t sheet, std::size_t column, const std::string& text)
{
    // Each condition column is read once: a consumption summary sums hundreds of codes over a
    // column of a hundred thousand rows.
    auto [found, added] = conditionRows_.try_emplace(key(sheet, 0, column));
    if (added) {
        const SheetLienKet& page = sheets_[sheet];
        for (std::size_t r = firstTableRow(sheet); r < page.soDong; ++r) {
            found->second[conditionText(page.trang->row(r).at(column))].push_back(r);
        }
    }
    // Lives on after the call, so that a reference to an empty list can be returned.
    static const std::vector<std::size_t> none;
    const auto rows = found->second.find(text);
    return rows != found->second.end() ? rows->second : none;
}

std::string GiaiLienKet::prefix(std::size_t sheet, std::size_t host) const
{
    if (sheet == host) {
        return {};
    }
    std::string out = "'";
    // Inside the quotes an apostrophe is doubled: a sheet named A'B becomes 'A''B'!. Addresses on
    // the host sheet itself need no name.
    for (const char c : sheets_[sheet].ten) {
        out += c;
        if (c == '\'') {
            out += '\'';
        }
    }
    return out + "'!";
}

// Gives the decimals to allow for a cell that a formula refers to, or nothing if the cell shows
// text or has no known count. An empty cell counts as zero.
std::optional<ReferenceDigits> GiaiLienKet::digits(const ViTriO& at) const
{
    const sheets::O& target = cell(at);
    GiaTri value;
    const State* formula = nullptr;
    if (target.ct.empty()) {
        value = giaTriHien(target);
    } else {
        const State& state = stateAt(at);
        // This method does not start any work: a formula cell that is unresolved or still under
        // way has no value to measure.
        if (!state.started || state.busy) {
            return std::nullopt;
        }
        value = valueOf(state);
        formula = state.formula ? &state : nullptr;
    }
    if (value.loai == GiaTri::Loai::Chu) {
        return std::nullopt;
    }
    const Decimal number = value.loai == GiaTri::Loai::So ? value.so : Decimal();
    const std::optional<int> now = spreadsheetDecimals(number);
    if (!now) {
        return std::nullopt;
    }
    if (formula != nullptr) {
        // A formula keeps to its own rounding when the user changes its inputs.
        return ReferenceDigits{std::max<int>(*now, formula->soLe), false, number};
    }
    // A value the user may retype in the workbook: a quantity carries 4 decimals.
    return ReferenceDigits{std::max(*now, kSoLeGoTay), true, number};
}

// The value of a cell as formulas see it, or nothing while the cell is still being worked out,
// which means a circular reference. If A refers to B and B back to A, asking for A leads to B,
// whose formula fails on the busy A; B keeps its shown value, and A goes on with that. Which cell
// of a circle stays a value thus depends on which one is asked for first.
std::optional<GiaTri> GiaiLienKet::resolve(const ViTriO& at)
{
    const sheets::O& target = cell(at);
    if (target.ct.empty()) {
        return giaTriHien(target);
    }
    const State& state = resolveState(at);
    if (state.busy) {
        return std::nullopt;
    }
    return valueOf(state);
}

GiaiLienKet::State& GiaiLienKet::resolveState(const ViTriO& at)
{
    State& state = stateAt(at);
    if (state.started) {
        return state;
    }
    // Marked before any formula is evaluated, so that a reference leading back here returns at
    // once instead of recursing. The reference to the state stays valid through the recursion
    // because states_ does not grow after construction.
    state.started = true;
    const sheets::O& target = cell(at);
    const std::string& scope = sheets_[at.sheet].hangMuc;
    const GiaTri shown = giaTriHien(target);
    bool missing = false;
    bool mismatch = false;
    std::optional<CongThucO> chosen;
    for (const std::string_view text : target.ct) {
        const sheets::Alternative alternative = sheets::alternative(text);
        Attempt attempt;
        std::optional<GiaTri> result;
        // A lone cell reference bypasses the evaluator, which yields numbers only; this way a link
        // to a text cell can carry the text. A key that names a formula takes the other branch.
        if (const std::optional<ThamChieu> single = singleReference(alternative.formula);
            single &&
            !index_.congThuc(single->khoa, single->hangMuc.empty() ? scope : single->hangMuc)) {
            if (const std::optional<ViTriO> source = index_.o(*single, scope)) {
                result = resolve(*source);
                // A spreadsheet shows 0 for a reference to an empty cell, so the value recorded
                // here is 0 as well.
                if (result && result->loai == GiaTri::Loai::Khong) {
                    result->loai = GiaTri::Loai::So;
                    result->so = Decimal();
                }
            } else {
                attempt.missing = true;
            }
        } else {
            const Context context(*this, scope, attempt, 0);
            const Result<Decimal> value = evaluateStrict(alternative.formula, &context);
            if (value) {
                result = GiaTri{GiaTri::Loai::So, *value, {}};
            }
        }
        // Translation comes after the comparison, so an alternative that does not agree with the
        // shown value is not written at all. The first one that passes both ends the search.
        if (result && matches(*result, shown, target)) {
            const Writer writer(*this, at.sheet, scope, 0);
            std::optional<SpreadsheetFormula> excel =
                translateToSpreadsheet(alternative.formula, writer);
            if (excel.has_value() && excel->text.size() <= kDaiCongThuc) {
                chosen = CongThucO{std::move(excel->text), std::move(*result), excel->decimals};
                break;
            }
            // A formula the spreadsheet cannot be given is a failure like any other.
            result.reset();
        }
        if (result) {
            // Evaluated, but to another number than the one shown.
            if (hasTong(alternative.formula)) {
                // A total that differs from the one shown is put down to sheets that are not in
                // the export, hence to a missing source and not a mismatch.
                missing = true;
            } else if (!alternative.optional) {
                mismatch = true;
            }
        } else if (!alternative.optional) {
            (attempt.missing ? missing : mismatch) = true;
        }
    }
    // The slots never move: the array is sized once.
    state.busy = false;
    if (chosen) {
        // The value is copied into the state before the formula is moved away below. Later readers
        // get the evaluated value, which may carry more decimals than the cell shows.
        setValue(state, chosen->giaTri);
        state.formula = true;
        // Limiting the count to 0 to 15 keeps it within the 8-bit field; outside that range the
        // field keeps its default.
        if (chosen->soLe && *chosen->soLe >= 0 && *chosen->soLe <= 15) {
            state.soLe = static_cast<std::int8_t>(*chosen->soLe);
        }
        // A cell of a finished sheet can still be resolved when a later sheet refers to it. Its
        // value is kept, but the text has no more use and is not stored.
        if (!written_[at.sheet]) {
            formulas_[at.sheet].emplace(key(at.sheet, at.dong, at.cot), *std::move(chosen));
        }
        ++thongKe_.congThuc;
    } else {
        // Cells that refer to this one go on with the value it shows, so one failed link does not
        // break the links that depend on it.
        setValue(state, shown);
        // Failures are counted for cells showing a number, once per cell, and a missing source
        // outranks a mismatch.
        if (shown.loai == GiaTri::Loai::So) {
            if (missing) {
                ++thongKe_.thieuNguon;
            } else if (mismatch) {
                ++thongKe_.khongKhop;
            }
        }
    }
    return state;
}

// Resolves the cell on first request and returns its formula, or null if it has none, lies past
// the exported rows or stays a value. The pointer is into formulas_ and is valid until xongSheet
// is called for that sheet.
const CongThucO* GiaiLienKet::congThuc(std::size_t sheet, std::size_t row, std::size_t column)
{
    if (sheet >= sheets_.size() || row >= sheets_[sheet].soDong ||
        cell({sheet, row, column}).ct.empty()) {
        return nullptr;
    }
    if (!resolveState({sheet, row, column}).formula) {
        return nullptr;
    }
    // The entry can be absent although the state says formula, because the texts of a finished
    // sheet are dropped.
    const auto found = formulas_[sheet].find(key(sheet, row, column));
    return found != formulas_[sheet].end() ? &found->second : nullptr;
}

// To be called once the formulas of the sheet have been written. The states stay, so that other
// sheets can still read its values.
void GiaiLienKet::xongSheet(std::size_t sheet)
{
    written_[sheet] = true;
    // Swapping with an empty map gives back the memory, including the bucket array that clear may
    // keep.
    std::unordered_map<std::uint64_t, CongThucO>().swap(formulas_[sheet]);
}

}  // namespace velor::xlsx

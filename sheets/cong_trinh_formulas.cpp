/*
 * Writes the formula text of worksheet cells without computing any value. Text typed by hand takes
 * precedence and is translated; otherwise a formula is composed from references made of a row id
 * and a column id. The constructor lays the rows out as two parallel lists, pointers and kinds,
 * which the methods scan for a row's neighbours: the measurement lines below a task, the task
 * above a line, the heading above a subtotal. Row and group arguments are not range-checked, so
 * callers must pass valid indexes.
 */
#include "sheets/cong_trinh_formulas.h"

#include "core/document/rows.h"
#include "core/formula/dimension_formula.h"
#include "core/formula/measure.h"
#include "core/number/blanks.h"
#include "sheets/cong_trinh_refs.h"
#include "sheets/reference.h"
#include "sheets/text_join.h"

namespace velor::sheets {
namespace {

// Stands in for a row that is not an object, so the row pointers are never null and indexes still
// match the input array.
const json::Object kEmpty;

std::string_view fieldText(const json::Object& row, std::string_view key)
{
    return trimBlanks(row.get(key).stringOr());
}

// The JSON keys are lower case while column ids end in upper case. Both arrays must keep the same
// group order, since one index serves both.
std::string_view groupText(const json::Object& row, std::string_view map, std::size_t group)
{
    static constexpr std::string_view keys[3] = {"vl", "nc", "m"};
    return trimBlanks(row.get(map).get(keys[group]).stringOr());
}

// Blanks are trimmed again after the sign is removed, so " = 2*3 " gives "2*3". Only one "=" is
// taken off.
std::string withoutEquals(std::string_view text)
{
    text = trimBlanks(text);
    if (text.starts_with('=')) {
        text.remove_prefix(1);
    }
    return std::string(trimBlanks(text));
}

std::string keyRef(std::string_view rowId, std::string_view column)
{
    return thamChieu(khoaBangTinh(rowId, column));
}

}  // namespace

// Separators are not checked for position, so "1.234,5" and "1.2.3" both pass. "-" fails for want
// of a digit, and "12 " fails on its trailing blank, which is why callers trim first.
bool laSoThuan(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) {
        ++at;
    }
    if (at < text.size() && text[at] == '-') {
        ++at;
    }
    bool digit = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c != '.' && c != ',') {
            return false;
        }
    }
    return digit;
}

std::string dichCongThuc(std::string_view text)
{
    const std::string formula = withoutEquals(text);
    return thanhKhoaLienKet(measureBody(formula));
}

std::string congThucGoTay(std::string_view text, int places)
{
    text = trimBlanks(text);
    if (text.empty() || laSoThuan(text) || (!isFormula(text) && !coThamChieuTrong(text))) {
        return {};
    }
    return noi({"ROUND(", dichCongThuc(text), ";", std::to_string(places), ")"});
}

// The kinds are views into the rows' own text, and the row pointers refer to the array's elements,
// so the array must also stay unchanged while this object is used.
CongThucCongTrinh::CongThucCongTrinh(const json::Array& rows,
                                     std::function<bool(std::string_view)> onPage)
    : onPage_(std::move(onPage))
{
    rows_.reserve(rows.size());
    kinds_.reserve(rows.size());
    for (const json::Value& value : rows) {
        const json::Object* object = value.asObject();
        rows_.push_back(object != nullptr ? object : &kEmpty);
        kinds_.push_back(rows_.back()->get("loai").stringOr());
    }
}

const json::Object& CongThucCongTrinh::row(std::size_t index) const
{
    return *rows_[index];
}

bool CongThucCongTrinh::hidden(std::size_t index) const
{
    return row(index).get("an").boolOr(false);
}

// A blank field gives no operand, which lets a product leave the factor out instead of becoming
// zero. A plain number is referenced only when its column is on the page, because otherwise there
// is no cell to point to. Other text is written out in parentheses so that a sum such as 2+3 keeps
// its meaning inside a product.
std::optional<std::string> CongThucCongTrinh::operand(std::size_t index,
                                                      std::string_view field) const
{
    const std::string_view text = fieldText(row(index), field);
    if (text.empty()) {
        return std::nullopt;
    }
    if (laSoThuan(text) && onPage_(field)) {
        return keyRef(row(index).get("id").stringOr(), field);
    }
    return noi({"(", dichCongThuc(text), ")"});
}

std::string CongThucCongTrinh::measurement(std::size_t index,
                                           std::optional<std::string_view> dimensions,
                                           bool useDescription) const
{
    std::vector<std::string> factors;
    const std::optional<std::string> dai = operand(index, "dai");
    const std::optional<std::string> rong = operand(index, "rong");
    const std::optional<std::string> cao = operand(index, "cao");
    const std::string_view description = fieldText(row(index), "ten");
    // A formula in the description replaces the three dimensions altogether; the count and the
    // coefficient below still multiply it.
    if (useDescription && !description.empty() && isFormula(description)) {
        // A dimension formula applies only when at least one dimension is filled in, and the blank
        // ones enter it as 0. In the plain product below, a blank dimension is skipped instead:
        // length and width without height give length*width.
        factors.push_back(noi({"(", dichCongThuc(description), ")"}));
    } else if (dimensions && (dai || rong || cao) && isDimensionFormula(*dimensions)) {
        const std::string substituted = substituteDimensions(
            withoutEquals(*dimensions), dai.value_or("0"), rong.value_or("0"), cao.value_or("0"));
        factors.push_back(noi({"(", thanhKhoaLienKet(substituted), ")"}));
    } else {
        for (const std::optional<std::string>* one : {&dai, &rong, &cao}) {
            if (*one) {
                factors.push_back(**one);
            }
        }
    }
    for (const std::string_view field : {"sl", "heSoCK"}) {
        if (std::optional<std::string> one = operand(index, field)) {
            factors.push_back(std::move(*one));
        }
    }
    // With nothing to multiply, the cell gets no formula rather than a ROUND without an argument.
    if (factors.empty()) {
        return {};
    }
    std::string joined = "ROUND(";
    for (std::size_t k = 0; k < factors.size(); ++k) {
        joined += k == 0 ? "" : "*";
        joined += factors[k];
    }
    return joined + ";4)";
}

std::string CongThucCongTrinh::klMot(std::size_t index) const
{
    const json::Object& line = row(index);
    // Any typed quantity ends the search here, even a plain number or a note. Those give an empty
    // result, so the cell has no formula and no product is built from the dimensions.
    if (const std::string_view typed = fieldText(line, "klNhap"); !typed.empty()) {
        return congThucGoTay(typed, 4);
    }
    std::optional<std::string_view> dimensions;
    if (const std::string_view own = fieldText(line, "congThucKT"); !own.empty()) {
        dimensions = own;
    } else {
        // Without a dimension formula of its own, the line takes that of its task: the nearest row
        // above that is not a measurement line. If that row is of another kind, nothing is
        // inherited. Testing before decrementing keeps the unsigned index from wrapping at row 0.
        for (std::size_t k = index; k-- > 0;) {
            if (kinds_[k] == kMeasurement) {
                continue;
            }
            if (kinds_[k] == kTask) {
                if (const std::string_view task = fieldText(row(k), "congThucKT"); !task.empty()) {
                    dimensions = task;
                }
            }
            break;
        }
    }
    return measurement(index, dimensions, true);
}

std::string CongThucCongTrinh::kl(std::size_t index) const
{
    const json::Object& task = row(index);
    if (const std::string_view typed = fieldText(task, "klNhap"); !typed.empty()) {
        return congThucGoTay(typed, 4);
    }
    // The task's lines are the unbroken run of measurement rows right below it. With no such run,
    // the task is measured from its own fields, leaving out its description and its dimension
    // formula.
    std::size_t end = index + 1;
    while (end < rows_.size() && kinds_[end] == kMeasurement) {
        ++end;
    }
    if (end == index + 1) {
        return measurement(index, std::nullopt, false);
    }
    // The range runs from the first to the last visible line, because a hidden row gets no row on
    // the page and cannot be an end of the range.
    std::optional<std::size_t> first;
    std::optional<std::size_t> last;
    for (std::size_t k = index + 1; k < end; ++k) {
        if (!hidden(k)) {
            first = first.value_or(k);
            last = k;
        }
    }
    // Lines exist but none can be referenced, so the result is empty; the task's own dimensions
    // are not used as a substitute.
    if (!first || !onPage_("klMot")) {
        return {};
    }
    return noi({"ROUND(SUM(", keyRef(row(*first).get("id").stringOr(), "klMot"), ":",
                keyRef(row(*last).get("id").stringOr(), "klMot"), ");4)"});
}

std::string CongThucCongTrinh::donGia(std::size_t index, std::size_t group) const
{
    const json::Object& task = row(index);
    if (const std::string_view typed = groupText(task, "donGiaNhap", group); !typed.empty()) {
        return congThucGoTay(typed, 0);
    }
    // Without a typed cost the cell links to a key made of the row id and the group: group 1 of
    // row x gives dg.x.NC.
    return thamChieu(noi({"dg.", task.get("id").stringOr(), ".", kNhomCongTrinh[group]}));
}

std::string CongThucCongTrinh::thanhTien(std::size_t index, std::size_t group) const
{
    const std::string column = noi({"tt", kNhomCongTrinh[group]});
    if (kinds_[index] == kSubtotal) {
        // A subtotal that names a heading looks past nearer headings until it meets that id; one
        // without a name takes the nearest heading above. With a heading at row 0 and the subtotal
        // at row 3, rows 1 and 2 are summed. If no heading matches, there is no formula.
        const std::string_view heading = row(index).get("dauMuc").stringOr();
        std::size_t from = 0;
        bool found = false;
        for (std::size_t k = index; k-- > 0;) {
            const bool named = !heading.empty() && row(k).get("id").stringOr() == heading;
            if (kinds_[k] == kHeading && (heading.empty() || named)) {
                from = k + 1;
                found = true;
                break;
            }
        }
        return found ? sum(column, from, index) : std::string();
    }
    const json::Object& task = row(index);
    if (const std::string_view typed = groupText(task, "thanhTienNhap", group); !typed.empty()) {
        return congThucGoTay(typed, 0);
    }
    const std::string_view id = task.get("id").stringOr();
    return noi(
        {"ROUND(", keyRef(id, "kl"), "*", keyRef(id, noi({"dg", kNhomCongTrinh[group]})), ";0)"});
}

// The whole item can be summed from row 0 because subtotal rows are left out of the ranges and so
// are not counted twice.
std::string CongThucCongTrinh::tong(std::size_t group) const
{
    return sum(noi({"tt", kNhomCongTrinh[group]}), 0, rows_.size());
}

// Collects visible tasks in [from, to) into ranges that break at each subtotal. Tasks a and b, a
// subtotal, then task c give SUM(a:b)+SUM(c:c). Rows of other kinds do not break a range, so they
// may lie inside one.
std::string CongThucCongTrinh::sum(std::string_view column, std::size_t from, std::size_t to) const
{
    std::string formula;
    std::optional<std::size_t> first;
    std::size_t last = 0;
    const auto close = [&] {
        if (first) {
            formula += formula.empty() ? "" : "+";
            formula += noi({"SUM(", keyRef(row(*first).get("id").stringOr(), column), ":",
                            keyRef(row(last).get("id").stringOr(), column), ")"});
            first.reset();
        }
    };
    for (std::size_t k = from; k < to; ++k) {
        if (kinds_[k] == kSubtotal) {
            close();
        } else if (kinds_[k] == kTask && !hidden(k)) {
            first = first.value_or(k);
            last = k;
        }
    }
    // The last run has no subtotal after it to close it. If no visible task was found, the formula
    // stays empty.
    close();
    return formula;
}

}  // namespace velor::sheets

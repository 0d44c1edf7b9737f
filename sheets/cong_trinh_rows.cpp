/*
 * Turns one row of a work item into a printed worksheet row. Column ids are first classified into
 * a kind and a price group; the row builder then picks each cell's content from that kind, the
 * row's own kind and the computed result. Text typed over a cell takes precedence over the derived
 * content. Stored references are shown as grid addresses, and each cell gets the key that link
 * formulas refer to before the row goes to the page builder.
 */
#include <string>

#include "core/document/rows.h"
#include "core/formula/blank_text.h"
#include "core/formula/measure.h"
#include "core/number/blanks.h"
#include "core/number/number_text.h"
#include "core/worksheet/row_fields.h"
#include "sheets/cong_trinh_internal.h"
#include "sheets/reference.h"
#include "sheets/text_join.h"

namespace velor::sheets::cong_trinh {
namespace {

constexpr std::string_view kZeroWidthSpace = "\u200b";

// A line break may follow each operator of a measurement formula.
std::string withBreaks(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        out += c;
        if (c == '*' || c == '+' || c == '-' || c == '/') {
            out += kZeroWidthSpace;
        }
    }
    return out;
}

// The result is the first index into `kieu_.o`, so a new value here needs a matching row of styles
// there.
std::size_t emphasisOf(LoaiDong kind)
{
    switch (kind) {
    case LoaiDong::Nhom:
    case LoaiDong::TongNhom:
        return 1;
    case LoaiDong::NhomNhanh:
        return 2;
    case LoaiDong::DienGiai:
        return 3;
    default:
        return 0;
    }
}

struct Value {
    std::string text;
    std::optional<Decimal> number;
    std::string formula;
    bool blue = false;
};

// The number is kept only when it prints as something, so a blank cell holds no value, yet it
// still carries its formula.
Value numberValue(const std::optional<Decimal>& number, int places, std::string formula)
{
    Value value;
    value.text = formatNumber(number, places);
    if (!value.text.empty()) {
        value.number = number;
    }
    value.formula = std::move(formula);
    return value;
}

}  // namespace

// Fixed ids are tried first, then a prefix followed by a group key. The rest of the id must equal
// the key exactly: "tt" plus the second key gives ThanhTien with group 1, while "tt" plus anything
// else falls through to the default CotIn.
CotIn loaiCot(std::string_view id)
{
    struct Named {
        std::string_view id;
        LoaiCot loai;
    };
    static constexpr Named named[] = {
        {"stt", LoaiCot::Stt},      {"ma", LoaiCot::Ma},           {"ten", LoaiCot::Ten},
        {"donVi", LoaiCot::VanBan}, {"kyHieuBV", LoaiCot::VanBan}, {"klMot", LoaiCot::KlMot},
        {"kl", LoaiCot::Kl}};
    for (const Named& one : named) {
        if (one.id == id) {
            return {one.loai, 0};
        }
    }
    struct Prefix {
        std::string_view prefix;
        LoaiCot loai;
    };
    static constexpr Prefix groups[] = {
        {"dg", LoaiCot::DonGia}, {"tt", LoaiCot::ThanhTien}, {"hs", LoaiCot::HeSo}};
    for (const Prefix& one : groups) {
        for (std::size_t g = 0; g < 3; ++g) {
            if (id.starts_with(one.prefix) && id.substr(one.prefix.size()) == kNhomCongTrinh[g]) {
                return {one.loai, g};
            }
        }
    }
    return {};
}

void Dung::dongCongViec(std::size_t index, const std::vector<std::string>& stt)
{
    // Static so that `row` can refer to it safely when the element is not an object; such a row
    // reads as having no fields.
    static const json::Object none;
    const json::Object* found = rows_[index].asObject();
    const json::Object& row = found != nullptr ? *found : none;
    const LoaiDong kind = loaiDong(row);
    const KetQuaDong& computed = result(index);
    const std::string_view id = row.get("id").stringOr();
    const json::Value& typedCells = row.get("oNhap");
    const json::Value& formats = row.get("dinhDang");
    const std::size_t emphasis = emphasisOf(kind);

    const auto field = [&](std::string_view key) { return address_.hienA1(textOr(row, key)); };
    // Finds the heading a subtotal belongs to, looking only at rows above it. With "dauMuc" set,
    // that id must match; without it the nearest heading wins. At index 0 the loop body never runs
    // and the name stays empty.
    const auto headingText = [&]() -> std::string_view {
        const std::string_view named = row.get("dauMuc").stringOr();
        for (std::size_t k = index; k-- > 0;) {
            const json::Value& other = rows_[k];
            if (other.get("loai").stringOr() == kHeading &&
                (named.empty() || other.get("id").stringOr() == named)) {
                return trimBlanks(other.get("ten").stringOr());
            }
        }
        return {};
    };
    const auto valueOf = [&](const CotIn& column, std::string_view columnId) -> Value {
        const std::size_t g = column.nhom;
        switch (column.loai) {
        case LoaiCot::Stt:
            return {address_.hienA1(stt[index]), std::nullopt, {}, false};
        case LoaiCot::Ma: {
            const std::string_view code = textOr(row, "ma");
            const bool star = kind == LoaiDong::Nhom && isBlankText(code);
            return {std::string(star ? std::string_view("*") : code), std::nullopt, {}, false};
        }
        case LoaiCot::Ten: {
            if (kind == LoaiDong::TongNhom) {
                const std::string_view heading = headingText();
                return {heading.empty() ? std::string(kSubtotalName)
                                        : noi({kSubtotalName, ": ", heading}),
                        std::nullopt,
                        {},
                        false};
            }
            if (kind != LoaiDong::DienGiai) {
                return {field("ten"), std::nullopt, {}, false};
            }
            // References are converted before the breaks go in. The other way round, a "-" inside
            // a row id would get a zero-width space and the id would no longer match.
            Value value{withBreaks(field("ten")), std::nullopt, {}, false};
            const std::string_view description = textOr(row, "ten");
            // The stored text is tested, not the one with breaks. If isFormula accepts "2*3",
            // nothing is typed in "klNhap" and the result is 6, the cell reads "2*3 = 6" in the
            // blue style.
            if (computed.kl && isBlankText(textOr(row, "klNhap")) && isFormula(description)) {
                value.text += " = ";
                value.text += formatNumberOrZero(computed.kl, 4);
                value.blue = true;
            }
            return value;
        }
        case LoaiCot::VanBan:
            return {std::string(textOr(row, columnId)), std::nullopt, {}, false};
        // Detail rows print their quantity here and work rows print theirs under Kl, so a row
        // never fills both columns.
        case LoaiCot::KlMot:
            return kind == LoaiDong::DienGiai ? numberValue(computed.kl, 4, formulas_.klMot(index))
                                              : Value{};
        case LoaiCot::Kl:
            return kind == LoaiDong::CongTac ? numberValue(computed.kl, 4, formulas_.kl(index))
                                             : Value{};
        case LoaiCot::DonGia:
            return kind == LoaiDong::CongTac
                       ? numberValue(computed.donGia[g], 0, formulas_.donGia(index, g))
                       : Value{};
        // Unlike unit prices, amounts also appear on group subtotal rows.
        case LoaiCot::ThanhTien:
            return kind == LoaiDong::CongTac || kind == LoaiDong::TongNhom
                       ? numberValue(computed.thanhTien[g], 0, formulas_.thanhTien(index, g))
                       : Value{};
        case LoaiCot::HeSo: {
            if (kind != LoaiDong::CongTac) {
                return {};
            }
            // The group index comes from kNhomCongTrinh but reads kGroupKeys, so both lists must
            // keep the same order. A missing or blank coefficient prints as "1", as text without a
            // number behind it.
            const std::optional<std::string_view> text = textField(row, "heSo", kGroupKeys[g]);
            return {text && !isBlankText(*text) ? address_.hienA1(*text) : std::string("1"),
                    std::nullopt,
                    {},
                    false};
        }
        case LoaiCot::TruongKhac:
            break;
        }
        return {field(columnId), std::nullopt, {}, false};
    };

    Dong line;
    line.o.resize(printed_.size());
    for (std::size_t k = 0; k < printed_.size(); ++k) {
        const CotCongTrinh& column = *printed_[k].cot;
        O& cell = line.o[k];
        const std::string_view typed = typedCells.get(column.id).stringOr();
        Value value;
        // Typed text replaces the whole derived value: the cell then has no number, no formula and
        // no blue style, though references in it are still converted.
        if (!typed.empty()) {
            value.text = address_.hienA1(typed);
        } else {
            value = valueOf(kinds_[k], column.id);
        }
        // Second index into `kieu_.o`: 2 for the name column, 1 for right-aligned columns, 0 for
        // the others. The row's own format for the column is merged over that style afterwards.
        const std::size_t alignment = kinds_[k].loai == LoaiCot::Ten ? 2 : column.canPhai ? 1 : 0;
        cell.dd = value.blue ? kieu_.dienGiaiCongThuc : kieu_.o[emphasis][alignment];
        if (const json::Value& format = formats.get(column.id); format.isObject()) {
            cell.dd = cell.dd.merged(DinhDang::fromJson(format));
        }
        cell.gt = std::move(value.text);
        cell.so = value.number;
        if (!value.formula.empty()) {
            cell.ct.push_back(std::move(value.formula));
        }
        cell.bang = true;
        cell.xuong = kinds_[k].loai == LoaiCot::Ten || column.id == "kyHieuBV";
        // Must be built by the same function that thanhKhoaLienKet uses, or link formulas would
        // point at keys no cell has.
        cell.khoa = khoaBangTinh(id, column.id);
    }
    line.cao = caoTay(row.get("caoDong"));
    rememberHeight(line.cao);
    // The source is the id up to its first ":", so "a7:2" leads to "a7"; an id without ":" is used
    // whole. This needs `line` intact, as the row is moved away just below.
    line.nguon = Nguon{std::string(kSheetCongTrinh), std::string(id.substr(0, id.find(':'))),
                       std::string(hangMuc_.get("id").stringOr())};
    builder_.themDong(std::move(line));
}

}  // namespace velor::sheets::cong_trinh

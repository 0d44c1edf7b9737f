/*
 * Turns one row of a work item into one printed line, handed to the builder. For each printed
 * column it asks chuOCongTrinh for the value, then settles the look, the exact number, the link
 * formula and the reference key of the cell. The row, its computed result and its number in `stt`
 * are all found by the same index, so the three must stay in step. The row kind decides both the
 * emphasis and which columns get a formula.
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

// Has no width of its own but lets the renderer break the line at that point.
constexpr std::string_view kZeroWidthSpace = "\u200b";

// A line break may follow each operator of a measurement formula.
std::string withBreaks(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 8);
    // Going byte by byte cannot split a Vietnamese letter, as no byte of a multi-byte UTF-8
    // character equals an ASCII operator. "2*3+1" gets a break point after "*" and another after
    // "+".
    for (const char c : text) {
        out += c;
        if (c == '*' || c == '+' || c == '-' || c == '/') {
            out += kZeroWidthSpace;
        }
    }
    return out;
}

// The result is the first index into the style table `kieu_.o`, so a new value here needs a
// matching row of styles there.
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

}  // namespace

void Dung::dongCongViec(std::size_t index, const std::vector<std::string>& stt)
{
    // A row that is no JSON object is read as an empty one, so the line is still added and later
    // rows keep their place.
    static const json::Object none;
    const json::Object* found = rows_[index].asObject();
    const json::Object& row = found != nullptr ? *found : none;
    const LoaiDong kind = loaiDong(row);
    const KetQuaDong& computed = result(index);
    const std::string_view id = row.get("id").stringOr();
    const json::Value& formats = row.get("dinhDang");
    const std::size_t emphasis = emphasisOf(kind);

    // The link formula of a computed number; typed cells have none.
    const auto formulaOf = [&](const CotIn& column) -> std::string {
        // The kind is checked before a formula is asked for: a quantity part exists only on a
        // DienGiai row, while an amount is linked on a CongTac row and on the TongNhom row that
        // sums a group.
        switch (column.loai) {
        case LoaiCot::KlMot:
            return kind == LoaiDong::DienGiai ? formulas_.klMot(index) : std::string();
        case LoaiCot::Kl:
            return kind == LoaiDong::CongTac ? formulas_.kl(index) : std::string();
        case LoaiCot::DonGia:
            return kind == LoaiDong::CongTac ? formulas_.donGia(index, column.nhom) : std::string();
        case LoaiCot::ThanhTien:
            return kind == LoaiDong::CongTac || kind == LoaiDong::TongNhom
                       ? formulas_.thanhTien(index, column.nhom)
                       : std::string();
        default:
            return {};
        }
    };

    Dong line;
    line.o.resize(printed_.size());
    for (std::size_t k = 0; k < printed_.size(); ++k) {
        const CotCongTrinh& column = *printed_[k].cot;
        O& cell = line.o[k];
        ChuOCongTrinh value = chuOCongTrinh(rows_, index, computed, kinds_[k], column.id,
                                            stt[index], address_.luoi());
        // Typed texts are left alone, so that no hidden character slips into what the user wrote.
        if (kinds_[k].loai == LoaiCot::Ten && kind == LoaiDong::DienGiai && !value.oNhap) {
            value.chu = withBreaks(value.chu);
        }
        // The suffix is added after the break points are set, so operators inside it get none.
        value.chu += value.hauTo;
        const bool blue = value.congThuc;
        // Second index of the style table: 2 for the name column, whatever its canPhai says, 1 for
        // right-aligned columns, 0 for the rest.
        const std::size_t alignment = kinds_[k].loai == LoaiCot::Ten ? 2 : column.canPhai ? 1 : 0;
        cell.dd = blue ? kieu_.dienGiaiCongThuc : kieu_.o[emphasis][alignment];
        // The user's own format is merged last, so it also wins over the formula style chosen
        // above.
        if (const json::Value& format = formats.get(column.id); format.isObject()) {
            cell.dd = cell.dd.merged(DinhDang::fromJson(format));
        }
        cell.gt = std::move(value.chu);
        cell.so = value.so;
        if (!value.oNhap) {
            if (std::string formula = formulaOf(kinds_[k]); !formula.empty()) {
                cell.ct.push_back(std::move(formula));
            }
        }
        cell.bang = true;
        cell.xuong = kinds_[k].loai == LoaiCot::Ten || column.id == "kyHieuBV";
        cell.khoa = khoaBangTinh(id, column.id);
    }
    line.cao = doDaiCoDinh(row.get("caoDong"));
    rememberHeight(line.cao);
    // The source names the row by the part of its id before ":", so "r5:2" points to "r5". Without
    // a colon, find gives npos and the whole id is kept. The reference keys above use the full id.
    line.nguon = Nguon{std::string(kSheetCongTrinh), std::string(id.substr(0, id.find(':'))),
                       std::string(hangMuc_.get("id").stringOr())};
    builder_.themDong(std::move(line));
}

}  // namespace velor::sheets::cong_trinh

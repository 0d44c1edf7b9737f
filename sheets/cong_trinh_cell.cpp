/*
 * Decides the text of a worksheet cell from the stored row, its computed result and the kind of
 * its column. A column id is first classified by loaiCot; chuOCongTrinh then lets a text typed
 * over the cell win, and otherwise chooses by column kind and row kind. Stored references are
 * translated to addresses on the way out, and numbers carry along both their value and whatever
 * the user typed behind them. The fixed texts of the title rows and the total row are made here
 * too.
 */
#include "sheets/cong_trinh_cell.h"

#include "core/document/rows.h"
#include "core/formula/blank_text.h"
#include "core/formula/measure.h"
#include "core/number/blanks.h"
#include "core/number/number_text.h"
#include "core/worksheet/row_fields.h"
#include "core/worksheet/worksheet_cell_context.h"
#include "sheets/cong_trinh_formulas.h"
#include "sheets/cong_trinh_page.h"
#include "sheets/text_join.h"

namespace velor::sheets {
namespace {

std::string shown(std::string_view stored, const BanDoDiaChi& diaChi)
{
    // Stored references are written with braces, so a text without "{" is copied as it is and
    // skips the translation.
    return stored.find('{') == std::string_view::npos ? std::string(stored)
                                                      : hienThamChieu(stored, diaChi);
}

// A typed number or formula as its cell shows it: a reference to a row or column that is gone makes
// the whole cell "#REF!", as a spreadsheet shows it (the formula itself stays in the address box).
std::string shownNumber(std::string_view typed, const BanDoDiaChi& diaChi, bool& broken)
{
    std::string text = shown(typed, diaChi);
    // One lost reference anywhere in the translated text is enough: the rest of the formula is
    // dropped from the result and broken tells the caller to mark the cell.
    broken = text.find(kRefFailure) != std::string::npos;
    return broken ? std::string(kRefFailure) : text;
}

// A computed number in its text (empty for none or zero), and the typed text behind it.
ChuOCongTrinh number(const std::optional<Decimal>& value, int places,
                     std::optional<std::string_view> typed, const BanDoDiaChi& diaChi)
{
    ChuOCongTrinh cell;
    cell.chu = formatNumber(value, places);
    // The value is attached only when there is text to show, so a computed zero leaves both chu
    // and so empty.
    if (!cell.chu.empty()) {
        cell.so = value;
    }
    if (typed && !isBlankText(*typed)) {
        cell.goTay = true;
        // A text that is no number (a point for the decimal comma, a word) is set aside by the
        // computation, which shows another value: the cell shows the text itself, as a mistake.
        std::string_view body = trimBlanks(*typed);
        // One leading "=" is removed before the formula test, because that test is applied to the
        // body of the formula alone.
        if (body.starts_with('=')) {
            body.remove_prefix(1);
        }
        bool broken = false;
        std::string typedText = shownNumber(*typed, diaChi, broken);
        cell.goSai = broken || !isFormula(body);
        // The typed text is kept in two cases: the computation has nothing to show, for example a
        // formula that comes to zero, or the text is wrong. A typed number with a visible result
        // sets goTay but leaves chuGo empty.
        if (cell.chu.empty() || cell.goSai) {
            cell.chuGo = std::move(typedText);
        }
    }
    return cell;
}

ChuOCongTrinh text(std::string value)
{
    ChuOCongTrinh cell;
    cell.chu = std::move(value);
    return cell;
}

}  // namespace

// Exact ids are tried first, then a prefix followed by a whole group name: "ttNC" matches "tt" and
// then "NC", giving ThanhTien with group 1. An id that fits neither, such as "dai", keeps the
// default TruongKhac, and its cell shows the row field of that name.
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
            // The remainder must equal the group name, so an id that merely begins with "dg", "tt"
            // or "hs" is not taken for a cost column.
            if (id.starts_with(one.prefix) && id.substr(one.prefix.size()) == kNhomCongTrinh[g]) {
                return {one.loai, g};
            }
        }
    }
    return {};
}

std::string chuTieuDeCongTrinh(std::size_t which, const json::Value& duAn,
                               const json::Value& hangMuc)
{
    switch (which) {
    case 0:
        return std::string(kTieuDeCongTrinh);
    case 1:
        return std::string(kThongTuCongTrinh);
    case 2:
        return noi({"Công trình: ", duAn.get("ten").stringOr()});
    default:
        return noi({"Hạng mục: ", hangMuc.get("ten").stringOr()});
    }
}

std::string_view chuDongTongHangMuc(std::string_view columnId)
{
    return columnId == "ma" ? "THM" : columnId == "ten" ? "TỔNG HẠNG MỤC" : "";
}

std::string_view tenDauMucCuaTong(const json::Array& rows, std::size_t at)
{
    const std::string_view named = rows[at].get("dauMuc").stringOr();
    // The search runs upwards from the row just above the subtotal. Without a "dauMuc" the nearest
    // heading is taken; with one, the heading with that id is, and if it is not above the subtotal
    // the result is empty.
    for (std::size_t k = at; k-- > 0;) {
        const json::Value& other = rows[k];
        if (other.get("loai").stringOr() == kHeading &&
            (named.empty() || other.get("id").stringOr() == named)) {
            return trimBlanks(other.get("ten").stringOr());
        }
    }
    return {};
}

// index must be a valid position in rows, and kind must be loaiCot of the same columnId. A row
// that is not an object is read as an empty one.
ChuOCongTrinh chuOCongTrinh(const json::Array& rows, std::size_t index, const KetQuaDong& computed,
                            const CotIn& kind, std::string_view columnId, std::string_view stt,
                            const BanDoDiaChi& diaChi)
{
    static const json::Object none;
    const json::Object* found = rows[index].asObject();
    const json::Object& row = found != nullptr ? *found : none;
    // This test comes before the choice by column kind, so an overriding text replaces a computed
    // number as well; an empty one counts as absent.
    if (const std::optional<std::string_view> typed = textField(row, "oNhap", columnId);
        typed && !typed->empty()) {
        ChuOCongTrinh cell = text(shown(*typed, diaChi));
        cell.oNhap = true;
        cell.goTay = true;
        return cell;
    }
    const LoaiDong rowKind = loaiDong(row);
    // The same index picks the computed amount and, through kGroupKeys, the typed field, so
    // kGroupKeys has to list the groups in the order of kNhomCongTrinh.
    const std::size_t g = kind.nhom;
    switch (kind.loai) {
    case LoaiCot::Stt: {
        ChuOCongTrinh cell = text(shown(stt, diaChi));
        // The presence of "sttNhap" is what counts here, so even an empty one marks the number as
        // typed.
        cell.goTay = textField(row, "sttNhap").has_value();
        return cell;
    }
    case LoaiCot::Ma: {
        const std::string_view code = textOr(row, "ma");
        return text(std::string(
            rowKind == LoaiDong::Nhom && isBlankText(code) ? std::string_view("*") : code));
    }
    case LoaiCot::Ten: {
        if (rowKind == LoaiDong::TongNhom) {
            const std::string_view heading = tenDauMucCuaTong(rows, index);
            return text(heading.empty() ? std::string(kSubtotalName)
                                        : noi({kSubtotalName, ": ", heading}));
        }
        ChuOCongTrinh cell = text(shown(textOr(row, "ten"), diaChi));
        // The result is appended to the description only when the description itself is the
        // formula. A quantity typed in "klNhap" takes precedence, and then the description stays
        // bare.
        if (rowKind == LoaiDong::DienGiai && computed.kl && isBlankText(textOr(row, "klNhap")) &&
            isFormula(textOr(row, "ten"))) {
            cell.hauTo = " = " + formatNumberOrZero(computed.kl, 4);
            cell.congThuc = true;
        }
        return cell;
    }
    case LoaiCot::KlMot:
        // computed.kl holds the quantity of either row kind: a measurement line shows it in this
        // column and a task in the Kl column, so the other column stays blank for that row.
        return rowKind == LoaiDong::DienGiai
                   ? number(computed.kl, 4, textField(row, "klNhap"), diaChi)
                   : ChuOCongTrinh{};
    case LoaiCot::Kl:
        return rowKind == LoaiDong::CongTac
                   ? number(computed.kl, 4, textField(row, "klNhap"), diaChi)
                   : ChuOCongTrinh{};
    case LoaiCot::DonGia:
        return rowKind == LoaiDong::CongTac
                   ? number(computed.donGia[g], 0, textField(row, "donGiaNhap", kGroupKeys[g]),
                            diaChi)
                   : ChuOCongTrinh{};
    case LoaiCot::ThanhTien:
        if (rowKind == LoaiDong::CongTac) {
            return number(computed.thanhTien[g], 0, textField(row, "thanhTienNhap", kGroupKeys[g]),
                          diaChi);
        }
        // A subtotal has no typed amount behind it, so nullopt is passed and the cell is never
        // marked as typed.
        return rowKind == LoaiDong::TongNhom
                   ? number(computed.thanhTien[g], 0, std::nullopt, diaChi)
                   : ChuOCongTrinh{};
    case LoaiCot::HeSo: {
        if (rowKind != LoaiDong::CongTac) {
            return {};
        }
        const std::optional<std::string_view> typed = textField(row, "heSo", kGroupKeys[g]);
        if (typed && !isBlankText(*typed)) {
            bool broken = false;
            // A coefficient is shown as typed rather than as a computed value, so it goes through
            // shownNumber directly; without one the cell reads "1".
            ChuOCongTrinh cell = text(shownNumber(*typed, diaChi, broken));
            cell.goTay = true;
            if (broken) {
                cell.chuGo = cell.chu;
                cell.goSai = true;
            }
            return cell;
        }
        return text("1");
    }
    case LoaiCot::VanBan:
    case LoaiCot::TruongKhac:
        break;
    }
    // Plain text columns and unrecognised ones leave the switch and end here, showing the field
    // named by the column id.
    return text(shown(textOr(row, columnId), diaChi));
}

}  // namespace velor::sheets

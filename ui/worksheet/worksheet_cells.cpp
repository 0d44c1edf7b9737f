/*
 * Turns a grid row into what the grid paints: text, text kind, alignment, hints and stored format.
 * Rows are first split by their grid kind; title, total and new rows are filled directly or by
 * helpers, while rows of the work item go through RowCells, which takes the text from the printed
 * page's rule and adds what only the grid shows. Everything is read through the pointers in
 * NguonLuoi, which are mostly dereferenced unchecked and so must be set before a call. Nothing
 * here changes the document.
 */
#include "ui/worksheet/worksheet_cells.h"
#include "ui/worksheet/worksheet_cells_titles.h"

#include <algorithm>

#include "core/document/rows.h"
#include "core/formula/blank_text.h"
#include "core/formula/measure.h"
#include "core/number/blanks.h"
#include "core/number/number_text.h"
#include "core/worksheet/make_prices.h"
#include "core/worksheet/row_fields.h"
#include "core/worksheet/worksheet_cell_context.h"
#include "sheets/cong_trinh_cell.h"
#include "sheets/cong_trinh_columns.h"
#include "sheets/cong_trinh_page.h"

namespace velor::ui {
namespace {

constexpr std::string_view kGroupSuffix[3] = {"VL", "NC", "M"};

}  // namespace

// Gives 0, 1 or 2 for the suffixes VL, NC and M, and -1 otherwise. The whole rest of the id must
// match: with prefix "dg", "dgNC" gives 1 but "dgNCx" gives -1.
int nhomCot(std::string_view cot, std::string_view prefix)
{
    if (!cot.starts_with(prefix)) {
        return -1;
    }
    for (int g = 0; g < 3; ++g) {
        if (cot.substr(prefix.size()) == kGroupSuffix[g]) {
            return g;
        }
    }
    return -1;
}

namespace {

// A result is taken by position only while the results were computed from the very rows the grid
// shows; otherwise positions may have shifted and the row id decides. A row without a result gets
// the static empty one, so the returned reference stays valid.
const KetQuaDong& resultOf(const NguonLuoi& nguon, std::size_t viTri, std::string_view id)
{
    static const KetQuaDong none;
    const KetQuaHangMuc& kq = *nguon.ketQua;
    if (viTri < kq.theoDong.size() && kq.dong.size() == nguon.dong->size() &&
        kq.dong.sameAs(*nguon.dong)) {
        return kq.theoDong[viTri];
    }
    const KetQuaDong* found = kq.kq(id);
    return found != nullptr ? *found : none;
}

}  // namespace

bool cotSo(std::string_view cot)
{
    const sheets::CotCongTrinh* column = sheets::cotCongTrinh(cot);
    return column != nullptr && column->canPhai;
}

namespace {

class RowCells {
public:
    RowCells(const NguonLuoi& nguon, const DongLuoi& dong)
        : nguon_(nguon), dong_(dong), value_((*nguon.dong)[dong.viTri]), row_(objectOf(value_)),
          kind_(loaiDong(row_)), result_(resultOf(nguon, dong.viTri, dong.id))
    {
    }

    // The text comes from the rule the printed page uses; the grid adds its colours, tooltips
    // and the source columns it alone shows.
    OLuoi cell(std::string_view cot) const
    {
        OLuoi o;
        o.phai = cotSo(cot);
        const sheets::ChuOCongTrinh value =
            sheets::chuOCongTrinh(*nguon_.dong, dong_.viTri, result_, sheets::loaiCot(cot), cot,
                                  (*nguon_.stt)[dong_.viTri], *nguon_.diaChi);
        // An input cell is finished here: it gets no source text, suffix or hint from the steps
        // below.
        if (value.oNhap) {
            o.chu = value.chu;
            o.kieu = KieuChu::GoTay;
            return o;
        }
        if (cot == "nguonGia") {
            source(o, "nguonGia", [this] {
                const std::string_view table = nguon_.duAn->get("bangGia").stringOr();
                return std::string(table.empty() ? std::string_view("—") : table);
            });
            return o;
        }
        if (cot == "nguonDM") {
            source(o, "nguonDM", [this] {
                return std::string((*nguon_.traMa)(textOr(row_, "ma")) != nullptr
                                       ? nguon_.boDinhMuc
                                       : std::string_view("Tự đặt"));
            });
            return o;
        }
        // A typed number that gives no value is shown as typed, so that it can be mended.
        o.chu = value.chuGo.empty() ? value.chu : value.chuGo;
        o.chu += value.hauTo;
        // A formula outranks a typed value when both flags are set.
        o.kieu = value.congThuc ? KieuChu::CongThuc
                 : value.goTay  ? KieuChu::GoTay
                                : KieuChu::Thuong;
        // The order matters: code and description cells have their own rules, and the failure test
        // precedes the typed quantity hint so that a quantity that cannot be computed shows the
        // error instead.
        if (cot == "ma") {
            code(o);
        } else if (cot == "ten") {
            description(o);
        } else if (value.goSai) {
            o.kieu = KieuChu::Loi;
            o.goiY = value.chuGo == kRefFailure
                         ? "Công thức trỏ tới ô đã xóa; sửa lại hoặc xóa ô để tính lại tự động"
                         : "Không tính được \"" + value.chuGo +
                               "\" (số lẻ viết sau dấu phẩy, vd. 1,5); sửa lại hoặc xóa ô để "
                               "tính lại tự động";
        } else if (cot == "kl" && o.kieu == KieuChu::GoTay) {
            o.goiY = "Khối lượng gõ tay (xóa ô để tính lại tự động)";
        }
        return o;
    }

private:
    // A typed source wins on any kind of row. The fallback runs only for a task with a code, so
    // the table or norm lookup is not made for other rows.
    template <class Fallback>
    void source(OLuoi& o, std::string_view field, Fallback fallback) const
    {
        const std::string_view typed = textOr(row_, field);
        if (!typed.empty()) {
            o.chu = std::string(typed);
            o.kieu = KieuChu::GoTay;
        } else if (kind_ == LoaiDong::CongTac && !isBlankText(textOr(row_, "ma"))) {
            o.chu = fallback();
        } else if (field == "nguonDM" && kind_ == LoaiDong::CongTac) {
            o.chu.clear();
        }
    }

    // A task's code in the provisional colour, or in red when the norms set lacks it.
    void code(OLuoi& o) const
    {
        const std::string_view ma = textOr(row_, "ma");
        if (kind_ != LoaiDong::CongTac || isBlankText(ma)) {
            return;
        }
        // Tested before the lookup, so a provisional code is not reported as missing. The red mark
        // also needs a non-null identity(), otherwise every failed lookup would turn its code red.
        if (laMaTamTinh(value_)) {
            o.kieu = KieuChu::GoTay;
            o.goiY = "Mã tạm tính (không theo định mức)";
        } else if (nguon_.traMa->identity() != nullptr &&
                   (*nguon_.traMa)(trimBlanks(ma)) == nullptr) {
            o.kieu = KieuChu::Loi;
            o.goiY = "Mã không có trong bộ định mức đang dùng";
        }
    }

    void description(OLuoi& o) const
    {
        o.xuong = true;
        std::string reason;
        if (kind_ == LoaiDong::DienGiai) {
            o.thut = true;
            if (!result_.kl) {
                reason = lineQuantity(measurementLineOf(row_)).reason;
            }
        }
        // A note made only of blanks counts as no note and leaves no corner mark.
        const std::string_view note = trimBlanks(textOr(row_, "ghiChu"));
        if (!note.empty()) {
            o.gocDo = true;
            o.goiY = "Ghi chú: " + std::string(note);
            if (!reason.empty()) {
                o.goiY += "\n" + reason;
            }
        }
    }

    // Members are initialised in this order, and it is needed: row_ is read from value_, and kind_
    // from row_. The references mean that a RowCells must not outlive the source and grid row it
    // was built from.
    const NguonLuoi& nguon_;
    const DongLuoi& dong_;
    const json::Value& value_;
    const json::Object& row_;
    LoaiDong kind_;
    const KetQuaDong& result_;
};

}  // namespace

KieuDongLuoi kieuDongLuoi(const NguonLuoi& nguon, const DongLuoi& dong)
{
    switch (dong.loai) {
    case LoaiDongLuoi::TieuDe: {
        const std::span<const std::string_view> ids = dongTieuDe();
        // The position among the title ids decides: 0 is the title, 1 the circular, 2 and 3 the
        // project names, and 4 onwards the column headings.
        const auto at = std::find(ids.begin(), ids.end(), dong.id) - ids.begin();
        return at == 0   ? KieuDongLuoi::TieuDe
               : at == 1 ? KieuDongLuoi::ThongTu
               : at < 4  ? KieuDongLuoi::TenDuAn
                         : KieuDongLuoi::TenCot;
    }
    case LoaiDongLuoi::Moi:
        return KieuDongLuoi::Moi;
    case LoaiDongLuoi::Tong:
        return KieuDongLuoi::Tong;
    case LoaiDongLuoi::HangMuc:
        break;
    }
    const json::Value& row = (*nguon.dong)[dong.viTri];
    switch (loaiDong(objectOf(row))) {
    case LoaiDong::DienGiai:
        return KieuDongLuoi::DienGiai;
    case LoaiDong::Nhom:
        return KieuDongLuoi::DauMuc;
    case LoaiDong::NhomNhanh:
        return KieuDongLuoi::DauMucCon;
    case LoaiDong::TongNhom:
        return KieuDongLuoi::TongNhom;
    default:
        // Tasks land here together with any kind not listed above.
        return laMaTamTinh(row) ? KieuDongLuoi::TamTinh : KieuDongLuoi::CongTac;
    }
}

std::vector<OLuoi> oCuaDong(const NguonLuoi& nguon, const DongLuoi& dong)
{
    const std::vector<std::string>& cot = *nguon.cot;
    switch (dong.loai) {
    case LoaiDongLuoi::TieuDe: {
        const KieuDongLuoi kind = kieuDongLuoi(nguon, dong);
        // Heading rows start at index 4, so the flag is true for the first of them.
        if (kind == KieuDongLuoi::TenCot) {
            return oTenCot(nguon, dong.id == dongTieuDe()[4]);
        }
        return oDongTieuDe(nguon, dong);
    }
    case LoaiDongLuoi::Tong:
        return oDongTong(nguon);
    case LoaiDongLuoi::Moi: {
        // The new row is blank except for its number label, but keeps each column's alignment.
        std::vector<OLuoi> cells(cot.size());
        for (std::size_t k = 0; k < cot.size(); ++k) {
            cells[k].phai = cotSo(cot[k]);
            if (cot[k] == "stt") {
                cells[k].chu = nguon.nhanSttMoi;
            }
        }
        return cells;
    }
    case LoaiDongLuoi::HangMuc:
        break;
    }
    // Built once per row, so the row's kind and result are worked out once and shared by all
    // columns.
    const RowCells row(nguon, dong);
    const json::Value& formats = (*nguon.dong)[dong.viTri].get("dinhDang");
    std::vector<OLuoi> cells;
    cells.reserve(cot.size());
    for (const std::string& id : cot) {
        OLuoi& cell = cells.emplace_back(row.cell(id));
        // Formats are stored by column id; an entry that is not an object is ignored and the cell
        // keeps its default format.
        if (const json::Value& format = formats.get(id); format.isObject()) {
            cell.dinhDang = sheets::DinhDang::fromJson(format);
        }
    }
    return cells;
}

// Goes straight to the row without checking its grid kind, so it is meant for work item rows with
// a valid position. The stored format is not filled in, unlike in oCuaDong.
OLuoi oCuaCot(const NguonLuoi& nguon, const DongLuoi& dong, std::string_view cot)
{
    return RowCells(nguon, dong).cell(cot);
}

// The returned views point to string literals, so they stay valid after the call. For a task,
// "dgVL" gives the norm text and "ttM" the product text; columns without a rule give an empty
// view.
std::string_view choTrong(const NguonLuoi& nguon, const DongLuoi& dong, std::string_view cot)
{
    if (dong.loai != LoaiDongLuoi::HangMuc) {
        return {};
    }
    const LoaiDong kind = loaiDong(objectOf((*nguon.dong)[dong.viTri]));
    if (kind == LoaiDong::CongTac) {
        if (cot == "kl") {
            return "(tổng diễn giải)";
        }
        if (nhomCot(cot, "dg") >= 0) {
            return "(theo định mức)";
        }
        if (nhomCot(cot, "tt") >= 0) {
            return "(KL × đơn giá)";
        }
    }
    if (kind == LoaiDong::DienGiai && cot == "klMot") {
        return "(theo công thức)";
    }
    return {};
}

// Joins the upper and lower heading, leaving out the dash when there is no lower one. An unknown
// column gives an empty name.
std::string tenDayDuCot(std::string_view cot)
{
    const sheets::CotCongTrinh* column = sheets::cotCongTrinh(cot);
    if (column == nullptr) {
        return {};
    }
    std::string name(column->tren);
    if (!column->duoi.empty()) {
        name += " – ";
        name += column->duoi;
    }
    if (column->khongIn) {
        name += " (không in)";
    }
    return name;
}

std::string congTacCuaDong(const json::Array& dong, std::size_t viTri)
{
    // Walks upwards from the row itself; testing before decrementing keeps the unsigned index from
    // wrapping, so position 2 visits 2, 1, 0. Measurement lines are passed over until a task is
    // met, and a row without `loai` counts as a task. Any other kind ends the search with an empty
    // id, so a line under a heading is not credited to a task above that heading.
    for (std::size_t k = viTri + 1; k-- > 0;) {
        const json::Value& row = dong[k];
        const std::string_view kind = row.get("loai").stringOr(kTask);
        if (kind == kTask) {
            return std::string(row.get("id").stringOr());
        }
        if (kind != kMeasurement) {
            return {};
        }
    }
    return {};
}

}  // namespace velor::ui

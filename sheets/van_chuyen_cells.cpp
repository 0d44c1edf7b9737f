/*
 * Builds the cells and heading rows that the transport sheets have in common. Number and text
 * cells get a tinted background when an input is missing, and the conversion and cost cells are
 * built on top of them with hints and formulas. Formula numbers pass through soCongThuc, so that
 * they are written the way the formulas expect.
 */
#include "sheets/van_chuyen_cells.h"

#include "core/number/number_text.h"
#include "sheets/cost_sheet_common.h"
#include "sheets/text_join.h"
#include "sheets/titles.h"

namespace velor::sheets::van_chuyen {

namespace {

DinhDang hong(const DinhDang& style, bool thieu)
{
    return thieu ? style.with(KhoaKieu::Nen, kNenHong) : style;
}

}  // namespace

O oSo(const std::optional<Decimal>& value, int places, bool thieu, const DinhDang& style)
{
    O cell = cost_sheets::oSo(value, places, hong(ghepKieu({phai(), style}), thieu));
    // A value that is present but came out without text is written out, so that a blank cell means
    // a missing value.
    if (value && cell.gt.empty()) {
        cell.gt = formatNumberOrZero(value, places);
    }
    return cell;
}

O oChu(std::string text, bool thieu, const DinhDang& style)
{
    O cell = cost_sheets::oChu(std::move(text), hong(style, thieu));
    cell.xuong = true;
    return cell;
}

void datPhu(O& cell, std::string_view goiY, std::string_view sua, std::string_view bam)
{
    // Starts from what the cell already carries, so other fields survive. The fields set below are
    // overwritten even by an empty text.
    OPhu hooks = cell.phu ? *cell.phu : OPhu{};
    hooks.goiY = std::string(goiY);
    hooks.sua = std::string(sua);
    hooks.bam = std::string(bam);
    hooks.bamMot = !bam.empty();
    cell.phu = phu(std::move(hooks));
}

O oQuyDoi(const std::optional<Decimal>& quyDoi, bool go, std::string_view donViDinhMuc,
          std::string_view donVi, std::string_view suaKhoa, std::string_view goiYTuTinh)
{
    const std::string label = std::string(donViDinhMuc) + "/" + std::string(donVi);
    O cell = oChu(quyDoi ? formatNumberOrZero(quyDoi, 6) + " " + label : std::string(), !quyDoi,
                  ghepKieu({phai(), go ? mauChu(kMauXanhDuong) : DinhDang{}}));
    if (quyDoi) {
        // The text carries a unit label and at most 6 places, so the exact number is kept beside
        // it.
        cell.so = quyDoi;
    }
    datPhu(cell,
           "Đơn vị định mức trên một đơn vị vật liệu (" + label + "); " +
               (go ? std::string("số bạn gõ, xóa trắng để tự tính") : std::string(goiYTuTinh)),
           suaKhoa);
    return cell;
}

O oChiPhi(const std::optional<Decimal>& value, std::string_view code, const CongThucChiPhi& ct,
          const std::optional<Decimal>& quyDoi, const std::vector<std::string>& thieu)
{
    O cell = oSo(value, 0, false, dam());
    cell.khoa = noi({ct.banGhi, ".", code});
    const auto ref = [&](std::string_view field) {
        return noi({"{", ct.tienTo, ".", code, ".", field, "}"});
    };
    // Without a value or a conversion there is no formula. With labour 0.2 × 300000, machine 0.01
    // × 1500000 and conversion 1.5, the bracketed form gives (60000 + 15000) × 1.5 = 112500; the
    // brackets make the conversion apply to both terms.
    if (value && quyDoi) {
        std::string labour = ref("cong") + "*" + ref("gia");
        if (ct.may) {
            labour += "+" + ref("ca") + "*" + ref("giaMay");
        }
        cell.ct = {noi(
            {"ROUND(", ct.ngoac ? "(" + labour + ")" : labour, "*", soCongThuc(*quyDoi), ";0)"})};
    }
    if (!thieu.empty()) {
        datPhu(cell, "Còn thiếu: " + noiDanhSach(thieu));
    }
    return cell;
}

void dauTrangVanChuyen(SheetBuilder& builder, std::string_view tieuDe, std::string_view canCu,
                       const json::Value& duAn)
{
    dongTieuDe(builder, tieuDe);
    dongCanCu(builder, canCu);
    dongNhan(builder, "Công trình", duAn.get("ten").stringOr());
}

// A note across the full width, added as a table row; dongChuGiai writes the same cell as a plain
// row outside the table.
void dongGhiChu(SheetBuilder& builder, std::string text)
{
    O cell = cost_sheets::oChu(std::move(text), nghieng());
    cell.gop = builder.soCot() - 1;
    cell.xuong = true;
    builder.dongBang({{0, std::move(cell)}});
}

void dongChuGiai(SheetBuilder& builder, std::string_view text)
{
    O cell = cost_sheets::oChu(std::string(text), nghieng());
    cell.gop = builder.soCot() - 1;
    cell.xuong = true;
    builder.dong({{0, std::move(cell)}});
}

// Formulas separate arguments with ";" and use a decimal comma, so 1.5 becomes "1,5".
std::string soCongThuc(const Decimal& value)
{
    std::string text = value.toPlainString();
    for (char& c : text) {
        if (c == '.') {
            c = ',';
        }
    }
    return text;
}

// The separator goes before each item but the first; an empty list gives an empty text.
std::string noiDanhSach(const std::vector<std::string>& items)
{
    std::string out;
    for (const std::string& item : items) {
        out += (out.empty() ? "" : ", ") + item;
    }
    return out;
}

}  // namespace velor::sheets::van_chuyen

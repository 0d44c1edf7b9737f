// The loading and unloading sheet "boc-xep".

#include <algorithm>
#include <array>

#include "core/document/text_forms.h"
#include "core/norms/text_fold.h"
#include "core/number/number_text.h"
#include "core/transport/bang_van_chuyen.h"
#include "sheets/builder.h"
#include "sheets/cost_sheet_common.h"
#include "sheets/table_header.h"
#include "sheets/text_join.h"
#include "sheets/titles.h"
#include "sheets/van_chuyen_cells.h"
#include "sheets/van_chuyen_edit.h"
#include "sheets/van_chuyen_sheets.h"

namespace velor::sheets {
namespace {

using van_chuyen::datPhu;
using van_chuyen::oChu;
using van_chuyen::oSo;

// Relative widths in the order of Cot: six leading columns, three pairs for the handling steps,
// seven trailing columns.
constexpr std::array<double, 19> kWidths = {30, 70, 170, 50, 150, 70, 76, 60, 76, 60,
                                            76, 60, 64,  60, 110, 76, 80, 80, 200};
// kBuoc is the first of the step pairs and kCong is fixed at 12, which leaves columns 6 to 11 for
// three pairs. A further step would run into kCong, so this enum, kWidths and headings have to
// change together.
enum Cot {
    kStt,
    kMa,
    kTen,
    kDonVi,
    kNhom,
    kCach,
    kBuoc,
    kCong = 12,
    kCa,
    kQuyDoi,
    kGia,
    kGiaMay,
    kChiPhi,
    kCanCu
};

// Must yield the columns in the order of Cot, since the rows place their cells by those numbers: 6
// + 2 * 3 + 7 = 19 with three steps.
std::vector<CotDau> headings()
{
    std::vector<CotDau> columns = {{"STT", ""},    {"Mã hiệu", ""},           {"Tên vật liệu", ""},
                                   {"Đơn vị", ""}, {"Nhóm bốc xếp TT38", ""}, {"Cách bốc", ""}};
    for (const BuocBocXep& step : cacBuocBocXep()) {
        columns.push_back({std::string(step.nhan), "Mã định mức"});
        columns.push_back({std::string(step.nhan), "Định mức"});
    }
    for (const std::string_view name :
         {"Công nhân công (công/đơn vị định mức)", "Ca cần cẩu (ca/đơn vị định mức)",
          "Quy đổi đơn vị", "Giá nhân công nhóm 1 (đ/công)", "Giá ca máy (đ/ca)",
          "Chi phí bốc xếp (đ/đơn vị)", "Căn cứ gợi ý"}) {
        columns.push_back({std::string(name), ""});
    }
    return columns;
}

// Names a cell by material code and field, as in "bx.<code>.cong", so the keys of different
// materials stay apart.
std::string key(std::string_view code, std::string_view field)
{
    return noi({"bx.", code, ".", field});
}

// Shows the labour norm alone, or labour plus machine shifts marked "ca" when the norm has a
// machine part.
std::string dinhMucChu(const DongDauDinhMuc& norm)
{
    std::string text = formatNumberOrZero(norm.nhanCong, 3);
    if (norm.may) {
        text += " + " + formatNumberOrZero(norm.may, 3) + " ca";
    }
    return text;
}

// Fills one material row. row.nhom must not be null, which dungTrangBocXep ensures by skipping
// such rows. Columns that do not apply to the material are left unset.
void dongVatLieu(SheetBuilder& builder, const DongBocXep& row, int number)
{
    const std::string& code = row.vatLieu.ma;
    const NhomBocXep& group = *row.nhom;
    // Compares whole texts, so the names passed below must match the entries of row.thieu exactly.
    const auto missing = [&](std::string_view item) {
        return std::find(row.thieu.begin(), row.thieu.end(), item) != row.thieu.end();
    };
    cost_sheets::HangBang cells(builder);
    cells.dat(kStt, oSo(Decimal(number), 0, false, giua()));
    cells.dat(kMa, oChu(code));
    cells.dat(kTen, oChu(row.vatLieu.ten));
    cells.dat(kDonVi, oChu(row.vatLieu.donVi));
    O groupCell = oChu(sentenceCase(group.ten));
    datPhu(groupCell,
           row.nhomDoan ? "Nhóm đoán theo tên vật liệu, bấm để đổi" : "Bấm để đổi nhóm bốc xếp", {},
           khoaVanChuyen("bx", "nhom", code));
    cells.dat(kNhom, std::move(groupCell));
    O method = oChu(row.canCau ? "Cần cẩu" : "Thủ công");
    // The method can be switched only for a group that has both a manual and a crane norm;
    // otherwise the cell just states the method in use.
    if (group.coTay() && group.coCau()) {
        datPhu(method,
               "Cấu kiện bê tông: bốc bằng thủ công (AM.11600, theo tấn) hoặc cần cẩu (AM.12000, "
               "theo cấu kiện)",
               {}, khoaVanChuyen("bx", "cach", code));
    }
    cells.dat(kCach, std::move(method));
    for (std::size_t s = 0; s < row.buoc.size(); ++s) {
        const BuocTinh& step = row.buoc[s];
        // Each step takes two columns, code then norm: step 0 uses 6 and 7, step 2 uses 10 and 11.
        const int column = kBuoc + 2 * static_cast<int>(s);
        // This step cannot be chosen separately, so its code cell is blank with a hint giving the
        // reason, and its norm cell stays unset.
        if (!step.chonDuoc) {
            O empty;
            datPhu(empty, "Một mã định mức đã gồm cả xúc lên và đổ xuống");
            cells.dat(column, std::move(empty));
            continue;
        }
        const std::string lower = lowerComposed(step.buoc->nhan);
        // A step left out still gets a cell with a key, so that it can be switched on by a click.
        O codeCell = step.co ? oChu(step.maDinhMuc) : oChu("Không", false, mauChu(kMauXam));
        // An empty daChon means the state follows the suggestion; otherwise the hint says that the
        // user chose it.
        datPhu(codeCell,
               noi({step.daChon.empty() ? "Theo gợi ý" : "Bạn đã chọn", ": ",
                    step.co ? noi({"có ", lower, " (", step.maDinhMuc, ")"}) : "không " + lower,
                    "; bấm để đổi"}),
               {}, khoaVanChuyen("bx", step.buoc->ma, code));
        cells.dat(column, std::move(codeCell));
        if (step.co) {
            cells.dat(column + 1, oChu(dinhMucChu(step.dinhMuc), false, phai()));
        }
    }
    O labour = oSo(row.nhanCong, 4);
    labour.khoa = key(code, "cong");
    cells.dat(kCong, std::move(labour));
    // Without a machine, both the shift cell here and the machine price cell further down stay
    // unset.
    if (row.may) {
        O shifts = oSo(row.may, 4);
        shifts.khoa = key(code, "ca");
        datPhu(shifts, row.tenMay);
        cells.dat(kCa, std::move(shifts));
    }
    const std::string_view unit = nhanDonVi(row.donVi);
    cells.dat(kQuyDoi,
              van_chuyen::oQuyDoi(row.quyDoi, row.quyDoiGo, unit, row.vatLieu.donVi,
                                  khoaVanChuyen("bx", "quyDoi", code), "tự tính, gõ để đổi"));
    // The last argument tells whether this price is among the row's missing items.
    O wage = oSo(row.giaNC, 0, missing("giá nhân công nhóm 1"));
    wage.khoa = key(code, "gia");
    // The edit key carries no material code, unlike the cell's own key: one typed wage serves the
    // whole table.
    datPhu(wage,
           "Đơn giá ngày công nhân công nhóm 1, chung cả bảng: gõ để đè, bỏ trống thì lấy giá "
           "Nhân công nhóm 1 của dự toán",
           khoaVanChuyen("bx", "giaNC"));
    cells.dat(kGia, std::move(wage));
    if (row.may) {
        O price = oSo(row.giaMay, 0, missing("giá ca máy"));
        price.khoa = key(code, "giaMay");
        // Shared by the table in the same way as the wage, so typing a price in one row sets it
        // for the others.
        datPhu(price,
               noi({"Giá ca ", row.tenMay,
                    ", chung cả bảng: gõ để đè, bỏ trống thì lấy giá hiện tại của máy trong dự "
                    "toán"}),
               khoaVanChuyen("bx", "giaMay"));
        cells.dat(kGiaMay, std::move(price));
    }
    // The last flag tells whether the row has a machine, the same condition under which the "ca"
    // and "giaMay" cells were written.
    cells.dat(kChiPhi,
              van_chuyen::oChiPhi(row.chiPhi, code, {"bocXep", "bx", true, row.may.has_value()},
                                  row.quyDoi, row.thieu));
    cells.dat(kCanCu, oChu(row.canCu, false, mauChu(kMauXam)));
    cells.them(builder, std::nullopt);
}

}  // namespace

// Computes the table first, then lays out the page from top to bottom: title, blank row, two-row
// header, material rows, notes. The builder appends, so the order of the calls is the order on the
// page.
Trang dungTrangBocXep(const json::Value& duAn, const TraMa& traMa)
{
    const BangBocXep sheet = bangBocXep(duAn, traMa);
    SheetBuilder builder{std::span<const double>(kWidths)};
    van_chuyen::dauTrangVanChuyen(
        builder, kTieuDeBocXep,
        "(Căn cứ theo Thông tư 38/2026/TT-BXD ngày 26/06/2026 của Bộ Xây dựng, "
        "chương XII mục AM.11000, AM.12000)",
        duAn);
    builder.trong();
    dauBangHaiDong(builder, headings());
    int number = 0;
    std::size_t without = 0;
    for (const DongBocXep& row : sheet.dong) {
        // Materials without a group are only counted. The row number advances just for printed
        // rows, so a skipped material between two printed ones leaves them numbered 1 and 2.
        if (row.nhom == nullptr) {
            ++without;
            continue;
        }
        dongVatLieu(builder, row, ++number);
    }
    const auto across = [&](std::string text) { van_chuyen::dongGhiChu(builder, std::move(text)); };
    // Stands in for the missing rows. The note below is independent of it: three materials, all
    // without a group, produce both.
    if (number == 0) {
        across("Công trình chưa có vật liệu thuộc nhóm có định mức bốc xếp (AM.11000, AM.12000)");
    }
    if (without > 0) {
        across(std::to_string(without) +
               " vật liệu khác TT38 không có định mức bốc xếp: tự cộng vào giá ở bảng Vật liệu "
               "nếu có phát sinh.");
    }
    van_chuyen::dongChuGiai(builder, kChuGiaiBocXep);
    return builder.ket();
}

}  // namespace velor::sheets

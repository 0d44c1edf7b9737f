/*
 * Lays out an already computed wage table as a page: a heading block with the legal basis and the
 * place, then one row per labour resource. Each row goes from wage and coefficient to the unit
 * wage, and sets beside it the price the project uses now, with colours telling whether the two
 * agree. Cells are tied together by keys: the wage and coefficient cells carry the keys that the
 * unit wage's formula names, so both sides have to be built by the same key function. The project
 * is only read here; edits go through the keys attached to the cells.
 */
#include "sheets/luong_nc.h"

#include <array>
#include <string>

#include "core/number/number_text.h"
#include "core/prices/chon_ky.h"
#include "core/prices/nhom_nhan_cong.h"
#include "sheets/builder.h"
#include "sheets/cost_sheet_common.h"
#include "sheets/style.h"
#include "sheets/text_join.h"
#include "sheets/titles.h"

namespace velor::sheets {
namespace {

// The rows below address these columns by literal index, 0 to 6, so reordering them means
// renumbering each dat call.
constexpr std::array<cost_sheets::Cot, 7> kColumns = {{
    {"Mã", 70},
    {"Tên nhân công", 300},
    {"Nhóm TT37", 190},
    {"Mức lương (đ/công)", 110},
    {"Hệ số", 75},
    {"Đơn giá (đ/công)", 110},
    {"Đang dùng", 110},
}};

constexpr std::string_view kGoiYHeSo =
    "Hệ số riêng của nhân công này, bỏ trống thì theo hệ số chung";
constexpr std::string_view kNenCam = "#fde3c8";

std::string key(std::string_view code, std::string_view field)
{
    return noi({"lg.", code, ".", field});
}

// Without a chosen price period the line is just "(Căn cứ TT 37/2026/TT-BXD)"; the closing bracket
// is added last so that both forms end alike.
std::string basis(const BangLuong& bang)
{
    std::string line = "(Căn cứ TT 37/2026/TT-BXD";
    if (const KyGia* ky = bang.kyChon()) {
        line += " và văn bản " + ky->vanBan + " ngày " + nhanNgay(ky->ngay) + " của " + ky->tenTinh;
    }
    return line + ")";
}

// The commune and the region are independent: a stored commune still comes first when no region is
// chosen, giving "<commune> - chưa chọn khu vực".
std::string place(const BangLuong& bang)
{
    std::string text;
    if (const std::string_view commune = bang.caiDat.get("diaBan").stringOr(); !commune.empty()) {
        text = std::string(commune) + " - ";
    }
    return text + (bang.vung.isNull() ? std::string("chưa chọn khu vực")
                                      : std::string(bang.vung.get("ten").stringOr()));
}

}  // namespace

Trang dungTrangLuongNc(const json::Value& duAn, const BangLuong& bang)
{
    SheetBuilder builder = cost_sheets::taoBuilder(kColumns);
    dongTieuDe(builder, kTieuDeLuongNc);
    dongCanCu(builder, basis(bang));
    dongNhan(builder, "Công trình", duAn.get("ten").stringOr());
    dongNhan(builder, "Địa điểm", place(bang));
    builder.trong();
    cost_sheets::dongTenCot(builder, kColumns);

    const DinhDang right = phai();
    const DinhDang red = mauChu(kMauDo);
    const DinhDang grey = ghepKieu({phai(), mauChu(kMauXam)});
    const DinhDang blue = ghepKieu({phai(), mauChu(kMauXanhDuong)});
    const DinhDang bold = ghepKieu({dam(), phai()});
    const DinhDang boldOrange = bold.with(KhoaKieu::Nen, kNenCam);
    const GiaDuAn prices(duAn);
    const int places = lamTronLuong(bang.caiDat);
    const Decimal general = heSoChung(bang.caiDat);
    for (const DongLuong& row : bang.dong) {
        cost_sheets::HangBang cells(builder);
        cells.dat(0, cost_sheets::oChu(row.ma, {}));
        O name = cost_sheets::oChu(row.ten, {});
        name.xuong = true;
        cells.dat(1, std::move(name));
        // A row without a group and a group code that is not found both end as null, and so as the
        // red text.
        const NhomNhanCong* group = row.nhom ? timNhomNhanCong(*row.nhom) : nullptr;
        O groupCell = group != nullptr ? cost_sheets::oChu(std::string(group->ten), {})
                                       : cost_sheets::oChu(std::string(kChuaNhanRaNhom), red);
        groupCell.xuong = true;
        cells.dat(2, std::move(groupCell));

        O wage = cost_sheets::oSo(row.mucLuong, 0, right);
        wage.khoa = key(row.ma, "muc");
        cells.dat(3, std::move(wage));

        // The cell holds the effective coefficient, which the unit wage's formula multiplies by;
        // a code's own coefficient shows blue (as typed while the general one is 1).
        const bool own = !row.heSoRieng.empty();
        O factor = cost_sheets::oSo(row.heSo, 4, own ? blue : grey);
        // Only the shown text is replaced by the typed one; the cell's number stays the effective
        // coefficient.
        if (own && general == Decimal(1)) {
            factor.gt = row.heSoRieng;
        }
        factor.khoa = key(row.ma, "heSo");
        // Typing here sets the code's own coefficient in the screen's pending settings.
        factor.phu = cost_sheets::phuO(kGoiYHeSo, std::nullopt, key(row.ma, "heSo"));
        cells.dat(4, std::move(factor));

        const std::optional<Decimal> current = prices.giaHienTai(row.ma, "NC");
        // A computed wage with no current price counts as different, since an empty optional never
        // equals a filled one; without a computed wage nothing is marked.
        const bool differs = row.gia && current != row.gia;
        O unit = cost_sheets::oSo(row.gia, 0, differs ? boldOrange : bold);
        unit.khoa = noi({"luong.", row.ma});
        // For code "X" and 0 places this gives "ROUND({lg.X.muc}*{lg.X.heSo};0)". A row without a
        // unit wage gets no formula.
        if (row.gia) {
            unit.ct = {noi({"ROUND({", key(row.ma, "muc"), "}*{", key(row.ma, "heSo"), "};",
                            std::to_string(places), ")"})};
        }
        cells.dat(5, std::move(unit));

        // The order of the tests matters: a price that differs is grey even if it came from the
        // wage table, and blue is left for one that agrees.
        O inUse = cost_sheets::oSo(current, 4,
                                   differs                        ? grey
                                   : giaTuBangLuong(duAn, row.ma) ? blue
                                                                  : right);
        inUse.ct = {noi({"?{vlncm.NC.", row.ma, ".giaHienTai}"})};
        cells.dat(6, std::move(inUse));
        cells.them(builder, std::nullopt);
    }
    if (bang.dong.empty()) {
        O none = cost_sheets::oChu("Dự toán chưa có nhân công nào.", nghieng());
        // One cell across the whole table: itself plus the 6 remaining columns.
        none.gop = builder.soCot() - 1;
        builder.dongBang({{0, std::move(none)}});
    }
    return builder.ket();
}

}  // namespace velor::sheets

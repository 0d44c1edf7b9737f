/*
 * Builds the mortar page: for each mortar one bold numbered row with its total use, unit price and
 * amount, followed by a green row for each component. Figures are shown as computed numbers, and
 * link formulas beside them restate the arithmetic through the keys made by key(). Total use and
 * mix rates feed the component quantities, component prices feed the mortar price, and both feed
 * the amounts. dungTrangPhuLucVua derives the mortar list from the work item's result and hands it
 * to trangPhuLucVua.
 */
#include "sheets/phu_luc_vua.h"

#include <array>
#include <string>

#include "sheets/cost_sheet_common.h"
#include "sheets/hao_phi_vt.h"
#include "sheets/reference.h"
#include "sheets/text_join.h"

namespace velor::sheets {
namespace {

using cost_sheets::Cot;

constexpr std::array<Cot, 9> kColumns = {{
    {"STT", 44},
    {"Mã hiệu", 80},
    {"Tên công tác", 330},
    {"Đơn vị", 60},
    {"Thi công", 76},
    {"Định mức", 80},
    {"Khối lượng", 104},
    {"Đơn giá", 92},
    {"Thành tiền", 112},
}};

// Indices into kColumns, to be kept in its order; column 0 holds the running number.
constexpr int kMa = 1;
constexpr int kTen = 2;
constexpr int kDonVi = 3;
constexpr int kThiCong = 4;
constexpr int kDinhMuc = 5;
constexpr int kKhoiLuong = 6;
constexpr int kDonGia = 7;
constexpr int kThanhTien = 8;

constexpr std::string_view kGoiYCapPhoi = "Số lượng cho 1 đơn vị vữa (cấp phối PL7)";
constexpr std::string_view kGoiYGiaVua =
    "Giá vữa = Σ (định mức × đơn giá) từng thành phần, làm tròn đến đồng";
constexpr std::string_view kTrong = "Hạng mục chưa có vữa nào theo cấp phối.";

// "plv.<mortar>.<component>.<field>"; the mortar's own cells have an empty component.
std::string key(std::string_view mortar, std::string_view component, std::string_view field)
{
    // An empty component leaves two dots in a row: mortar "V1" has its total use under
    // "plv.V1..kl", while its component "C1" has its quantity under "plv.V1.C1.kl".
    return noi({"plv.", mortar, ".", component, ".", field});
}

std::string ref(std::string_view mortar, std::string_view component, std::string_view field)
{
    return thamChieu(key(mortar, component, field));
}

}  // namespace

Trang trangPhuLucVua(const json::Value& duAn, const json::Value& hangMuc, const PhuLucVua& list)
{
    SheetBuilder builder = cost_sheets::taoBuilder(kColumns);
    cost_sheets::dauTrang(builder, kTieuDePhuLucVua, duAn, hangMuc);
    builder.trong();
    cost_sheets::dongTenCot(builder, kColumns);
    // Without mortars the page still has its title and column names, with one table row saying so.
    if (list.vua.empty()) {
        builder.dongBang({{kTen, cost_sheets::oChu(std::string(kTrong), nghieng())}});
        return builder.ket();
    }
    // Mortar and component rows alike point to the consumption sheet of this work item, without a
    // worksheet row id.
    const Nguon source{std::string(kSheetHaoPhiVT), {}, std::string(hangMuc.get("id").stringOr())};
    const DinhDang bold = dam();
    const DinhDang boldCentre = ghepKieu({dam(), giua()});
    const DinhDang boldRight = ghepKieu({dam(), phai()});
    const DinhDang green = mauChu(kMauXanhLa);
    const DinhDang greenCentre = ghepKieu({green, giua()});
    const DinhDang greenRight = ghepKieu({green, phai()});
    // Made once and shared by the cells of all mortars.
    const auto mixTip = cost_sheets::phuO(kGoiYCapPhoi);
    const auto mortarPriceTip = cost_sheets::phuO(kGoiYGiaVua);
    const auto componentPrice = cost_sheets::phuO({}, Nguon{"vat-lieu", {}, {}});
    int number = 0;
    for (const Vua& vua : list.vua) {
        const std::string_view code = vua.ma;
        O codeCell = cost_sheets::oChu(vua.ma, bold);
        // The usage formula below matches on this cell, so the key must be the same in both
        // places.
        codeCell.khoa = key(code, "", "ma");
        O name = cost_sheets::oChu(vua.ten, bold);
        name.xuong = true;
        O used = cost_sheets::oSo(vua.thiCong, 6, boldRight);
        used.khoa = key(code, "", "kl");
        used.ct = {noi({"ROUND(", thamChieuSumIf("hp.ma", key(code, "", "ma"), "hp.VL"), ";6)"})};
        O price = cost_sheets::oSo(vua.donGia, 0, boldRight);
        price.khoa = key(code, "", "gia");
        price.phu = mortarPriceTip;
        std::string parts;
        for (const ThanhPhanVua& part : vua.thanhPhan) {
            // Unpriced components are left out, and each product is rounded before adding: 0.35 ×
            // 1500 = 525 and 1.09 × 333 = 362.97, rounded to 363, give 888.
            if (part.donGia) {
                parts += noi({parts.empty() ? "" : "+", "ROUND(", ref(code, part.ma, "muc"), "*",
                              ref(code, part.ma, "gia"), ";0)"});
            }
        }
        // With no priced component the cell keeps its number without a formula.
        if (!parts.empty()) {
            price.ct = {std::move(parts)};
        }
        O amount = cost_sheets::oSo(vua.thanhTien, 0, boldRight);
        amount.ct = {noi({"ROUND(", ref(code, "", "kl"), "*", ref(code, "", "gia"), ";0)"})};
        builder.dongBang({{0, cost_sheets::oChu(std::to_string(++number), boldCentre)},
                          {kMa, std::move(codeCell)},
                          {kTen, std::move(name)},
                          {kDonVi, cost_sheets::oChu(vua.donVi, giua())},
                          {kThiCong, std::move(used)},
                          {kDonGia, std::move(price)},
                          {kThanhTien, std::move(amount)}},
                         source);
        for (const ThanhPhanVua& part : vua.thanhPhan) {
            O partName = cost_sheets::oChu(noi({"  - ", part.ten}), green);
            partName.xuong = true;
            O rate = cost_sheets::oMuc(part.muc, false, greenRight);
            rate.khoa = key(code, part.ma, "muc");
            rate.phu = mixTip;
            O quantity = cost_sheets::oSo(part.kl, 6, greenRight);
            quantity.khoa = key(code, part.ma, "kl");
            // Total use times the rate for one unit: 2.5 × 0.35 = 0.875, kept to 6 places. The
            // amount formula below multiplies this rounded quantity.
            quantity.ct = {
                noi({"ROUND(", ref(code, "", "kl"), "*", ref(code, part.ma, "muc"), ";6)"})};
            O partPrice = cost_sheets::oSo(part.donGia, 0, greenRight);
            partPrice.khoa = key(code, part.ma, "gia");
            partPrice.phu = componentPrice;
            // The price is linked by the component's code to a key that this page does not set,
            // and the mortar's price formula reads it back from this cell.
            partPrice.ct = {noi({"{gia.VL.", part.ma, "}"})};
            O partAmount = cost_sheets::oSo(part.thanhTien, 0, greenRight);
            partAmount.ct = {
                noi({"ROUND(", ref(code, part.ma, "kl"), "*", ref(code, part.ma, "gia"), ";0)"})};
            builder.dongBang({{kMa, cost_sheets::oChu(part.ma, green)},
                              {kTen, std::move(partName)},
                              {kDonVi, cost_sheets::oChu(part.donVi, greenCentre)},
                              {kDinhMuc, std::move(rate)},
                              {kKhoiLuong, std::move(quantity)},
                              {kDonGia, std::move(partPrice)},
                              {kThanhTien, std::move(partAmount)}},
                             source);
        }
    }
    return builder.ket();
}

Trang dungTrangPhuLucVua(const json::Value& duAn, const json::Value& hangMuc,
                         const std::shared_ptr<const KetQuaHangMuc>& ketQua, const TraMa& traMa)
{
    static const json::Array noRows;
    // A work item without a row array is treated as one without rows.
    const json::Array* rows = hangMuc.get("dong").asArray();
    const auto list = lapPhuLucVua(rows != nullptr ? *rows : noRows, ketQua, duAn, traMa);
    return trangPhuLucVua(duAn, hangMuc, *list);
}

}  // namespace velor::sheets

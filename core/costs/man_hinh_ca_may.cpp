/*
 * Turns the gathered machine shift price sheet into the texts, options and selected positions of
 * the controls above it. Prices and periods in use come from the sheet, while the stored choices
 * and typed prices come from the project document; neither is changed. Each fuel kind becomes one
 * row, and the fuel and electricity periods share one selector builder.
 */
#include "core/costs/man_hinh_ca_may.h"

#include "core/document/json.h"
#include "core/number/number_text.h"
#include "core/prices/ky_gia.h"

namespace velor {

namespace {

std::string periodLabel(const KyGia& ky)
{
    return ky.vanBan + " (" + nhanNgay(ky.ngay) + ")";
}

std::string inForce(const KyGia& ky)
{
    return ky.vanBan + ", hiệu lực " + nhanHieuLuc(ky.ngay);
}

// A period selector: the newest, every period, none. A stored identifier no longer listed reads
// as the newest, as the prices do.
ChonNguonNL periodSelector(const std::vector<KyGia>& periods, std::string_view chosen,
                           const std::optional<KyGia>& inUse)
{
    ChonNguonNL out;
    // This option is added even without periods, so the default position 0 is valid.
    out.muc.push_back({"", periods.empty() ? std::string(kChuaCoKyGia)
                                           : "Mới nhất: " + periodLabel(periods.front())});
    for (const KyGia& ky : periods) {
        out.muc.push_back({ky.ky, periodLabel(ky)});
        // Position 0 means nothing has matched yet, so the first of several equal identifiers
        // wins. With two periods listed, choosing the second gives position 2, after the newest
        // option and the first period.
        if (!chosen.empty() && ky.ky == chosen && out.chon == 0) {
            out.chon = out.muc.size() - 1;
        }
    }
    out.muc.push_back({"khong", std::string(kKhongTheoKy)});
    // Must follow the push of this option, whose position is then the last one: 1 without periods,
    // 3 with two.
    if (chosen == "khong") {
        out.chon = out.muc.size() - 1;
    }
    // The hint describes the period in use, so it also tells which one the newest option stands
    // for.
    if (inUse) {
        out.goiY = inForce(*inUse);
    }
    return out;
}

DongGiaNL fuelRow(const json::Value& duAn, const BangCaMay& bang, const LoaiNhienLieu& kind)
{
    DongGiaNL row;
    row.loai = std::string(kind.ma);
    row.ten = std::string(kind.ten);
    row.donVi = std::string(kind.donVi);
    row.coMatHang = kind.ma != "dien";
    if (row.coMatHang && bang.nguon.kyXangDau) {
        const json::Value* chosen = matHangNhienLieu(duAn, bang.nguon.xangDau, kind.ma);
        if (const json::Array* products = bang.nguon.xangDau.get("matHang").asArray()) {
            for (const json::Value& product : *products) {
                if (product.get("loai").stringOr() != kind.ma) {
                    continue;
                }
                // Products are matched by address, so chosen must point into this same array;
                // equal names stay distinct. The position counts only products of this kind and is
                // read before the name is added: the second of its kind gives 1.
                if (&product == chosen) {
                    row.matHangChon = row.matHang.size();
                }
                row.matHang.emplace_back(product.get("ten").stringOr());
            }
        }
        if (chosen != nullptr) {
            row.goiYMatHang = "Mặt hàng: " + std::string(chosen->get("ten").stringOr());
            if (theoKg(*chosen)) {
                row.goiYMatHang += " (giá công bố theo kg, nhân 0,87 đổi ra lít)";
            }
            row.goiYMatHang += ". Bấm để đổi";
        }
    }
    if (const auto price = bang.giaNL.find(kind.ma); price != bang.giaNL.end()) {
        // A typed price is shown with the document's own text, not reformatted. A kind with no
        // entry or no price leaves the field empty.
        if (price->second.nguon == "go") {
            row.daGo = true;
            row.gia = std::string(json::getIn(duAn, {"caMay", "giaNL", kind.ma}).stringOr());
        } else if (price->second.gia) {
            row.gia = formatFixed(price->second.gia, kind.ma == "dien" ? 4 : 2);
        }
    }
    row.goiYGia = goiYGiaNL(bang, kind.ma);
    return row;
}

}  // namespace

ManHinhCaMay manHinhCaMay(const json::Value& duAn, const BangCaMay& bang)
{
    ManHinhCaMay out;
    for (const LoaiNhienLieu& kind : dsLoaiNhienLieu()) {
        out.giaNL.push_back(fuelRow(duAn, bang, kind));
    }

    if (bang.vungLuong.isNull()) {
        out.vungKhuVuc = std::string(kChonXaOLuong);
    } else {
        const std::string_view code = bang.vungLuong.get("ma").stringOr();
        const std::string_view name = bang.vungLuong.get("ten").stringOr();
        // The name's own parenthesis is dropped so the code is not shown twice: "Khu vực 2 (Vùng
        // III)" with code III keeps a single "(Vùng III)". Without a name the code stands in for
        // it.
        out.vungKhuVuc =
            tenBoNgoac(name.empty() ? code : name) + " (Vùng " + std::string(code) + ")";
        out.goiYVungKhuVuc = bang.moTaVungLuong;
    }

    const json::Value& source = json::getIn(duAn, {"caMay", "nguonNL"});
    const NguonNhienLieu& periods = bang.nguon;
    out.giaXangDau =
        periodSelector(periods.dsKyXangDau, source.get("kyXD").stringOr(), periods.kyXangDau);
    out.giaDien = periodSelector(periods.dsKyDien, source.get("kyDien").stringOr(), periods.kyDien);

    const json::Value& wages = duAn.get("luongNC");
    const std::string_view commune = wages.get("diaBan").stringOr();
    // The order decides which message shows: a missing region list comes first, then a missing
    // province, and only then is the region looked at.
    if (!periods.kyVung) {
        out.vungXangDau = std::string(kChuaCoDanhMucVung);
    } else if (wages.get("maTinh").stringOr().empty()) {
        out.vungXangDau = std::string(kChonXaOLuong);
    } else if (periods.vung) {
        out.vungXangDau = "Vùng " + std::to_string(*periods.vung);
        if (!commune.empty()) {
            out.vungXangDau += " (" + std::string(commune) + ")";
        }
    } else {
        // Only a province listed in part: its region waits for the commune.
        out.vungXangDau = std::string(commune.empty() ? kChonXaOLuong : kChuaRoVung);
    }
    out.goiYVungXangDau = std::string(kGoiYVungXangDau);
    if (periods.kyVung) {
        out.goiYVungXangDau += "; danh mục Vùng 2 theo " + inForce(*periods.kyVung);
    }

    out.cachGia.muc = {{"tcbc", "Giữ nguyên giá TCBC"}, {"chia-108", "Giá TCBC / 1,08"}};
    // Any stored value other than "tcbc", including none, selects the division by 1,08. The
    // positions follow the option order set just above.
    out.cachGia.chon = source.get("cachGia").stringOr() == "tcbc" ? 0 : 1;
    return out;
}

}  // namespace velor

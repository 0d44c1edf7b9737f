/*
 * Works out a material's trucking freight as shifts per norm unit × shift price × unit conversion,
 * and compares the results with what the document has applied or writes them into it. tinhCuocOto
 * fills one row from top to bottom: the group and truck come first because the rates, conversion
 * and price depend on them, and inputs found missing are noted in the row. bangCuocOto gathers the
 * rows of a whole project, and the count, status and apply functions take such rows, reduced to
 * pairs of code and freight.
 */
#include "core/transport/cuoc_oto.h"

#include "core/transport/khoa_du_an.h"

#include <algorithm>

#include "core/costs/vat_tu.h"
#include "core/document/bo_nho_gan.h"
#include "core/document/json.h"
#include "core/formula/measure.h"
#include "core/norms/text_fold.h"
#include "core/number/blanks.h"
#include "core/number/number_text.h"
#include "core/transport/ap_dung_van_chuyen.h"
#include "core/transport/quy_doi.h"

namespace velor {

namespace {

bool cubicMetre(std::string_view unit)
{
    return unit == "m3" || unit == "m³";
}

// The stored position counts from 1 while the result is an index: with three trucks, "2" gives 1,
// and "4" or no number falls back to 0. Only an empty list gives no truck.
std::optional<std::size_t> chosenTruck(const json::Value& settings, std::size_t count)
{
    if (count == 0) {
        return std::nullopt;
    }
    const std::optional<Decimal> typed = soDaGo(settings.get("xe"));
    const std::optional<std::int64_t> position = typed ? typed->toInt64() : std::nullopt;
    if (position && *position >= 1 && static_cast<std::size_t>(*position) <= count) {
        return static_cast<std::size_t>(*position - 1);
    }
    return 0;
}

// The group must already be set, since it is dereferenced here. A typed conversion wins; otherwise
// a group by weight takes a tenth of the tonnes per unit, its norm being per 10 tonnes: 1.5 tonnes
// gives 0.15.
void conversionOf(DongCuocOto& row)
{
    const NhomCuoc& nhom = *row.nhom;
    const std::string unit = lowerComposed(trimBlanks(row.donVi));
    row.nhanQuyDoi = std::string(nhom.theoTan ? "10tấn/" : "10m³/") +
                     (cubicMetre(unit) ? std::string("m³") : row.donVi);
    if (std::optional<Decimal> typed = quyDoiDaGo(row.caiDat.get("quyDoi"))) {
        row.quyDoi = typed;
        row.quyDoiGo = true;
    } else if (nhom.theoTan) {
        std::optional<Decimal> tons = soDaGo(row.caiDat.get("trongLuong"));
        if (!tons) {
            tons = trongLuongTheoDonVi(unit);
        }
        if (tons) {
            row.quyDoi = *tons * canonicalOr("0.1", 0);
        }
    } else if (cubicMetre(unit)) {
        row.quyDoi = canonicalOr("0.1", 0);
    }
    // A zero conversion counts as missing too. A volume group has none when the unit is not cubic
    // metres and nothing was typed.
    if (!row.quyDoi || row.quyDoi->isZero()) {
        row.thieu.push_back(kThieuQuyDoi);
    }
}

}  // namespace

DongCuocOto tinhCuocOto(const json::Value& duAn, const VatLieuCanGia& vatLieu, const TraMa& traMa,
                        const GiaDuAn& gia)
{
    DongCuocOto row;
    row.ma = vatLieu.ma;
    row.ten = vatLieu.ten;
    row.donVi = vatLieu.donVi;
    row.caiDat = duAn.get("cuocOto").get("dong").get(vatLieu.ma);

    const std::string_view chosen = trimBlanks(row.caiDat.get("nhom").stringOr());
    // This exit leaves the group null and lists nothing as missing; khongChon is what tells such a
    // row from one whose group is unknown.
    if (chosen == kKhongVanChuyen) {
        row.khongChon = true;
        return row;
    }
    row.nhom = chosen.empty() ? nullptr : timNhomCuoc(chosen);
    // A stored code that matches no group is replaced by a guess from the name, just as an empty
    // one is.
    if (row.nhom == nullptr) {
        row.nhom = doanNhomCuoc(vatLieu.ten);
        row.nhomDoan = row.nhom != nullptr;
    }
    if (row.nhom == nullptr) {
        row.thieu.push_back(kThieuNhom);
        return row;
    }

    row.dsXe = xeCuaNhom(*row.nhom, traMa);
    row.xe = chosenTruck(row.caiDat, row.dsXe.size());
    // The index goes back to a position from 1, so index 0 in group "AM.231" gives "AM.2311x".
    row.maDinhMuc = row.nhom->ma + (row.xe ? std::to_string(*row.xe + 1) : std::string()) + "x";
    if (const XeCuoc* xe = row.xeChon()) {
        row.dinhMuc = xe->dinhMuc;
    }

    conversionOf(row);

    row.khoaTuyen = khoaTuyenCua(duAn, vatLieu.ma);
    row.cungDuong = cungDuongCua(duAn, vatLieu.ma);
    row.theoBac = chiaTheoBac(row.cungDuong);
    row.cuLy = cuLyTheoBac(row.theoBac);
    if (row.cuLy.tong.isZero()) {
        row.thieu.push_back(kThieuCungDuong);
    } else {
        Decimal shifts;
        bool complete = true;
        for (std::size_t bac = 0; bac < kSoBac; ++bac) {
            // A missing rate does not matter in a band the route has no distance in. In a band
            // with distance it makes the sum incomplete, so caMay stays empty. Converted
            // kilometres of 1 and 4 at rates 0.5 and 0.1 give 0.9 shifts.
            if (row.cuLy.km[bac].isZero()) {
                continue;
            }
            if (!row.dinhMuc[bac]) {
                complete = false;
                continue;
            }
            if (!row.cuLy.kmQuyDoi[bac].isZero()) {
                shifts += row.cuLy.kmQuyDoi[bac] * *row.dinhMuc[bac];
            }
        }
        if (complete) {
            row.caMay = shifts;
        } else {
            row.thieu.push_back(kThieuDinhMuc);
        }
    }

    if (std::optional<Decimal> typed = soDaGo(row.caiDat.get("giaCa"))) {
        row.giaCa = typed;
        row.giaCaGo = true;
    } else if (const XeCuoc* xe = row.xeChon()) {
        row.giaCa = gia.giaHienTai(xe->maMay, "M");
    }
    // The price is listed as missing only when the shifts are known, so a row without a route does
    // not ask for it yet.
    if (row.caMay && !row.giaCa) {
        row.thieu.push_back(kThieuGiaCa);
    }

    // For example, 0.9 shifts at 2,000,000 with a conversion of 0.1 give 180,000.
    if (row.caMay && row.giaCa && row.quyDoi && !row.quyDoi->isZero()) {
        row.cuoc = roundPlaces(*row.caMay * *row.giaCa * *row.quyDoi, 0);
    }
    return row;
}

namespace {

}  // namespace

std::shared_ptr<const BangCuocOto> bangCuocOto(const json::Value& duAn, const TraMa& traMa)
{
    BoNhoGan<KhoaDuAn, BangCuocOto, 8>& memo = boNhoChung<KhoaDuAn, BangCuocOto, 8>();
    return memo.get(KhoaDuAn{duAn, traMa}, [&] {
        BangCuocOto table;
        const GiaDuAn gia(duAn);
        for (const VatLieuCanGia& vatLieu : vatLieuCanGia(duAn, traMa)) {
            table.dong.push_back(tinhCuocOto(duAn, vatLieu, traMa, gia));
        }
        return table;
    });
}

// The pointers lead into the table's own rows, so the caller must keep the table alive while using
// them.
std::vector<const DongCuocOto*> vatLieuChuaCoNhom(const BangCuocOto& bang)
{
    std::vector<const DongCuocOto*> out;
    for (const DongCuocOto& row : bang.dong) {
        if (row.nhom == nullptr && !row.khongChon) {
            out.push_back(&row);
        }
    }
    return out;
}

namespace {

// Rows without a freight stay in the list with an empty amount, so the receiving functions see
// every code.
std::vector<ChiPhiVatLieu> freights(const std::vector<DongCuocOto>& dong)
{
    std::vector<ChiPhiVatLieu> out;
    out.reserve(dong.size());
    for (const DongCuocOto& row : dong) {
        out.push_back({row.ma, row.cuoc});
    }
    return out;
}

}  // namespace

std::size_t soCuocSeDoi(const json::Value& duAn, const std::vector<DongCuocOto>& dong)
{
    return soThayDoi(duAn.get("cuocOto").get("daAp"), freights(dong));
}

TinhTrangCuoc tinhTrangCuoc(const json::Value& duAn, const std::vector<DongCuocOto>& dong)
{
    const json::Value& applied = duAn.get("cuocOto").get("daAp");
    TinhTrangCuoc state;
    state.soDoi = soThayDoi(applied, freights(dong));
    if (const json::Object* codes = applied.asObject()) {
        state.soDaAp = codes->size();
    }
    state.nut = nutVanChuyen(applied, state.soDoi);
    if (state.nut == NutApDung::Cho) {
        state.trangThai = std::to_string(state.soDoi) + " vật liệu sẽ đổi cước";
    } else if (state.nut == NutApDung::Xong) {
        state.trangThai = std::to_string(state.soDaAp) + " vật liệu đã cộng cước vào giá";
    } else {
        state.trangThai = "Nhập cung đường để tính cước";
    }
    return state;
}

json::Value apDungCuocOto(const json::Value& duAn, const std::vector<DongCuocOto>& dong)
{
    return apDungChiPhi(duAn, "cuocOto", freights(dong));
}

std::vector<std::string> xeDangDung(const std::vector<DongCuocOto>& dong)
{
    std::vector<std::string> codes;
    for (const DongCuocOto& row : dong) {
        const XeCuoc* xe = row.xeChon();
        if (row.nhom == nullptr || xe == nullptr || row.cuLy.tong.isZero()) {
            continue;
        }
        // The linear search keeps the order of first use.
        if (std::find(codes.begin(), codes.end(), xe->maMay) == codes.end()) {
            codes.push_back(xe->maMay);
        }
    }
    return codes;
}

}  // namespace velor

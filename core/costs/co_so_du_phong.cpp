/*
 * Adds up the pre-tax cost, VAT and site camp of each work item in the project JSON, rounds the
 * sums, then adds the after-tax equipment cost.
 */
#include "core/costs/co_so_du_phong.h"

#include "core/costs/thiet_bi.h"
#include "core/costs/tong_hop_hang_muc.h"
#include "core/costs/ty_le_chi_phi.h"
#include "core/number/number_text.h"
#include "core/worksheet/compute_work_item.h"

namespace velor {

CoSoDuPhong coSoDuPhong(const json::Value& duAn, const TraMa& traMa)
{
    const TyLeChiPhi tyLe = tyLeChiPhi(duAn);
    const Decimal vat = phanSo(tyLe.gtgt);
    const Decimal camp = phanSo(tyLe.lt);
    Decimal g;
    Decimal gtgt;
    Decimal campPreTax;
    if (const json::Array* items = duAn.get("hangMuc").asArray()) {
        // An item without a "dong" array is computed over this empty list instead of being
        // skipped.
        static const json::Array noRows;
        for (const json::Value& item : *items) {
            const json::Array* rows = item.get("dong").asArray();
            const auto result = computeWorkItem(rows != nullptr ? *rows : noRows, duAn, traMa);
            const ChiPhi k = tongHopHangMuc(result->tong, duAn).chiPhi;
            g += k.G;
            gtgt += k.GTGT;
            campPreTax += k.G * camp;
        }
    }
    CoSoDuPhong out;
    out.gxdChinh = roundPlaces(roundPlaces(g, 0) + roundPlaces(gtgt, 0), 0);
    // The camp is rounded before its VAT is taken: 1,234 with a VAT fraction of 0.08 gives 98.72,
    // rounded to 99, so 1,333 after tax.
    const Decimal campPre = roundPlaces(campPreTax, 0);
    out.gxdLanTrai = campPre + roundPlaces(campPre * vat, 0);
    out.gtb = tongHopThietBiCuaDuAn(duAn)->tong.sau;
    out.tong = out.gxdChinh + out.gxdLanTrai + out.gtb;
    return out;
}

}  // namespace velor

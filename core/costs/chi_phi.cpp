/*
 * Computes the cost build-up in one pass, where each step reads amounts already rounded by earlier
 * ones, so the order of the statements matters.
 */
#include "core/costs/chi_phi.h"

#include "core/number/number_text.h"

namespace velor {

ChiPhi tinhChiPhi(const Decimal& vl, const Decimal& nc, const Decimal& m, const TyLeChiPhi& tyLe)
{
    const Decimal c = phanSo(tyLe.c);
    const Decimal tt = phanSo(tyLe.tt);
    const Decimal tl = phanSo(tyLe.tl);
    const Decimal gtgt = phanSo(tyLe.gtgt);
    const Decimal lt = phanSo(tyLe.lt);
    ChiPhi k;
    k.VL = vl;
    k.NC = nc;
    k.M = m;
    k.T = roundPlaces(vl + nc + m, 0);
    k.C = roundPlaces(k.T * c, 0);
    k.TT = roundPlaces(k.T * tt, 0);
    k.GT = k.C + k.TT;
    k.TL = roundPlaces((k.T + k.GT) * tl, 0);
    k.G = roundPlaces(k.T + k.GT + k.TL, 0);
    k.GTGT = roundPlaces(k.G * gtgt, 0);
    k.Gxd = roundPlaces(k.G + k.GTGT, 0);
    // Starts from G, not Gxd, and applies the tax itself: G 1000000 at 1.1% with 8% tax gives
    // 11880.
    k.LT = roundPlaces(k.G * lt * (Decimal(1) + gtgt), 0);
    k.TongCong = roundPlaces(k.Gxd + k.LT, 0);
    return k;
}

}  // namespace velor

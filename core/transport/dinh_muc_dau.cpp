/*
 * Scans a norm's lines once for the first labour rate and the first machine rate, skipping
 * percentage lines because their figure is not a quantity. An unknown code returns early with co
 * false and no rates.
 */
#include "core/transport/dinh_muc_dau.h"

namespace velor {

DongDauDinhMuc dongDauDinhMuc(const TraMa& traMa, std::string_view ma)
{
    DongDauDinhMuc out;
    const DinhMuc* norm = traMa(ma);
    if (norm == nullptr) {
        return out;
    }
    out.co = true;
    for (const HaoPhi& line : norm->haoPhi) {
        if (line.phanTram) {
            continue;
        }
        if (line.nhom == "NC" && !out.nhanCong) {
            out.nhanCong = Decimal::fromCanonical(line.muc);
        } else if (line.nhom == "M" && !out.may) {
            out.may = Decimal::fromCanonical(line.muc);
            out.maMay = std::string(line.maVatTu);
            out.tenMay = std::string(line.ten);
        }
    }
    return out;
}

}  // namespace velor

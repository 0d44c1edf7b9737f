/*
 * Puts a shared memo in front of consumptionList, so the list is computed only when no entry
 * matches the rows, results and lookup.
 */
#include "core/costs/dong_hao_phi.h"

#include "core/document/bo_nho_gan.h"

namespace velor {
namespace {

struct Khoa {
    json::Array rows;
    std::shared_ptr<const KetQuaHangMuc> ketQua;
    TraMa traMa;

    bool sameAs(const Khoa& other) const
    {
        // Results are compared by pointer: equal figures in a new object do not match.
        return rows.sameAs(other.rows) && ketQua == other.ketQua && traMa.sameAs(other.traMa);
    }
};

}  // namespace

std::shared_ptr<const std::vector<MucHaoPhi>>
lapDongHaoPhi(const json::Array& rows, const std::shared_ptr<const KetQuaHangMuc>& ketQua,
              const TraMa& traMa)
{
    static const KetQuaHangMuc nothing;
    return boNhoChung<Khoa, std::vector<MucHaoPhi>>().get(Khoa{rows, ketQua, traMa}, [&] {
        return consumptionList(rows, ketQua != nullptr ? *ketQua : nothing, traMa);
    });
}

}  // namespace velor

/*
 * Bundles the inputs of the line lists, deriving the environment and cost rates from the project
 * document.
 */
#include "core/costs/nguon_tinh.h"

namespace velor {

NguonTinh nguonTinh(const json::Array& rows, std::shared_ptr<const KetQuaHangMuc> ketQua,
                    const json::Value& duAn, const TraMa& traMa)
{
    return NguonTinh{rows, std::move(ketQua), moiTruongTinh(duAn, traMa), tyLeChiPhi(duAn)};
}

}  // namespace velor
